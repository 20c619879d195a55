#include "Vorrel/services/PreferencesFile.h"

#include "base/Uuid.h"

namespace vorrel {

Q_LOGGING_CATEGORY(preferencesLog, "app.vorrel.preferences", QtInfoMsg)

namespace {

constexpr std::size_t maximumFileBytes = 4 * MiB;
constexpr int maximumDepth = 32;

/// Throws for anything but one JSON object.
nlohmann::json readObject(const Path& path) {
    // Writing recurses, so nesting without end would overflow the stack at the next change.
    const auto limitDepth = [](int depth, auto, auto&) {
        return depth <= maximumDepth ? true : throw std::runtime_error("nested too deeply");
    };
    auto json = nlohmann::json::parse(readFile(path, maximumFileBytes), limitDepth);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    return json;
}

}  // namespace

PreferencesFile::PreferencesFile(Path path) : path_(std::move(path)) {
    try {
        if (std::filesystem::exists(path_)) values_ = readObject(path_);
    } catch (const std::exception& error) {
        qCWarning(preferencesLog, "Using the defaults, because %s is unreadable: %s", path_.c_str(), error.what());
        isUnreadable_ = true;
    }
}

const nlohmann::json& PreferencesFile::value(const std::string& key) const {
    static const nlohmann::json absent;
    const auto found = values_.find(key);
    return found == values_.end() ? absent : *found;
}

void PreferencesFile::set(const std::string& key, nlohmann::json value) {
    values_[key] = std::move(value);
    save(key);
}

void PreferencesFile::remove(const std::string& key) {
    if (values_.erase(key) != 0) save(key);
}

void PreferencesFile::save(const std::string& changedKey) {
    const std::lock_guard lock(mutex_);
    unsaved_ = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    queue_.post([this, changedKey] {
        std::unique_lock taking(mutex_);
        const auto content = std::exchange(unsaved_, std::nullopt);
        taking.unlock();
        try {
            if (content) write(*content);
        } catch (const std::system_error& error) {
            qCCritical(preferencesLog, "Could not save the %s preference. (%s)", changedKey.c_str(), error.what());
        }
    });
}

void PreferencesFile::write(const Bytes& content) {
    createPrivateDirectories(path_.parent_path());
    if (isUnreadable_ && std::filesystem::exists(path_)) {
        std::filesystem::rename(path_, path_.string() + ".unreadable-" + Uuid::random().toString());
    }
    isUnreadable_ = false;
    // People who keep their settings in a repository link to them; the link is to survive.
    writeFileAtomically(std::filesystem::weakly_canonical(path_), content);
}

}  // namespace vorrel
