#include "Vorrel/ui/Theme.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

#include <array>
#include <cmath>

#include "Vorrel/ui/AppMark.h"
#include "Vorrel/ui/DesktopAppearance.h"
#include "Vorrel/ui/Fonts.h"
#include "Vorrel/ui/KeyRepeatFilter.h"
#include "Vorrel/ui/Style.h"
#include "Vorrel/ui/TransientWindows.h"
#include "Vorrel/ui/WindowRoles.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

// A row for each ink, a column for each appearance. No two appearances share a window colour: that is how a palette,
// which Qt hands down from widget to widget, tells which one it stands for.
constexpr std::array<std::array<QRgb, 4>, 15> inks{{
    {0xFF1B1D24, 0xFFF1F2F6, 0xFF000000, 0xFFFFFFFF},  // primary
    {0xFF626774, 0xFFA3A8B5, 0xFF23252B, 0xFFE4E6EC},  // secondary
    {0xFF858A97, 0xFF7C818F, 0xFF3D4048, 0xFFC8CBD4},  // tertiary
    {0x1A10142A, 0x1AFFFFFF, 0x99000000, 0x99FFFFFF},  // separator
    {0x3310142A, 0x2EFFFFFF, 0xFF000000, 0xFFFFFFFF},  // outline
    {0xFFF6F7F9, 0xFF1E2027, 0xFFFFFFFF, 0xFF000000},  // window
    {0xFFFDFDFE, 0xFF292C35, 0xFFFFFFFF, 0xFF0B0B0D},  // raised
    {0xFFFFFFFF, 0xFF16181D, 0xFFFFFFFF, 0xFF000000},  // field
    {0xFFFFFFFF, 0xFF3D414D, 0xFFFFFFFF, 0xFF1C1D22},  // control
    {0xFF245FF7, 0xFF245FF7, 0xFF0A36B0, 0xFF1747D1},  // selection
    {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},  // onSelection
    {0xFF245FF7, 0xFF7BA3FF, 0xFF0A36B0, 0xFF9DBCFF},  // accent
    {0xFF14915C, 0xFF3EE0A6, 0xFF00602F, 0xFF5CF5BD},  // success
    {0xFFD97400, 0xFFFFA42E, 0xFF8F4400, 0xFFFFBD61},  // warning
    {0xFFD1272E, 0xFFFF6B6B, 0xFFA8000E, 0xFFFF9494},  // danger
}};

constexpr const std::array<QRgb, 4>& valuesOf(Ink ink) {
    return inks[static_cast<std::size_t>(ink)];
}

QColor colorOf(Ink ink, Appearance appearance) {
    return QColor::fromRgba(valuesOf(ink)[static_cast<std::size_t>(appearance)]);
}

void applyToApplication(Appearance appearance) {
    const QPalette palette = VorrelTheme::palette(appearance);
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
}

}  // namespace

QColor blend(const QColor& from, const QColor& to, double share) {
    const auto channel = [&](auto read) { return std::lerp((from.*read)(), (to.*read)(), static_cast<float>(share)); };
    return QColor::fromRgbF(channel(&QColor::redF), channel(&QColor::greenF), channel(&QColor::blueF),
                            channel(&QColor::alphaF));
}

double contrastRatio(const QColor& one, const QColor& other) {
    const auto luminance = [](const QColor& color) {
        const auto linear = [](double value) {
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    };
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor Tint::in(const QPalette& palette) const {
    const Ink* ink = std::get_if<Ink>(&source_);
    QColor color = ink ? colorOf(*ink, VorrelTheme::appearanceOf(palette)) : std::get<QColor>(source_);
    color.setAlphaF(color.alphaF() * opacity_);
    return color;
}

void VorrelTheme::install(std::optional<Appearance> fixed) {
    auto* desktop = new DesktopAppearance(QApplication::palette(), qApp);
    auto* keyRepeats = new ui::KeyRepeatFilter(qApp);
    qApp->installEventFilter(keyRepeats);
    qApp->installNativeEventFilter(keyRepeats);
    qApp->installEventFilter(new ui::TransientWindows(qApp));
    ui::installWindowRoles();
    QApplication::setStyle(new ui::Style);
    QApplication::setFont(ui::font(ui::body));
    // Some tips show outside text, such as a path.
    QToolTip::setFont(ui::font(ui::callout.verbatim()));
    QApplication::setWindowIcon(appMarkIcon());

    const auto follow = [desktop, fixed] { applyToApplication(fixed.value_or(desktop->appearance())); };
    QObject::connect(desktop, &DesktopAppearance::changed, follow);
    follow();
}

void VorrelTheme::setAppearance(QWidget& widget, Appearance appearance) {
    widget.setPalette(palette(appearance));
}

QPalette VorrelTheme::palette(Appearance appearance) {
    static constexpr std::array<std::pair<QPalette::ColorRole, Ink>, 14> roles{{
        {QPalette::Window, Ink::window},
        {QPalette::WindowText, Ink::primary},
        {QPalette::Base, Ink::field},
        {QPalette::AlternateBase, Ink::window},
        {QPalette::Text, Ink::primary},
        {QPalette::PlaceholderText, Ink::tertiary},
        {QPalette::Button, Ink::control},
        {QPalette::ButtonText, Ink::primary},
        {QPalette::Highlight, Ink::selection},
        {QPalette::HighlightedText, Ink::onSelection},
        {QPalette::ToolTipBase, Ink::raised},
        {QPalette::ToolTipText, Ink::primary},
        {QPalette::Link, Ink::accent},
        {QPalette::LinkVisited, Ink::accent},
    }};
    QPalette palette(colorOf(Ink::control, appearance), colorOf(Ink::window, appearance));
    for (const auto& [role, source] : roles) palette.setColor(role, colorOf(source, appearance));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, colorOf(Ink::tertiary, appearance));
    }
    return palette;
}

Appearance VorrelTheme::appearanceOf(const QPalette& palette) {
    return static_cast<Appearance>(indexOf(valuesOf(Ink::window), palette.color(QPalette::Window).rgba()).value_or(0));
}

bool VorrelTheme::isHighContrast(const QPalette& palette) {
    return appearanceOf(palette) >= Appearance::highContrastLight;
}

QColor VorrelTheme::legible(const QColor& color, const QPalette& palette) {
    const bool isOnDark = palette.color(QPalette::Window).lightness() < 128;
    const auto standsOut = [&](const QColor& shade) {
        return isOnDark ? qGray(shade.rgb()) >= 145 : qGray(shade.rgb()) <= 140;
    };
    QColor shade = color;
    for (int step = 0; step < 20 && !standsOut(shade); ++step)
        shade = isOnDark ? shade.lighter(105) : shade.darker(105);
    return shade;
}

bool VorrelTheme::reducesMotion() {
    const auto* desktop = qApp->findChild<DesktopAppearance*>(QString(), Qt::FindDirectChildrenOnly);
    return desktop && desktop->reducesMotion();
}

}  // namespace vorrel
