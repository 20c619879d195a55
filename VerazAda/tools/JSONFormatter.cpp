#include "VerazAda/tools/JSONFormatter.h"

#include <algorithm>
#include <cstdint>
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

/// A position in the source or in the document. At 32 bits, a value takes less than half the room that views and
/// sizes would. That counts: a deep document has a value for every other byte of its source, and in a new process
/// each page of the document costs a fault.
using Index = std::uint32_t;
constexpr Index none = std::numeric_limits<Index>::max();

/// A run of the source.
struct Span {
    Index start = 0;
    Index length = 0;
};

struct Value {
    /// With its quotes; empty outside an object.
    Span key;
    /// A whole scalar, or a container's opening bracket.
    Span token;
    /// Positions in the document; `none` where there is no such value.
    Index firstChild = none;
    Index nextSibling = none;
};

/// Every value in the order of the source, so the root comes first.
struct Document {
    std::string_view source;
    std::vector<Value> values;
    /// The most containers that are open at once.
    std::size_t depth = 0;

    /// `span` must come from the parser of `source`.
    std::string_view text(Span span) const { return {source.data() + span.start, span.length}; }
    bool isObject(const Value& value) const { return opening(value) == '{'; }
    bool isContainer(const Value& value) const { return isObject(value) || opening(value) == '['; }
    char closingBracket(const Value& value) const { return isObject(value) ? '}' : ']'; }

private:
    char opening(const Value& value) const { return source.data()[value.token.start]; }
};

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

bool isSpace(char byte) {
    return byte == ' ' || byte == '\n' || byte == '\t' || byte == '\r';
}

class Parser {
public:
    /// `text` must be shorter than `none`.
    explicit Parser(std::string_view text) : rest_(text) {
        document_.source = text;
        // Every value but the root follows an opening bracket or a comma, so this is room enough. Taking it at once
        // spares copying the document as it grows, and touching memory that a larger copy then replaces.
        std::size_t brackets = 0;
        std::size_t commas = 0;
        for (const char byte : text) {
            brackets += byte == '[' || byte == '{';
            commas += byte == ',';
        }
        document_.values.reserve(1 + brackets + commas);
        open_.reserve(brackets);
    }

    std::optional<Document> parse() && {
        do {
            if (!readValue()) return std::nullopt;
            const Value& value = document_.values.back();
            if (document_.isContainer(value) && !takePunctuation(document_.closingBracket(value))) {
                open_.push_back({static_cast<Index>(document_.values.size() - 1)});
                document_.depth = std::max(document_.depth, open_.size());
            } else if (!closeContainers()) {
                return std::nullopt;
            }
        } while (!open_.empty());
        skipSpace();
        if (!rest_.empty()) return std::nullopt;
        return std::move(document_);
    }

private:
    struct Container {
        Index position;
        Index lastChild = none;
    };

    bool readValue() {
        Value value;
        if (!open_.empty()) {
            const auto position = static_cast<Index>(document_.values.size());
            Container& parent = open_.back();
            Value& container = document_.values[parent.position];
            (parent.lastChild == none ? container.firstChild : document_.values[parent.lastChild].nextSibling) =
                position;
            parent.lastChild = position;
            if (document_.isObject(container)) {
                value.key = takeToken();
                if (!document_.text(value.key).starts_with('"') || !takePunctuation(':')) return false;
            }
        }
        value.token = takeToken();
        return document_.values.emplace_back(value).token.length > 0;
    }

    /// Reads on to the next comma, or the end of the root.
    bool closeContainers() {
        for (; !open_.empty() && !takePunctuation(','); open_.pop_back()) {
            if (!takePunctuation(document_.closingBracket(document_.values[open_.back().position]))) return false;
        }
        return true;
    }

    /// Empty if no value starts here.
    Span takeToken() {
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
        return {static_cast<Index>(start.data() - document_.source.data()),
                static_cast<Index>(isValid ? start.size() - rest_.size() : 0)};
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
    std::vector<Container> open_;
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
    std::vector<Value>& values = document.values;
    std::vector<std::pair<std::string_view, Index>> members;
    std::deque<std::string> decodedKeys;
    for (Value& value : values) {
        const bool hasMembers = value.firstChild != none && values[value.firstChild].nextSibling != none;
        if (!hasMembers || !document.isObject(value)) continue;
        members.clear();
        decodedKeys.clear();
        for (Index child = value.firstChild; child != none; child = values[child].nextSibling)
            members.emplace_back(sortingKey(document.text(values[child].key), decodedKeys), child);
        std::ranges::sort(members);
        value.firstChild = members.front().second;
        for (std::size_t index = 0; index < members.size(); ++index) {
            values[members[index].second].nextSibling = index + 1 < members.size() ? members[index + 1].second : none;
        }
    }
}

/// Counts what a writer would write, so that the output can take its size at once: pretty-printing a deep document
/// makes it many times larger, and growing it step by step would copy it over and over.
struct Measure {
    std::size_t size = 0;

    void operator+=(char) { ++size; }
    void operator+=(std::string_view text) { size += text.size(); }
    void indent(std::size_t width) { size += width; }
};

/// Writes into the room that a `Measure` counted, which is filled with spaces beforehand. Most of a deep document's
/// output is indentation, so that is written in one sweep, and indenting only steps over it.
struct Cursor {
    char* next;

    void operator+=(char byte) { *next++ = byte; }
    void operator+=(std::string_view text) { next = std::ranges::copy(text, next).out; }
    void indent(std::size_t width) { next += width; }
};

/// A container that a writer is inside, and the next of its values to write.
struct Progress {
    Index container;
    Index next;
};

/// `Output` is a `Measure`, or a `Cursor` in the room that it counted.
template <typename Output>
class Writer {
public:
    /// `open` is where the writer keeps its place; it ends empty, for the next writer.
    Writer(const Document& document, JSONLayout layout, Output& output, std::vector<Progress>& open)
        : document_(document), layout_(layout), output_(output), open_(open) {}

    void write() && {
        begin(0);
        while (!open_.empty()) {
            Progress& progress = open_.back();
            const Value& container = document_.values[progress.container];
            const Index child = progress.next;
            if (child == none) {
                if (container.firstChild != none) breakLine(open_.size() - 1);
                output_ += document_.closingBracket(container);
                open_.pop_back();
            } else {
                if (child != container.firstChild) output_ += ',';
                progress.next = document_.values[child].nextSibling;
                breakLine(open_.size());
                begin(child);
            }
        }
    }

private:
    void begin(Index position) {
        const Value& value = document_.values[position];
        if (value.key.length > 0) {
            append(document_.text(value.key));
            output_ += layout_ == JSONLayout::pretty ? ": " : ":";
        }
        append(document_.text(value.token));
        if (document_.isContainer(value)) open_.push_back({position, value.firstChild});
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
        output_.indent(depth * indentWidth);
    }

    const Document& document_;
    JSONLayout layout_;
    Output& output_;
    std::vector<Progress>& open_;
};

}  // namespace

std::optional<std::string> reformatJSON(std::string_view text, JSONLayout layout) {
    if (text.size() >= none) return std::nullopt;
    auto document = Parser(text).parse();
    if (!document || !isValidUtf8(text)) return std::nullopt;
    sortKeys(*document);
    // Both writers keep their place in one stack, which a deep document makes large.
    std::vector<Progress> open;
    open.reserve(document->depth);
    Measure measure;
    Writer(*document, layout, measure, open).write();
    std::string output(measure.size, ' ');
    Cursor cursor{output.data()};
    Writer(*document, layout, cursor, open).write();
    return output;
}

}  // namespace vorrel
