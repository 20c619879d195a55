#pragma once

#include "VerazAda/model/ClipboardItem.h"

namespace vorrel {

inline std::string repeated(std::string_view piece, std::size_t count) {
    std::string text;
    while (count-- > 0) text += piece;
    return text;
}

inline ClipboardItem textItem(std::string text, Date createdAt = WallClock::now()) {
    return ClipboardItem{.id = Uuid::random(), .createdAt = createdAt}.settingText(std::move(text));
}

inline Clip textClip(std::string text, Date createdAt = WallClock::now()) {
    return share(textItem(std::move(text), createdAt));
}

}  // namespace vorrel
