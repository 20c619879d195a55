#pragma once

#include <mutex>
#include <vector>

#include "platform/system/DesktopEntry.h"
#include "platform/system/Places.h"

namespace vorrel {

/// An application as Vorrel knows it.
struct ApplicationIdentity {
    /// The desktop-file id, else the window class; for a password manager that is always excluded, the identifier under
    /// which it is. Outside input: never make it part of a path.
    std::string bundleIdentifier;
    /// Empty if it has none.
    std::string name;
    /// A name in the icon theme, an absolute path, or empty.
    std::string icon;
    bool isTerminalEmulator = false;

    static ApplicationIdentity of(const DesktopEntry& entry);

    bool operator==(const ApplicationIdentity&) const = default;
};

/// What a window says about the program behind it. Any of it may be empty.
struct ApplicationHints {
    std::string desktopFileIdentifier;
    std::string instanceName;
    std::string className;
};

/// The installed applications. It reads their desktop entries at the first question, and again after one was installed
/// or removed. From any thread.
class ApplicationCatalog {
public:
    explicit ApplicationCatalog(std::vector<Path> dataDirectories = places::dataDirectories());

    /// The installed application with this identifier, in any letter case.
    std::optional<ApplicationIdentity> find(std::string_view bundleIdentifier);

    /// The installed applications that an application menu would offer.
    std::vector<ApplicationIdentity> listed();

    /// The application behind a window, installed or not; nothing if the window gives no hint at all.
    std::optional<ApplicationIdentity> identify(const ApplicationHints& hints);

private:
    void refresh();
    const DesktopEntry* entryFor(const ApplicationHints& hints) const;

    std::mutex mutex_;
    std::vector<Path> folders_;
    std::vector<std::filesystem::file_time_type> folderDates_;
    /// Most important first.
    std::vector<DesktopEntry> entries_;
};

}  // namespace vorrel
