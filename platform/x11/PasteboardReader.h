#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "base/Bytes.h"
#include "platform/x11/DisplayError.h"

namespace vorrel {
namespace x11 {
class SelectionClient;
struct SelectionConnection;
struct Target;
}  // namespace x11

/// One connection to the X server for readers that come one after another, as a program's captures do: a reader made
/// on it costs no new connection. Readers take turns on it, from any thread.
class PasteboardReaderConnection {
public:
    /// Connects when the first reader needs it, and again after the server has gone.
    PasteboardReaderConnection();
    ~PasteboardReaderConnection();

private:
    friend class PasteboardReader;

    std::mutex turn_;
    std::unique_ptr<x11::SelectionConnection> connection_;
};

/// Reads the one copy that is on the clipboard when the reader is made, by type identifier. It starts no thread, and
/// it waits for the copy's owner, so it is not for the application's main thread.
///
/// The owner is not trusted. A read gives nothing if it refuses, dies or runs out of time, and ends at once when
/// something else is copied.
class PasteboardReader {
public:
    /// `patience` is for all reads together. Throws Error<DisplayError>.
    explicit PasteboardReader(std::chrono::milliseconds patience = std::chrono::seconds(4), std::stop_token stop = {});
    /// The same on a shared connection, which it has to itself until it is destroyed.
    PasteboardReader(PasteboardReaderConnection& shared, std::chrono::milliseconds patience, std::stop_token stop);
    ~PasteboardReader();

    /// Whether something was copied since the reader was made. An owner that goes away is no change.
    bool hasChanged();

    /// The identifiers of what the owner offers, in its order, each once. The owner is asked once.
    const std::vector<std::string>& types();

    /// Whether `types` has a marker for concealed, transient or generated content. Such a copy gives no data.
    bool isMarked();

    /// At most `limit` + 1 bytes: one too many shows that there was more. Plain text and HTML are converted to UTF-8
    /// where the owner shows them to be something else, but not validated. Only what `types` lists is asked for.
    std::optional<Bytes> data(std::string_view type, std::size_t limit);

private:
    std::unique_lock<std::mutex> turn_;
    std::unique_ptr<x11::SelectionClient> client_;
    std::vector<const x11::Target*> targets_;
    std::optional<std::vector<std::string>> types_;
};

}  // namespace vorrel
