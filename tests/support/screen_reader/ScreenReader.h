#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/desktop/Desktop.h"

namespace vorrel {

/// What a blind user runs beside our program: a session bus, the accessibility bus and Orca, which listens to the
/// keyboard, so that every key reaches a program only after Orca has seen it. Orca makes no sound, but what it would
/// say can be read back. Make it after the desktop and before the programs that should find it; it ends with the
/// desktop's environment.
///
/// It is also a client of the accessibility bus, as Orca is, which reads what programs show there.
class ScreenReader {
public:
    /// An element of a program, as the bus gives it. Two are the same element if their paths are.
    struct Element {
        std::string path;
        std::string name;
        std::string role;
        bool isFocused = false;
        bool isSelected = false;
        bool isChecked = false;
    };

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
    /// How many events that a screen reader follows the programs sent since the last call: what it must read through.
    std::size_t takeEventCount();

    /// What Orca said since the last call, or since it started, one utterance at a time, in order.
    std::vector<std::string> takeSpoken();

    /// What Orca said while a test waited for some words.
    struct Heard {
        bool found = false;
        /// The utterances taken while waiting, the one with the words last.
        std::vector<std::string> utterances;
        explicit operator bool() const { return found; }
    };
    /// Takes what Orca says until it says something that contains `text`, or until the patience runs out.
    Heard awaitSpoken(std::string_view text, std::chrono::milliseconds patience = std::chrono::seconds(30));

private:
    struct Client;

    ScopedEnvironment environment_;
    std::optional<ChildProcess> sessionBus_;
    std::optional<ChildProcess> accessibilityBus_;
    std::optional<ChildProcess> orca_;
    Path speechLogPath_;
    FileDescriptor speechLog_;
    /// The start of an entry that Orca has not finished writing.
    std::string unreadSpeech_;
    std::unique_ptr<Client> client_;
};

}  // namespace vorrel
