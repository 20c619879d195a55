#pragma once

namespace vorrel {

/// How the tray's menu and the command center name storage that is not healthy. A full disk is named as such: it
/// needs room, not a repair.
constexpr const char* storageAttentionTitle(bool isDiskFull) {
    return isDiskFull ? "The disk is full. New clips aren't saved." : "History storage needs attention";
}

}  // namespace vorrel
