#pragma once

#include <QFont>

namespace vorrel::ui {

/// A size in logical pixels, a weight and a face.
struct TextStyle {
    double size = 13;
    QFont::Weight weight = QFont::Normal;
    bool isMonospaced = false;

    constexpr TextStyle medium() const { return {size, QFont::Medium, isMonospaced}; }
    constexpr TextStyle semibold() const { return {size, QFont::DemiBold, isMonospaced}; }
    constexpr TextStyle monospaced(bool wanted = true) const { return {size, weight, wanted}; }
};

inline constexpr TextStyle title{22};
inline constexpr TextStyle title3{15};
inline constexpr TextStyle headline{13, QFont::DemiBold};
inline constexpr TextStyle body{13};
inline constexpr TextStyle callout{12};
inline constexpr TextStyle caption{11};
inline constexpr TextStyle caption2{10};

QFont font(TextStyle style);

}  // namespace vorrel::ui
