#include "tests/support/desktop/ClipboardOwner.h"

#include "base/Numbers.h"
#include "base/Strings.h"
#include "tests/support/Waiting.h"

namespace vorrel {

ClipboardOwner::ClipboardOwner(Desktop& desktop, const std::string& windowClass)
    : process_({VORREL_OWNER_PROGRAM, windowClass}) {
    waitOrThrow("the clipboard owner's window", [&] { return !reports("window ").empty(); });
    window_ = WindowHandle(*parseInteger<std::uint32_t>(reports("window ").front()));
    desktop.activate(window_);
}

void ClipboardOwner::copy(const std::vector<OfferedTarget>& targets) {
    prepare(targets);
    copyPrepared();
}

void ClipboardOwner::prepare(const std::vector<OfferedTarget>& targets) {
    for (const auto& [name, bytes, behaviour] : targets) {
        const std::string numbers = std::to_string(static_cast<int>(behaviour)) + " " + std::to_string(bytes.size());
        std::string line = "offer " + name;
        line += " " + numbers + "\n";
        line += bytes;
        command(line);
    }
}

std::vector<std::string> ClipboardOwner::contentRequests() const {
    auto targets = requests();
    std::erase(targets, "TARGETS");
    return targets;
}

void ClipboardOwner::command(const std::string& line) {
    process_.writeInput(line + "\n");
    ++commandCount_;
    waitOrThrow("the clipboard owner", [&] { return reports("done").size() == commandCount_; });
}

std::vector<std::string> ClipboardOwner::reports(std::string_view word) const {
    const Bytes output = process_.output();
    std::vector<std::string> found;
    for (const std::string_view line : split(output, '\n')) {
        if (line.starts_with(word)) found.emplace_back(line.substr(word.size()));
    }
    return found;
}

}  // namespace vorrel
