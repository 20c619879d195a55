#include "VerazAda/tools/JSONFormatter.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <vector>

#include "base/Encoding.h"
#include "base/Numbers.h"

// A JSON library's values would round numbers and drop repeated keys, and writing them recurses. So this works on the
// tokens of the source, with explicit stacks, and links the values of a container instead of giving each its own list.
namespace vorrel {
namespace {

/// Deeper containers stay on one line: indenting them would make the output grow with the square of the input.
constexpr std::size_t maximumIndentedDepth = 32;
constexpr std::size_t indentWidth = 2;
constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

struct Value {
    /// With its quotes; empty outside an object.
    std::string_view key;
    /// A whole scalar, or a container's opening bracket.
    std::string_view token;
    /// Positions in the document; `none` where there is no such value.
    std::size_t firstChild = none;
    std::size_t lastChild = none;
    std::size_t nextSibling = none;

    bool isObject() const { return token == "{"; }
    bool isContainer() const { return isObject() || token == "["; }
    char closingBracket() const { return isObject() ? '}' : ']'; }
};

/// Every value in the order of the source, so the root comes first.
using Document = std::vector<Value>;

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

bool isSpace(char byte) {
    return byte == ' ' || byte == '\n' || byte == '\t' || byte == '\r';
}

class Parser {
public:
    explicit Parser(std::string_view text) : rest_(text) {
        // Every value but the root follows an opening bracket or a comma, so this is room enough. Taking it at once
        // spares copying the document as it grows, and touching memory that a larger copy then replaces.
        document_.reserve(
            1 + std::ranges::count_if(text, [](char byte) { return byte == '[' || byte == '{' || byte == ','; }));
    }

    std::optional<Document> parse() && {
        do {
            if (!readValue()) return std::nullopt;
            const Value& value = document_.back();
            if (value.isContainer() && !takePunctuation(value.closingBracket())) {
                open_.push_back(document_.size() - 1);
            } else if (!closeContainers()) {
                return std::nullopt;
            }
        } while (!open_.empty());
        skipSpace();
        if (!rest_.empty()) return std::nullopt;
        return std::move(document_);
    }

private:
    bool readValue() {
        Value value;
        if (!open_.empty()) {
            const std::size_t position = document_.size();
            Value& parent = document_[open_.back()];
            (parent.lastChild == none ? parent.firstChild : document_[parent.lastChild].nextSibling) = position;
            parent.lastChild = position;
            if (parent.isObject()) {
                value.key = takeToken();
                if (!value.key.starts_with('"') || !takePunctuation(':')) return false;
            }
        }
        value.token = takeToken();
        return !document_.emplace_back(value).token.empty();
    }

    /// Reads on to the next comma, or the end of the root.
    bool closeContainers() {
        for (; !open_.empty() && !takePunctuation(','); open_.pop_back()) {
            if (!takePunctuation(document_[open_.back()].closingBracket())) return false;
        }
        return true;
    }

    /// Empty if no value starts here.
    std::string_view takeToken() {
        skipSpace();
        const std::string_view start = rest_;
        bool isValid = false;
        if (!rest_.empty()) {
            switch (rest_.front()) {
            case '"': isValid = take('"') && takeRestOfString(); break;
            case '{':
            case '[': isValid = take(rest_.front()); break;
            case 't': isValid = takeLiteral("true"); break;
            case 'f': isValid = takeLiteral("false"); break;
            case 'n': isValid = takeLiteral("null"); break;
            default: isValid = takeNumber();
            }
        }
        return start.substr(0, isValid ? start.size() - rest_.size() : 0);
    }

    bool takeRestOfString() {
        while (!take('"')) {
            if (rest_.empty() || static_cast<unsigned char>(rest_.front()) < ' ') return false;
            if (!take('\\')) {
                rest_.remove_prefix(1);
            } else if (!takeRestOfEscape()) {
                return false;
            }
        }
        return true;
    }

    bool takeRestOfEscape() {
        if (!take('u')) return takeOneOf(R"("\/bfnrt)");
        int digitCount = 0;
        while (digitCount < 4 && takeOneOf("0123456789abcdefABCDEF")) ++digitCount;
        return digitCount == 4;
    }

    bool takeLiteral(std::string_view literal) {
        if (!rest_.starts_with(literal)) return false;
        rest_.remove_prefix(literal.size());
        return true;
    }

    bool takeNumber() {
        take('-');
        if (!take('0') && !takeDigits()) return false;
        if (take('.') && !takeDigits()) return false;
        if (!take('e') && !take('E')) return true;
        take('+') || take('-');
        return takeDigits();
    }

    bool takeDigits() {
        std::size_t count = 0;
        while (count < rest_.size() && isDigit(rest_[count])) ++count;
        rest_.remove_prefix(count);
        return count > 0;
    }

    bool takePunctuation(char mark) {
        skipSpace();
        return take(mark);
    }

    void skipSpace() {
        std::size_t count = 0;
        while (count < rest_.size() && isSpace(rest_[count])) ++count;
        rest_.remove_prefix(count);
    }

    bool takeOneOf(std::string_view bytes) {
        return !rest_.empty() && bytes.find(rest_.front()) != bytes.npos && take(rest_.front());
    }

