#pragma once

#include <QColor>
#include <QPalette>

#include <optional>
#include <variant>

class QWidget;

namespace vorrel {

enum class Appearance { light, dark, highContrastLight, highContrastDark };

/// A colour by what it is for. Each appearance gives it a value.
enum class Ink {
    primary,
    secondary,
    tertiary,
    separator,
    /// The edge of a window or a control.
    outline,
    window,
    /// Menus, popovers and sheets, which lie above a window.
    raised,
    field,
    control,
    selection,
    onSelection,
    /// The accent as text and thin lines need it: light enough to read on a dark window.
    accent,
    success,
    warning,
    danger,
};

/// A colour to paint with: an ink, which follows the appearance, or a fixed colour.
class Tint {
public:
    constexpr Tint(Ink ink) : source_(ink) {}
    constexpr Tint(QColor color) : source_(color) {}

    constexpr Tint opacity(float factor) const {
        Tint faded = *this;
        faded.opacity_ *= factor;
        return faded;
    }

    /// The colour in the appearance that `palette`, any widget's, stands for.
    QColor in(const QPalette& palette) const;

private:
    std::variant<Ink, QColor> source_;
    float opacity_ = 1;
};

/// The colour that lies `share` of the way from one to the other.
QColor blend(const QColor& from, const QColor& to, double share);

/// How far apart two opaque colours stand for the eye, from 1 to 21, as the accessibility guidelines reckon it.
double contrastRatio(const QColor& one, const QColor& other);

namespace VorrelTheme {

// The brand colours, which are the same in every appearance.
inline constexpr QColor blue{36, 95, 247};
inline constexpr QColor violet{122, 45, 225};
inline constexpr QColor coral{249, 79, 112};
inline constexpr QColor teal{25, 201, 199};
inline constexpr QColor mint{62, 224, 166};
inline constexpr QColor ink{6, 10, 28};

inline constexpr QColor accent = blue;
inline constexpr QColor success = mint;
inline constexpr QColor accentViolet = violet;
inline constexpr QColor accentCoral = coral;
inline constexpr QColor accentTeal = teal;
inline constexpr Tint warning = Ink::warning;
inline constexpr Tint danger = Ink::danger;

inline constexpr QColor clear{0, 0, 0, 0};

/// Gives the application our style, font and icon, the ways all our windows share (held keys, transient windows kept
/// out of the taskbar, the roles of windows), and an appearance: `fixed`, or else the desktop's as it changes. Call it
/// once, before any window is made.
void install(std::optional<Appearance> fixed = {});

/// Fixes the appearance of one widget and all that it holds or opens.
void setAppearance(QWidget& widget, Appearance appearance);

QPalette palette(Appearance appearance);
Appearance appearanceOf(const QPalette& palette);
bool isHighContrast(const QPalette& palette);

/// A brand colour for text or a symbol: lightened or darkened where it would be too close to the window's own.
QColor legible(const QColor& color, const QPalette& palette);

/// Whether the desktop asks for no animations.
bool reducesMotion();

}  // namespace VorrelTheme
}  // namespace vorrel
