#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrel {

/// An element of a program, as the accessibility bus gives it. Two are the same element if their paths are.
struct BusElement {
    std::string path;
    std::string name;
    std::string role;
    bool isFocused = false;
    bool isSelected = false;
    bool isChecked = false;
};

/// The bus reader sends each element as one line of tab-separated fields; a tab, line break or backslash in a field
/// is escaped with a backslash.
namespace bus_line {

inline void appendField(std::string& line, std::string_view field) {
    if (!line.empty()) line += '\t';
    for (const char c : field) {
        if (c == '\\')
            line += "\\\\";
        else if (c == '\t')
            line += "\\t";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
}

inline std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> fields(1);
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\t') {
            fields.emplace_back();
        } else if (line[at] == '\\' && at + 1 < line.size()) {
            const char escaped = line[++at];
            fields.back() += escaped == 't' ? '\t' : escaped == 'n' ? '\n' : escaped;
        } else {
            fields.back() += line[at];
        }
    }
    return fields;
}

inline std::string lineOf(const BusElement& element) {
    std::string line = "element";
    for (const std::string_view field :
         {std::string_view(element.path), std::string_view(element.name), std::string_view(element.role)})
        appendField(line, field);
    appendField(line, std::string{element.isFocused ? '1' : '0', element.isSelected ? '1' : '0',
                                  element.isChecked ? '1' : '0'});
    return line;
}

/// Nothing unless `line` came from lineOf.
inline std::optional<BusElement> elementOf(std::string_view line) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() != 5 || fields[0] != "element" || fields[4].size() != 3) return std::nullopt;
    return BusElement{.path = fields[1],
                      .name = fields[2],
                      .role = fields[3],
                      .isFocused = fields[4][0] == '1',
                      .isSelected = fields[4][1] == '1',
                      .isChecked = fields[4][2] == '1'};
}

}  // namespace bus_line
}  // namespace vorrel
