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

std::vector<ClipboardOwner::TimedRequest> ClipboardOwner::timedRequests() const {
    const auto targets = requests();
    const auto times = reports("at ");
    std::vector<TimedRequest> timed;
    for (std::size_t index = 0; index < std::min(targets.size(), times.size()); ++index) {
        const std::chrono::steady_clock::duration sinceEpoch(*parseInteger<std::int64_t>(times[index]));
        timed.push_back({targets[index], std::chrono::steady_clock::time_point(sinceEpoch)});
    }
    return timed;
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
