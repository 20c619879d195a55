#pragma once

#include <chrono>

#include "tests/support/desktop/Desktop.h"
#include "tests/support/desktop/owner/OwnerBehaviour.h"

namespace vorrel {

struct OfferedTarget {
    /// An X11 target, such as "image/png". Offering "TARGETS" replaces the honest list.
    std::string name;
    Bytes bytes;
    OwnerBehaviour behaviour = OwnerBehaviour::answers;
};

/// Another program, with a window, that copies what it is told to and behaves as badly as it is told to.
class ClipboardOwner {
public:
    /// Its window is the active one when this returns.
    explicit ClipboardOwner(Desktop& desktop, const std::string& windowClass = "Notes");

    WindowHandle window() const { return window_; }
    ChildProcess& process() { return process_; }

    /// Returns when it owns the clipboard.
    void copy(const std::vector<OfferedTarget>& targets);
    void copyText(const std::string& text) { copy({{"UTF8_STRING", text}}); }

    /// The two halves of `copy`, for timing the second alone.
    void prepare(const std::vector<OfferedTarget>& targets);
    void copyPrepared() { command("copy"); }

    /// Gives the clipboard up, as a password manager does after a while.
    void clear() { command("clear"); }
    /// Announces itself as the desktop's keeper of the clipboard, so that its copies are handovers.
    void becomeKeeper() { command("keep"); }

    /// Every target it was ever asked for, in order; and the same without "TARGETS".
    std::vector<std::string> requests() const { return reports("request "); }
    std::vector<std::string> contentRequests() const;

    struct TimedRequest {
        std::string target;
        std::chrono::steady_clock::time_point time;
    };
    /// As `requests`, with the moment each was taken up.
    std::vector<TimedRequest> timedRequests() const;

private:
    void command(const std::string& line);
    /// The rest of each line of its output that starts with `word`.
    std::vector<std::string> reports(std::string_view word) const;

    ChildProcess process_;
    WindowHandle window_{};
    std::size_t commandCount_ = 0;
};

}  // namespace vorrel
