#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorrel {

enum class JSONLayout { compact, pretty };

/// Lays out one JSON value anew, with the keys of every object sorted and the slashes in strings escaped; nothing if
/// `text` is not JSON. No data changes: numbers and escapes stay as written, and a repeated key keeps all its values.
/// Nesting may have any depth; a text of 4 GiB or more is not laid out.
std::optional<std::string> reformatJSON(std::string_view text, JSONLayout layout);

}  // namespace vorrel
