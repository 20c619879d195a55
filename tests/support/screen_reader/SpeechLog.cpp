#include "tests/support/screen_reader/SpeechLog.h"

#include <fcntl.h>

#include <cctype>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "base/Strings.h"
#include "tests/support/Waiting.h"

namespace vorrel {
namespace {

constexpr std::string_view speechMark = " - SPEECH OUTPUT: '";
/// Where the text of an entry goes on after a line break: under the text, past the time it was written.
constexpr std::string_view continuationIndent = "                  ";

/// The words of one utterance in Orca's log: what stands between the quotes, before the voice it was said in.
std::string utteranceOf(std::string_view entry) {
    entry.remove_prefix(entry.find(speechMark) + speechMark.size());
    if (entry.ends_with('}')) {
        int depth = 0;
        std::size_t end = entry.size();
        do {
            --end;
            if (entry[end] == '}') ++depth;
            if (entry[end] == '{') --depth;
        } while (depth > 0 && end > 0);
        entry = entry.substr(0, end);
    }
    if (const auto voice = entry.rfind("' voice="); voice != std::string_view::npos) entry = entry.substr(0, voice + 1);
    entry = strip(entry);
    if (entry.ends_with('\'')) entry.remove_suffix(1);
    return std::string(entry);
}

/// A letter or digit of any script: a byte of a multi-byte character counts as one.
bool isWordByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c));
}

/// Whether `words` stand in `text` with no letter or digit joined on at either end.
bool containsWords(std::string_view text, std::string_view words) {
    if (words.empty()) return true;
    for (std::size_t at = text.find(words); at != std::string_view::npos; at = text.find(words, at + 1)) {
        const std::size_t end = at + words.size();
        const bool openStart = at == 0 || !isWordByte(words.front()) || !isWordByte(text[at - 1]);
        const bool openEnd = end == text.size() || !isWordByte(words.back()) || !isWordByte(text[end]);
        if (openStart && openEnd) return true;
    }
    return false;
}

}  // namespace

void SpeechLog::read() {
    if (!file_) file_ = FileDescriptor(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file_) throw std::runtime_error("Orca keeps no log at " + path_.string());
    unread_ += readAll(file_.get());
    // Orca writes each entry whole, a line break in its text going on in the next line.
    std::vector<std::string> entries;
    bool continues = false;
    std::string_view unread = unread_;
    for (std::size_t end; (end = unread.find('\n')) != std::string_view::npos; unread.remove_prefix(end + 1)) {
        const std::string_view line = unread.substr(0, end);
        if (continues && line.starts_with(continuationIndent)) {
            entries.back() += '\n';
            entries.back() += line.substr(continuationIndent.size());
        } else {
            continues = line.find(speechMark) != std::string_view::npos;
            if (continues) entries.emplace_back(line);
        }
    }
    unread_.erase(0, unread_.size() - unread.size());
    for (const std::string& entry : entries) utterances_.push_back(utteranceOf(entry));
}

std::vector<std::string> SpeechLog::take() {
    read();
    std::vector<std::string> taken(std::make_move_iterator(utterances_.begin()),
                                   std::make_move_iterator(utterances_.end()));
    utterances_.clear();
    return taken;
}

SpeechLog::Heard SpeechLog::await(std::string_view words, std::chrono::milliseconds patience) {
    Heard heard;
    heard.found = waitUntil(
        [&] {
            read();
            while (!utterances_.empty()) {
                heard.utterances.push_back(std::move(utterances_.front()));
                utterances_.pop_front();
                if (containsWords(heard.utterances.back(), words)) return true;
            }
            return false;
        },
        patience);
    return heard;
}

}  // namespace vorrel
