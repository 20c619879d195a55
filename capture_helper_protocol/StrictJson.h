#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "capture_helper_protocol/CaptureHelperProtocol.h"

/// JSON for the protocol's own use, with no conversions between types. Whatever doesn't fit throws `malformedDocument`.
namespace vorrel::StrictJson {

using Json = nlohmann::ordered_json;

void requireWellFormed(bool condition);

/// An object whose "version" is the supported one. That is tested first, as another version may have other keys.
Json parseVersioned(ByteView document);
Bytes serialize(const Json& value);

/// Throws `unexpectedField` with the smallest key that is not allowed.
void rejectUnexpectedKeys(const Json& object, std::initializer_list<std::string_view> allowed);

const Json& field(const Json& object, const char* key);
std::int64_t integer(const Json& value);
std::string text(const Json& value);

/// A null counts as absent.
template <typename Value>
std::optional<Value> optionalField(const Json& object, const char* key, Value (*decode)(const Json&)) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    return decode(*found);
}

template <typename Value>
std::vector<Value> list(const Json& array, Value (*decode)(const Json&)) {
    requireWellFormed(array.is_array());
    std::vector<Value> values;
    for (const Json& element : array) values.push_back(decode(element));
    return values;
}

}  // namespace vorrel::StrictJson
