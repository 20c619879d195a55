#include "Vorrel/menu_bar/onboarding/OnboardingView.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QWindow>

#include "Vorrel/menu_bar/onboarding/OnboardingDemoCanvas.h"
#include "Vorrel/menu_bar/onboarding/OnboardingPages.h"
#include "Vorrel/menu_bar/onboarding/SpectrumRibbons.h"
#include "Vorrel/menu_bar/onboarding/StepRail.h"
#include "Vorrel/services/Preferences.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/AppMark.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/EnterKey.h"
#include "Vorrel/ui/FloatingSurface.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"
#include "Vorrel/ui/Placement.h"

namespace vorrel {
namespace {

constexpr QSize standardSize{920, 700};
constexpr int sideMargin = 28;
constexpr int cardWidth = 680;
constexpr QMargins cardPadding{22, 18, 22, 16};
/// The least of a page that shows on a screen too small for all of it.
constexpr int leastPageHeight = 60;
constexpr std::chrono::milliseconds pollInterval{500};
constexpr Tint white = QColor(255, 255, 255);

std::optional<HotkeyRole> roleOf(const std::optional<ShortcutConflict>& conflict) {
    return conflict ? std::optional(conflict->role) : std::nullopt;
}

/// Makes `widget` all that `slot` holds.
void fill(QBoxLayout& slot, QWidget* widget) {
    if (const std::unique_ptr<QLayoutItem> old{slot.takeAt(0)}) ui::discard(old->widget());
    slot.addWidget(widget);
    widget->show();
}

}  // namespace

OnboardingView::OnboardingView(OnboardingState& state, Preferences& preferences, OnboardingOperations operations)
    : state_(state),
      preferences_(preferences),
      operations_(std::move(operations)),
      rail_(new StepRail),
      canvasSlot_(ui::row(0, {})),
      pageSlot_(ui::column(0, {})),
      pageScroller_(new QScrollArea),
      back_(new ui::Button("Back", [this] { state_.goBack(); })),
      skip_(new ui::Button({}, [this] { state_.skip(); })),
      primary_(new ui::Button(
          {}, [this] { proceed(); }, ui::Button::Look::prominent)),
      backdrop_(spectrumRibbons(standardSize)) {
    VorrelTheme::setAppearance(*this, Appearance::dark);
    auto* icon = new VorrelAppIcon(40);
    auto* header =
        ui::row(10 - icon->shadowMargin(), {icon, new ui::Label("Vorrel", ui::headline, white), ui::Spacer{}, rail_});
    setLayout(ui::column(0, {header, ui::Spacer{}, canvasSlot_, ui::Spacer{12}, ui::row(0, {makeCard()})},
                         {sideMargin, 12, sideMargin, 20}));

    poll_.setInterval(pollInterval);
    connect(&poll_, &QTimer::timeout, this, &OnboardingView::pollFirstWin);
    connect(&state, &OnboardingState::changed, this, &OnboardingView::follow);
    connect(&preferences, &Preferences::changed, this, &OnboardingView::followPreferences);
    preferences.shortcutConflict.onChange(
        this, [this](const auto& conflict) { state_.setShortcutConflict(roleOf(conflict)); });
    follow();
}

QWidget* OnboardingView::makeCard() {
    // A page scrolls only on a screen too small for it.
    pageScroller_->setWidget(ui::group(pageSlot_));
    pageScroller_->setWidgetResizable(true);
    pageScroller_->setFrameShape(QFrame::NoFrame);
    pageScroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageScroller_->setFocusPolicy(Qt::NoFocus);
    for (QWidget* ground : {pageScroller_->viewport(), pageScroller_->widget()}) ground->setAutoFillBackground(false);

    auto* footer = ui::row(8, {back_, ui::Spacer{}, skip_, primary_});
    card_ = new ui::Card(ui::column(14, {pageScroller_, ui::divider(), footer}, cardPadding), 18,
                         Tint(QColor(13, 17, 36)).opacity(0.94F), white.opacity(0.1F));
    return card_;
}

void OnboardingView::follow() {
    const OnboardingStep step = state_.step();
    const bool isLast = step == OnboardingStep::firstWin;
    back_->setVisible(step != OnboardingStep::privacy);
    skip_->setTitle(isLast ? "Finish without demo" : "Skip Setup");
    primary_->setTitle(isLast ? "Open My Clipboard" : "Continue");
    primary_->setEnabled(isLast ? state_.isFirstWinReady() : state_.canContinue());
    fill(*canvasSlot_, new OnboardingDemoCanvas(step, preferences_.openShortcut.get(),
                                                preferences_.pasteNextShortcut.get(), state_.capturedItemCount()));
    if (std::exchange(shownStep_, step) == step) return fit();
    rail_->setStep(step);
    showPage();
    sayStep();
    startOrStopPolling();
}

// After the page's title, which the reader says as the focus comes to it.
void OnboardingView::sayStep() {
    if (isVisible()) ui::announce(toUtf8(rail_->accessibleName()) + ".");
}

// Return reaches a turned-off button only as a key of the window, and would otherwise do nothing without a word.
QString OnboardingView::whyNotOn() const {
    switch (state_.step()) {
    case OnboardingStep::privacy: return "Check “I understand what is protected and the detection limits” to continue.";
    case OnboardingStep::shortcut: {
        const auto conflict = preferences_.shortcutConflict.get();
        return conflict ? toQString(message(*conflict)) : QString();
    }
    case OnboardingStep::firstWin:
        return QString("%1 of %2 clips ready. Copy some text to continue.")
            .arg(state_.capturedItemCount())
            .arg(OnboardingState::clipsForFirstWin);
    case OnboardingStep::accessibility:
    case OnboardingStep::workflows: break;
    }
    return {};
}

void OnboardingView::followPreferences() {
    follow();
    // The shortcut page keeps up by itself, and its recorder may be the one that is speaking.
    if (state_.step() > OnboardingStep::shortcut) showPage();
}

void OnboardingView::showPage() {
    // Off the page that goes, or Qt would pass the focus on to whatever comes next.
    setFocus();
    QWidget* page = onboardingPage(state_, preferences_, operations_);
    fill(*pageSlot_, page);
    fit();
    // At its title, where Enter still goes on to the next step, until Tab picks a control.
    page->setFocus(Qt::OtherFocusReason);
}

// With fonts so wide that a page doesn't fit, the window grows. On a screen too small for it, the demo gives way, and
// then the page scrolls, so that its buttons stay in sight.
void OnboardingView::fit() {
    const QSize room = ui::roomFor(*this);
    const int width = std::min(standardSize.width(), room.width());
    card_->setFixedWidth(std::min(cardWidth, width - 2 * sideMargin));
    const auto heightOfAll = [&] {
        ui::forgetSizes(*this);
        const QLayout& all = *layout();
        return all.hasHeightForWidth() ? all.totalHeightForWidth(width) : all.totalSizeHint().height();
    };

    QWidget* page = pageSlot_->itemAt(0)->widget();
    const int pageWidth = card_->width() - cardPadding.left() - cardPadding.right();
    ui::forgetSizes(*this);
    const int pageHeight = page->hasHeightForWidth() ? page->heightForWidth(pageWidth) : page->sizeHint().height();
    pageScroller_->setFixedHeight(pageHeight);
    QWidget* canvas = canvasSlot_->itemAt(0)->widget();
    canvas->setVisible(true);
    int height = std::max(standardSize.height(), heightOfAll());
    if (height > room.height()) {
        canvas->setVisible(false);
        height = heightOfAll();
    }
    if (height > room.height()) {
        pageScroller_->setFixedHeight(std::max(leastPageHeight, pageHeight - (height - room.height())));
        height = heightOfAll();
    }
    setFixedSize(width, std::min(height, room.height()));
    if (isVisible()) ui::keepInsideWorkArea(*this);
}

void OnboardingView::proceed() {
    if (state_.step() != OnboardingStep::firstWin) return state_.advance();
    state_.completeFirstWin();
    operations_.openFirstWin();
}

void OnboardingView::startOrStopPolling() {
    if (!isVisible() || state_.step() != OnboardingStep::firstWin) return poll_.stop();
    poll_.start();
    pollFirstWin();
}

void OnboardingView::pollFirstWin() {
    operations_.loadHistoryCount(onMainThread(this, [this](std::int64_t count) {
        if (poll_.isActive()) state_.setCapturedItemCount(count);
    }));
}

void OnboardingView::showEvent(QShowEvent*) {
    state_.setShortcutConflict(roleOf(preferences_.shortcutConflict.get()));
    showPage();
    sayStep();
    startOrStopPolling();
}

void OnboardingView::hideEvent(QHideEvent*) {
    poll_.stop();
}

void OnboardingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), backdrop_);
}

void OnboardingView::keyPressEvent(QKeyEvent* event) {
    if (!ui::isEnter(*event)) return QWidget::keyPressEvent(event);
    if (event->isAutoRepeat()) return;
    if (!primary_->isEnabled()) return ui::announce(toUtf8(primary_->text() + " is not available yet. " + whyNotOn()));
    primary_->click();
}

// A page is made after the footer, and its title after its controls, so left alone the first Tab would pass over them.
bool OnboardingView::focusNextPrevChild(bool next) {
    const QLayoutItem* slot = pageSlot_->itemAt(0);
    QWidget* page = slot ? slot->widget() : nullptr;
    auto* control = page ? page->findChild<QAbstractButton*>() : nullptr;
    const bool isAtTitle = page && (focusWidget() == this || focusWidget() == page->focusProxy());
    if (!next || !control || !isAtTitle || !control->isVisible()) return QWidget::focusNextPrevChild(next);
    setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::TabFocusReason);
    return true;
}

void OnboardingView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isWindow()) windowHandle()->startSystemMove();
}

}  // namespace vorrel