    bool take(char byte) {
        if (!rest_.starts_with(byte)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    std::string_view rest_;
    Document document_;
    /// The containers that the parser is inside, outermost first.
    std::vector<std::size_t> open_;
};

/// The text of a string that the parser accepted; nothing if it names a lone surrogate.
std::optional<std::string> decoded(std::string_view quoted) {
    static constexpr std::string_view escapes = R"("\/bfnrt)";
    static constexpr std::string_view meanings = "\"\\/\b\f\n\r\t";
    std::string text;
    std::optional<char32_t> highSurrogate;
    for (std::size_t position = 1; position + 1 < quoted.size(); ++position) {
        if (quoted[position] != '\\') {
            if (highSurrogate) return std::nullopt;
            text += quoted[position];
        } else if (quoted[++position] != 'u') {
            if (highSurrogate) return std::nullopt;
            text += meanings[escapes.find(quoted[position])];
        } else {
            const char32_t unit = parseInteger<std::uint16_t>(quoted.substr(position + 1, 4), 16).value_or(0);
            position += 4;
            const bool isHigh = unit >= 0xD800 && unit < 0xDC00;
            const bool isLow = unit >= 0xDC00 && unit < 0xE000;
            if (highSurrogate.has_value() != isLow) return std::nullopt;
            if (isHigh) {
                highSurrogate = unit;
            } else {
                appendScalar(text, isLow ? 0x10000 + ((*highSurrogate - 0xD800) << 10) + (unit - 0xDC00) : unit);
                highSurrogate.reset();
            }
        }
    }
    if (highSurrogate) return std::nullopt;
    return text;
}

/// A key as it compares: its text; where that can't be decoded, its source without the backslash of "\/", which the
/// writer adds, so that it sorts alike once reformatted.
std::string_view sortingKey(std::string_view key, std::deque<std::string>& decodedKeys) {
    if (key.find('\\') == key.npos) return key.substr(1, key.size() - 2);
    if (auto text = decoded(key)) return decodedKeys.emplace_back(std::move(*text));
    std::string source;
    bool isEscaped = false;
    for (const char byte : key.substr(1, key.size() - 2)) {
        if (isEscaped && byte == '/') source.pop_back();
        source += byte;
        isEscaped = byte == '\\' && !isEscaped;
    }
    return decodedKeys.emplace_back(std::move(source));
}

void sortKeys(Document& document) {
    std::vector<std::pair<std::string_view, std::size_t>> members;
    std::deque<std::string> decodedKeys;
    for (Value& value : document) {
        if (!value.isObject() || value.firstChild == value.lastChild) continue;
        members.clear();
        decodedKeys.clear();
        for (std::size_t child = value.firstChild; child != none; child = document[child].nextSibling)
            members.emplace_back(sortingKey(document[child].key, decodedKeys), child);
        std::ranges::sort(members);
        value.firstChild = members.front().second;
        value.lastChild = members.back().second;
        for (std::size_t index = 0; index < members.size(); ++index) {
            document[members[index].second].nextSibling = index + 1 < members.size() ? members[index + 1].second : none;
        }
    }
}

/// Counts what a writer would write, so that the output can take its size at once: pretty-printing a deep document
/// makes it many times larger, and growing it step by step would copy it over and over.
struct Measure {
    std::size_t size = 0;

    void operator+=(char) { ++size; }
    void operator+=(std::string_view text) { size += text.size(); }
    void append(std::size_t count, char) { size += count; }
};

/// `Output` is a std::string, or a `Measure` of one.
template <typename Output>
class Writer {
public:
    Writer(const Document& document, JSONLayout layout, Output& output)
        : document_(document), layout_(layout), output_(output) {}

    void write() && {
        begin(document_.front());
        while (!open_.empty()) {
            Progress& progress = open_.back();
            const std::size_t child = progress.next;
            if (child == none) {
                if (progress.container->firstChild != none) breakLine(open_.size() - 1);
                output_ += progress.container->closingBracket();
                open_.pop_back();
            } else {
                if (child != progress.container->firstChild) output_ += ',';
                progress.next = document_[child].nextSibling;
                breakLine(open_.size());
                begin(document_[child]);
            }
        }
    }

private:
    struct Progress {
        const Value* container;
        std::size_t next;
    };

    void begin(const Value& value) {
        if (!value.key.empty()) {
            append(value.key);
            output_ += layout_ == JSONLayout::pretty ? ": " : ":";
        }
        append(value.token);
        if (value.isContainer()) open_.push_back({&value, value.firstChild});
    }

    void append(std::string_view token) {
        // Only a string can hold a slash.
        if (!token.starts_with('"') || token.find('/') == token.npos) {
            output_ += token;
            return;
        }
        bool isEscaped = false;
        for (const char byte : token) {
            if (byte == '/' && !isEscaped) output_ += '\\';
            output_ += byte;
            isEscaped = byte == '\\' && !isEscaped;
        }
    }

    void breakLine(std::size_t depth) {
        if (layout_ == JSONLayout::compact || open_.size() > maximumIndentedDepth) return;
        output_ += '\n';
        output_.append(depth * indentWidth, ' ');
    }

    const Document& document_;
    JSONLayout layout_;
    Output& output_;
    std::vector<Progress> open_;
};

}  // namespace

std::optional<std::string> reformatJSON(std::string_view text, JSONLayout layout) {
    auto document = Parser(text).parse();
    if (!document || !isValidUtf8(text)) return std::nullopt;
    sortKeys(*document);
    Measure measure;
    Writer(*document, layout, measure).write();
    std::string output;
    output.reserve(measure.size);
    Writer(*document, layout, output).write();
    return output;
}

}  // namespace vorrel
