#pragma once

#include <nlohmann/json.hpp>

#include <QLoggingCategory>

#include <mutex>
#include <optional>

#include "base/Files.h"
#include "base/SerialQueue.h"

namespace vorrel {

Q_DECLARE_LOGGING_CATEGORY(preferencesLog)

/// The JSON object that holds the preferences. Keys that this version doesn't know are kept. Use it from one thread.
class PreferencesFile {
public:
    /// Never fails and writes nothing. A file that can't be read counts as empty, and is renamed rather than replaced
    /// when the first change is saved.
    explicit PreferencesFile(Path path);

    /// Null when the key is absent.
    const nlohmann::json& value(const std::string& key) const;

    /// Both return at once: the file is replaced in the background, at the latest on destruction. A failure is logged.
    void set(const std::string& key, nlohmann::json value);
    void remove(const std::string& key);

private:
    void save(const std::string& changedKey);
    void write(const Bytes& content);

    const Path path_;
    nlohmann::json values_ = nlohmann::json::object();
    bool isUnreadable_ = false;

    std::mutex mutex_;
    /// The newest content, so that the many changes of a dragged slider share a write.
    std::optional<Bytes> unsaved_;
    SerialQueue queue_{"preferences"};
};

}  // namespace vorrel
