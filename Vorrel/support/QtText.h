#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "base/Encoding.h"

// The border between the core's UTF-8 and the views' QString. Qt's own conversion drops a leading U+FEFF; these don't.
namespace vorrel {

inline QString toQString(std::string_view text) {
    const std::u16string units = toUtf16(text);
    return QString(reinterpret_cast<const QChar*>(units.data()), std::ssize(units));
}

inline std::string toUtf8(const QString& text) {
    return text.toStdString();
}

}  // namespace vorrel
