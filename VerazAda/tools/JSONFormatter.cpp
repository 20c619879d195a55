#include "VerazAda/tools/JSONFormatter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "base/Encoding.h"

// A JSON library's values would round numbers and drop repeated keys, and writing them recurses. So this works on the
// tokens of the source, with explicit stacks.
namespace vorrel {
namespace {

/// Deeper containers stay on one line: indenting them would make the output grow with the square of the input.
constexpr std::size_t maximumIndentedDepth = 32;
constexpr std::size_t indentWidth = 2;

struct Value {
    /// With its quotes; empty outside an object.
    std::string_view key;
    /// A whole scalar, or a container's opening bracket.
    std::string_view token;
    /// Positions in the document.
    std::vector<std::size_t> children;

    bool isObject() const { return token == "{"; }
    bool isContainer() const { return isObject() || token == "["; }
    char closingBracket() const { return isObject() ? '}' : ']'; }
};

/// Every value in the order of the source, so the root comes first.
using Document = std::vector<Value>;

class Parser {
public:
    explicit Parser(std::string_view text) : rest_(text) {}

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
            Value& parent = document_[open_.back()];
            parent.children.push_back(document_.size());
            if (parent.isObject()) {
                value.key = takeToken();
                if (!value.key.starts_with('"') || !takePunctuation(':')) return false;
            }
        }
        value.token = takeToken();
        return !document_.emplace_back(std::move(value)).token.empty();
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
        const bool isValid = take('"') ? takeRestOfString() : takeOneOf("{[") || takeLiteral() || takeNumber();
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

    bool takeLiteral() {
        for (const std::string_view literal : {"true", "false", "null"}) {
            if (!rest_.starts_with(literal)) continue;
            rest_.remove_prefix(literal.size());
            return true;
        }
        return false;
    }

    bool takeNumber() {
        take('-');
        if (!take('0') && !takeDigits()) return false;
        if (take('.') && !takeDigits()) return false;
        if (!takeOneOf("eE")) return true;
        takeOneOf("+-");
        return takeDigits();
    }

    bool takeDigits() {
        const std::size_t before = rest_.size();
        while (takeOneOf("0123456789")) {
        }
        return rest_.size() < before;
    }

    bool takePunctuation(char mark) {
        skipSpace();
        return take(mark);
    }

    void skipSpace() {
        while (takeOneOf(" \t\r\n")) {
        }
    }

    bool takeOneOf(std::string_view bytes) {
        return std::ranges::any_of(bytes, [this](char byte) { return take(byte); });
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

std::string unquoted(std::string_view key) {
    if (key.find('\\') != key.npos) {
        const auto decoded = nlohmann::json::parse(key, nullptr, /*allow_exceptions=*/false);
        if (decoded.is_string()) return decoded.get<std::string>();
    }
    // Undecodable (a lone surrogate), so the key sorts by its source. Without the backslash of "\/", which the writer
    // adds, so that it sorts alike once reformatted.
    std::string source;
    bool isEscaped = false;
    for (const char byte : key.substr(1, key.size() - 2)) {
        if (isEscaped && byte == '/') source.pop_back();
        source += byte;
        isEscaped = byte == '\\' && !isEscaped;
    }
    return source;
}

void sortKeys(Document& document) {
    for (Value& value : document) {
        if (!value.isObject() || value.children.size() < 2) continue;
        std::vector<std::pair<std::string, std::size_t>> members;
        members.reserve(value.children.size());
        for (const std::size_t child : value.children) members.emplace_back(unquoted(document[child].key), child);
        std::ranges::sort(members);
        std::ranges::transform(members, value.children.begin(), [](const auto& member) { return member.second; });
    }
}

class Writer {
public:
    Writer(const Document& document, JSONLayout layout) : document_(document), layout_(layout) {}

    std::string write() && {
        begin(document_.front());
        while (!open_.empty()) {
            auto& [container, written] = open_.back();
            if (written == container->children.size()) {
                if (written > 0) breakLine(open_.size() - 1);
                output_ += container->closingBracket();
                open_.pop_back();
            } else {
                if (written > 0) output_ += ',';
                breakLine(open_.size());
                begin(document_[container->children[written++]]);
            }
        }
        return std::move(output_);
    }

private:
    struct Progress {
        const Value* container;
        std::size_t written = 0;
    };

    void begin(const Value& value) {
        if (!value.key.empty()) {
            append(value.key);
            output_ += layout_ == JSONLayout::pretty ? ": " : ":";
        }
        append(value.token);
        if (value.isContainer()) open_.push_back({&value});
    }

    void append(std::string_view token) {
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
    std::vector<Progress> open_;
    std::string output_;
};

}  // namespace

std::optional<std::string> reformatJSON(std::string_view text, JSONLayout layout) {
    auto document = Parser(text).parse();
    if (!document || !isValidUtf8(text)) return std::nullopt;
    sortKeys(*document);
    return Writer(*document, layout).write();
}

}  // namespace vorrel
