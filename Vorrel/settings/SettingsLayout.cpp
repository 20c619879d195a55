#include "Vorrel/settings/SettingsLayout.h"

#include <QBoxLayout>
#include <QEvent>

#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/AppMark.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Switch.h"

namespace vorrel {

void SettingsPage::compose(const QString& title, const QString& detail, Sections left, Sections right, int leftWidth) {
    const auto stacked = [](Sections& sections) {
        sections.push_back(ui::filling(ui::column(0, {ui::Spacer{}})));
        return ui::group(ui::column(14, sections));
    };
    QWidget* first = stacked(left);
    first->setFixedWidth(leftWidth);
    QWidget* second = stacked(right);
    second->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* header = new VorrelPageHeader(title, detail);
    header->setMaximumWidth(header->layout()->maximumSize().width());
    // The margins differ by the room that the header leaves for its icon's shadow.
    auto* columns = ui::row(18, {first, ui::filling(second)}, {6, 0, 0, 0});
    // The bottom margin keeps the last card off the window's edge when a small screen makes the page scroll.
    setWidget(ui::group(ui::column(12, {header, ui::filling(columns)}, {18, 14, 24, 18})));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::described(this, title);
    ui::markAsPage(*this);
}

bool SettingsPage::event(QEvent* event) {
    if (event->type() == QEvent::Show || (event->type() == QEvent::WindowActivate && isVisible())) refresh();
    return QScrollArea::event(event);
}

SettingsNotice::SettingsNotice() : NoticeLine(ui::caption) {
    clear();
}

void SettingsNotice::silencePageOf(QWidget* widget) {
    QWidget* page = widget;
    while (!dynamic_cast<SettingsPage*>(page) && page->parentWidget()) page = page->parentWidget();
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (auto* notice = dynamic_cast<SettingsNotice*>(child)) notice->setContent(std::nullopt);
    }
    if (auto* notice = dynamic_cast<SettingsNotice*>(widget)) notice->setContent(std::nullopt);
}

void SettingsNotice::say(const Content& content) {
    silencePageOf(this);
    setContent(content);
    if (isVisible()) ui::announce(toUtf8(content.message));
}

QLayout* settingsSection(const QString& title, const std::vector<ui::LayoutItem>& rows,
                         const std::vector<ui::LayoutItem>& notes) {
    std::vector<ui::LayoutItem> lines;
    for (const ui::LayoutItem& row : rows) {
        if (!lines.empty()) lines.emplace_back(ui::row(0, {ui::divider()}, ui::padding(settingsRowMargins.left(), 0)));
        lines.push_back(row);
    }
    constexpr QMargins indent = ui::padding(4, 0);
    auto* card = ui::described(new ui::Card(ui::column(0, lines), 10, Ink::raised), title);
    ui::markAsGroup(*card);
    QBoxLayout* section =
        ui::column(6, {ui::row(0, {new ui::Label(title, ui::callout.semibold(), Ink::secondary)}, indent), card});
    if (!notes.empty()) section->addLayout(ui::column(6, notes, indent));
    return section;
}

QLayout* settingsRow(const QString& title, const QString& detail, const ui::LayoutItem& control) {
    auto* label = new ui::Label(title);
    QWidget* const* described = std::get_if<QWidget*>(&control.content);
    // Read as the control's label and description, not again as texts of their own.
    if (described) label->setBuddy(*described);
    QBoxLayout* texts = ui::column(2, {label});
    if (!detail.isEmpty()) {
        ui::Label* print = finePrint(detail);
        if (described && (*described)->accessibleDescription() == detail) ui::hideFromAccessibility(*print);
        texts->addWidget(print);
    }
    return ui::row(10, {ui::filling(texts), control}, settingsRowMargins);
}

QLayout* switchRow(const QString& title, const QString& detail, Preference<bool>& preference) {
    auto* toggle = ui::described(new ui::Switch, title, detail);
    follow(preference, toggle, [toggle](bool isOn) { toggle->setChecked(isOn); });
    QObject::connect(toggle, &QCheckBox::toggled, [toggle, &preference](bool isOn) {
        if (isOn == preference.get()) return;
        SettingsNotice::silencePageOf(toggle);
        preference.set(isOn);
    });
    return settingsRow(title, detail, toggle);
}

ui::Label* finePrint(const QString& text) {
    return (new ui::Label(text, ui::caption, Ink::secondary))->wrapped();
}

}  // namespace vorrel
