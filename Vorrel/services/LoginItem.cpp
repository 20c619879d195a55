#include "Vorrel/services/LoginItem.h"

#include <errno.h>

#include <system_error>

#include "base/Ranges.h"
#include "platform/system/DesktopEntry.h"

namespace vorrel {
namespace {

/// One argument of an Exec line. A backslash is undone twice: once for the value, and once inside the quotes.
std::string quotedArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char byte : argument) {
        if (byte == '\n' || byte == '\r')
            throw std::system_error(EINVAL, std::generic_category(), "the program's path");
        if (contains(std::string_view("\"`$\\"), byte)) quoted += "\\\\";
        if (byte == '\\' || byte == '%') quoted += byte;
        quoted += byte;
    }
    return quoted + '"';
}

}  // namespace

LoginItem::LoginItem(const Path& autostartFolder, Path program)
    : entry_(autostartFolder / "app.vorrel.desktop"), program_(std::move(program)) {}

bool LoginItem::isEnabled() const {
    const auto entry = DesktopEntry::load(entry_);
    return entry && entry->mayAutostart;
}

void LoginItem::setEnabled(bool enabled) const {
    if (!enabled) {
        std::filesystem::remove(entry_);
        return;
    }
    createPrivateDirectories(entry_.parent_path());
    writeFileAtomically(entry_,
                        "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=Vorrel\n"
                        "Comment=A private clipboard history\n"
                        "Icon=app.vorrel\n"
                        "Exec=" +
                            quotedArgument(program_.native()) + "\n");
}

}  // namespace vorrel
