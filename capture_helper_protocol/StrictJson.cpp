#include "capture_helper_protocol/StrictJson.h"

#include <set>
#include <utility>

#include "base/Ranges.h"

namespace vorrel::StrictJson {

void requireWellFormed(bool condition) {
    if (!condition) throw Error(CaptureHelperProtocolError::malformedDocument);
}

Json parseVersioned(ByteView document) {
    // The library copies values recursively, so endless nesting would overflow the stack.
    const auto limitDepth = [](int depth, Json::parse_event_t, const Json&) {
        requireWellFormed(depth <= 16);
        return true;
    };
    Json object = Json::parse(document, limitDepth, /*allow_exceptions=*/false);
    CaptureHelperProtocol::requireSupportedVersion(integer(field(object, "version")));
    return object;
}

Bytes serialize(const Json& value) {
    // A clipboard owner names its own types, in any encoding. One that is altered here was unknown anyway.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void rejectUnexpectedKeys(const Json& object, std::initializer_list<std::string_view> allowed) {
    requireWellFormed(object.is_object());
    std::set<std::string> unexpected;
    for (const auto& item : object.items()) {
        if (!contains(allowed, item.key())) unexpected.insert(item.key());
    }
    if (!unexpected.empty()) throw Error(CaptureHelperProtocolError::unexpectedField, *unexpected.begin());
}

const Json& field(const Json& object, const char* key) {
    requireWellFormed(object.contains(key));
    return object[key];
}

std::int64_t integer(const Json& value) {
    requireWellFormed(value.is_number_unsigned() ? std::in_range<std::int64_t>(value.get<std::uint64_t>())
                                                 : value.is_number_integer());
    return value.get<std::int64_t>();
}

std::string text(const Json& value) {
    requireWellFormed(value.is_string());
    return value.get<std::string>();
}

}  // namespace vorrel::StrictJson
