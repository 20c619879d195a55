#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/Files.h"

namespace vorrel {

/// What Orca says, read from the log it writes each utterance in while it makes no sound. The log needn't exist until
/// the first read.
class SpeechLog {
public:
    explicit SpeechLog(Path path) : path_(std::move(path)) {}

    const Path& path() const { return path_; }

    /// What was said since the last call, or since the log began, one utterance at a time, in order.
    std::vector<std::string> take();

    /// What was said while a test waited for some words.
    struct Heard {
        bool found = false;
        /// The utterances taken while waiting, the one with the words last.
        std::vector<std::string> utterances;
        explicit operator bool() const { return found; }
    };
    /// Takes utterances until one contains `words` as whole words ("n" is not in "one"), or until the patience runs
    /// out. What was said after that one is left for the next call.
    Heard await(std::string_view words, std::chrono::milliseconds patience);

private:
    /// Adds what the log has gained since to `utterances_`.
    void read();

    Path path_;
    FileDescriptor file_;
    /// The start of an entry that is not written whole yet.
    std::string unread_;
    /// Read but not yet taken.
    std::deque<std::string> utterances_;
};

}  // namespace vorrel
