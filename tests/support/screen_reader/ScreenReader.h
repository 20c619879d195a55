#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/desktop/Desktop.h"
#include "tests/support/screen_reader/BusElement.h"
#include "tests/support/screen_reader/SpeechLog.h"

namespace vorrel {

/// What a blind user runs beside our program: a session bus, the accessibility bus and Orca, which listens to the
/// keyboard, so that every key reaches a program only after Orca has seen it. Orca makes no sound, but what it would
/// say can be read back. Make it after the desktop and before the programs that should find it; it ends with the
/// desktop's environment.
///
/// It is also a client of the accessibility bus, as Orca is, which reads what programs show there. Any number can be
/// made in a process, one after another.
///
/// Where the system lets Orca have no process namespace of its own, as in a chroot, the test that makes one is
/// skipped, and says why; with VORREL_REQUIRE_ORCA=1 in the environment it fails instead. The fixtures that make one
/// are named ...WithOrca, so that a run can pick the tests that need Orca.
class ScreenReader {
public:
    using Element = BusElement;

    explicit ScreenReader(const Desktop& desktop);
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;
    ~ScreenReader();

    /// The first element in the program's showing windows that `matches`; nothing if there is none.
    std::optional<Element> find(const std::string& program, const std::function<bool(const Element&)>& matches) const;
    /// The selected item of a list; nothing if there is none.
    std::optional<Element> selectedItem(const std::string& program) const;
    std::optional<Element> focused(const std::string& program) const;
    std::optional<Element> named(const std::string& program, const std::string& name) const;
    /// The elements that took the focus since the last call, in order: what Orca follows and reads out.
    std::vector<Element> takeFocused();
    /// Runs `press` until the program's focus is on an element whose name starts with `name`, and gives that element;
    /// nothing if it never comes there. Each press waits until the one before has moved the focus and the program
    /// agrees where it now is, so that none is made on the strength of where the focus was before the last: a press
    /// can't go past its mark. What the caller did before must have been seen to be done.
    std::optional<Element> pressUntilFocused(const std::string& program, const std::string& name,
                                             const std::function<void()>& press);
    /// How many events that a screen reader follows the programs sent since the last call: what it must read through.
    std::size_t takeEventCount();

    /// What Orca said since the last call, or since it started, one utterance at a time, in order.
    std::vector<std::string> takeSpoken();

    using Heard = SpeechLog::Heard;
    /// Takes what Orca says until it says something that contains `text` as whole words ("n" is not in "one"), or
    /// until the patience runs out. What Orca said after that is left for the next call.
    Heard awaitSpoken(std::string_view text, std::chrono::milliseconds patience = std::chrono::seconds(30));

private:
    class Client;

    Client& client() const;
    SpeechLog& speech();

    ScopedEnvironment environment_;
    std::optional<ChildProcess> sessionBus_;
    std::optional<ChildProcess> accessibilityBus_;
    std::optional<ChildProcess> orca_;
    std::optional<SpeechLog> speech_;
    std::unique_ptr<Client> client_;
};

}  // namespace vorrel
