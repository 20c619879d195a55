#pragma once

#include <QFont>

namespace vorrel::ui {

/// A size in logical pixels, a weight and a face.
struct TextStyle {
    double size = 13;
    QFont::Weight weight = QFont::Normal;
    bool isMonospaced = false;
    /// Text that comes from outside (clips, queries, application names) is drawn glyph for glyph as its characters:
    /// no font feature turns "->" into an arrow there. Our own texts keep the face's alternates.
    bool isVerbatim = false;

    constexpr TextStyle medium() const { return {size, QFont::Medium, isMonospaced, isVerbatim}; }
    constexpr TextStyle semibold() const { return {size, QFont::DemiBold, isMonospaced, isVerbatim}; }
    constexpr TextStyle monospaced(bool wanted = true) const { return {size, weight, wanted, isVerbatim}; }
    constexpr TextStyle verbatim() const { return {size, weight, isMonospaced, true}; }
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
