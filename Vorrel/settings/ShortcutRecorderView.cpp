#include "Vorrel/settings/ShortcutRecorderView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <array>

#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/EnterKey.h"
#include "Vorrel/ui/Menu.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

constexpr ui::TextStyle textStyle = ui::callout.medium();
constexpr int radius = 6;

bool isModifier(int key) {
    static constexpr std::array modifiers{Qt::Key_Shift,   Qt::Key_Control,  Qt::Key_Alt,     Qt::Key_AltGr,
                                          Qt::Key_Meta,    Qt::Key_Super_L,  Qt::Key_Super_R, Qt::Key_Hyper_L,
                                          Qt::Key_Hyper_R, Qt::Key_CapsLock, Qt::Key_NumLock};
    return contains(modifiers, key);
}

}  // namespace

ShortcutRecorderView::ShortcutRecorderView(Preference<HotkeyCombination>& combination, const QString& label)
    : combination_(combination) {
    ui::described(this, label, {}, label);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, [this] {
        setFocus();
        enter(isRecording() ? State::idle : State::recording);
    });
    connect(&combination, &Observable::changed, this, &ShortcutRecorderView::refresh);
    refresh();
}

QSize ShortcutRecorderView::sizeHint() const {
    return {std::max(148, ui::textWidth(toQString(combination_.get().displayString()), textStyle) + 20), 28};
}

bool ShortcutRecorderView::event(QEvent* event) {
    const auto* key = dynamic_cast<const QKeyEvent*>(event);
    if (!key) {
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) enter(State::idle);
        return QPushButton::event(event);
    }

    const bool isPress = key->type() == QEvent::KeyPress && !key->isAutoRepeat();
    const bool isRelease = key->type() == QEvent::KeyRelease && !key->isAutoRepeat();
    if (state_ == State::idle) {
        if (!ui::isEnter(*key)) return QPushButton::event(event);
        if (isPress) click();
    } else if (!isModifier(key->key())) {
        if (isPress && isRecording()) record(*key);
        if (isRelease && !isRecording()) enter(State::idle);
    }
    // Accepting every kind of key event also keeps Tab and the window's own shortcuts from acting.
    event->accept();
    return true;
}

void ShortcutRecorderView::record(const QKeyEvent& press) {
    if (press.key() == Qt::Key_Escape) return enter(State::awaitingRelease);
    const auto recorded = HotkeyCombination::initFromEvent(press);
    if (!recorded || !recorded->hasModifier()) return QApplication::beep();
    combination_.set(*recorded);
    enter(State::awaitingRelease);
}

void ShortcutRecorderView::enter(State state) {
    const bool wasRecording = std::exchange(state_, state) == State::recording;
    if (state == State::recording) grabKeyboard();
    if (state == State::idle) releaseKeyboard();
    refresh();
    // The keyboard is taken from the user without the focus moving, so nothing else would tell them.
    if (isRecording() && !wasRecording) ui::announce("Press a shortcut.");
    if (wasRecording && !isRecording())
        ui::announce(toUtf8(accessibleName() + ": " + toQString(combination_.get().displayString())));
}

void ShortcutRecorderView::refresh() {
    const QString shown = isRecording() ? "Press a shortcut…" : toQString(combination_.get().displayString());
    setText(ui::withoutMnemonics(shown));
    setAccessibleDescription(shown);
}

void ShortcutRecorderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ui::Canvas canvas(painter, palette());
    canvas.box(rect(), radius, Ink::field, underMouse() ? Ink::tertiary : Ink::outline);
    if (isRecording()) canvas.box(rect(), radius, Tint(Ink::accent).opacity(0.14F));
    if (hasFocus()) canvas.focusRing(rect(), radius, Ink::field);
    canvas.text(rect().adjusted(4, 0, -4, 0), accessibleDescription(), textStyle,
                isRecording() ? Ink::accent : Ink::primary, Qt::AlignHCenter);
}

}  // namespace vorrel
