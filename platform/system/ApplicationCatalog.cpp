#include "platform/system/ApplicationCatalog.h"

#include <algorithm>
#include <set>

#include "base/Strings.h"

namespace vorrel {
namespace {

namespace fs = std::filesystem;

struct PasswordManager {
    /// A window class, or the last word of a desktop-file id, in lower case.
    std::string_view name;
    std::string_view bundleIdentifier;
};

constexpr PasswordManager passwordManagers[] = {
    {"keepassxc", "org.keepassxc.keepassxc"},
    {"bitwarden", "com.bitwarden.desktop"},
    {"1password", "com.agilebits.onepassword"},
    {"onepassword", "com.agilebits.onepassword"},
    {"enpass", "in.sinew.Enpass-Desktop"},
    {"nordpass", "com.nordpass.macos"},
    {"proton pass", "com.protonmail.pass.desktop"},
    {"proton-pass", "com.protonmail.pass.desktop"},
    {"me.proton.pass", "com.protonmail.pass.desktop"},
    {"seahorse", "com.apple.keychainaccess"},
    {"org.gnome.seahorse.application", "com.apple.keychainaccess"},
    {"kwalletmanager", "com.apple.Passwords"},
    {"kwalletmanager5", "com.apple.Passwords"},
};

bool sameName(std::string_view a, std::string_view b) {
    return !a.empty() && a.size() == b.size() && asciiLowercased(a) == asciiLowercased(b);
}

/// "mousepad" of "org.xfce.mousepad".
std::string_view lastWord(std::string_view identifier) {
    return identifier.substr(identifier.rfind('.') + 1);
}

std::optional<std::string> builtInIdentifier(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        for (const PasswordManager& manager : passwordManagers) {
            if (sameName(name, manager.name) || sameName(lastWord(name), manager.name)) {
                return std::string(manager.bundleIdentifier);
            }
        }
    }
    return std::nullopt;
}

std::vector<Path> filesUnder(const Path& folder) {
    std::vector<Path> files;
    std::error_code error;
    fs::recursive_directory_iterator file(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && file != end(file); file.increment(error)) files.push_back(file->path());
    std::ranges::sort(files);
    return files;
}

}  // namespace

ApplicationIdentity ApplicationIdentity::of(const DesktopEntry& entry) {
    return {builtInIdentifier({entry.identifier, entry.startupWindowClass}).value_or(entry.identifier), entry.name,
            entry.icon, entry.isTerminalEmulator};
}

ApplicationCatalog::ApplicationCatalog(std::vector<Path> dataDirectories) : folders_(std::move(dataDirectories)) {
    for (Path& folder : folders_) folder /= "applications";
}

std::optional<ApplicationIdentity> ApplicationCatalog::find(std::string_view bundleIdentifier) {
    const std::scoped_lock lock(mutex_);
    refresh();
    for (const DesktopEntry& entry : entries_) {
        ApplicationIdentity identity = ApplicationIdentity::of(entry);
        if (sameName(identity.bundleIdentifier, bundleIdentifier)) return identity;
    }
    return std::nullopt;
}

std::vector<ApplicationIdentity> ApplicationCatalog::listed() {
    const std::scoped_lock lock(mutex_);
    refresh();
    std::vector<ApplicationIdentity> applications;
    for (const DesktopEntry& entry : entries_) {
        if (entry.isListed) applications.push_back(ApplicationIdentity::of(entry));
    }
    return applications;
}

std::optional<ApplicationIdentity> ApplicationCatalog::identify(const ApplicationHints& hints) {
    const std::scoped_lock lock(mutex_);
    refresh();
    const DesktopEntry* entry = entryFor(hints);
    ApplicationIdentity identity =
        entry ? ApplicationIdentity::of(*entry) : ApplicationIdentity{hints.className, hints.className};
    if (identity.bundleIdentifier.empty()) identity.bundleIdentifier = hints.desktopFileIdentifier;
    if (auto builtIn = builtInIdentifier({hints.className, hints.instanceName, hints.desktopFileIdentifier})) {
        identity.bundleIdentifier = *builtIn;
    }
    if (identity.bundleIdentifier.empty()) return std::nullopt;
    return identity;
}

void ApplicationCatalog::refresh() {
    std::error_code ignored;
    std::vector<fs::file_time_type> dates;
    for (const Path& folder : folders_) dates.push_back(last_write_time(folder, ignored));
    if (dates == folderDates_) return;
    folderDates_ = std::move(dates);

    entries_.clear();
    std::set<std::string> seen;
    for (const Path& folder : folders_) {
        for (const Path& file : filesUnder(folder)) {
            std::string name = file.lexically_relative(folder);
            std::ranges::replace(name, '/', '-');
            // A file masks its namesakes in later folders even if it is hidden; that is what hiding is for.
            if (!seen.insert(name).second) continue;
            if (auto entry = DesktopEntry::load(file)) {
                entry->identifier = Path(name).stem();
                entries_.push_back(std::move(*entry));
            }
        }
    }
}

const DesktopEntry* ApplicationCatalog::entryFor(const ApplicationHints& hints) const {
    using Entry = const DesktopEntry&;
    using Hints = const ApplicationHints&;
    // The surest first. A browser's web applications share its class and differ in their instance names.
    static constexpr bool (*rules[])(Entry, Hints) = {
        [](Entry e, Hints h) { return sameName(h.desktopFileIdentifier, e.identifier); },
        [](Entry e, Hints h) { return h.instanceName == e.startupWindowClass && !h.instanceName.empty(); },
        [](Entry e, Hints h) { return sameName(h.className, e.identifier); },
        [](Entry e, Hints h) { return sameName(h.className, e.startupWindowClass); },
        [](Entry e, Hints h) { return sameName(h.instanceName, e.identifier); },
        [](Entry e, Hints h) { return sameName(h.className, lastWord(e.identifier)); },
    };
    for (const auto matches : rules) {
        for (const DesktopEntry& entry : entries_) {
            if (matches(entry, hints)) return &entry;
        }
    }
    return nullptr;
}

}  // namespace vorrel
