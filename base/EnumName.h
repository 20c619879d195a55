#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace vorrel {
namespace detail {

template <auto value>
constexpr std::string_view enumeratorName() {
    // Ends in "value = vorrel::Type::name", followed by ';' or ']'.
    std::string_view signature = __PRETTY_FUNCTION__;
    signature.remove_prefix(signature.find("value = "));
    signature = signature.substr(0, signature.find_first_of(";]"));
    return signature.substr(signature.rfind(':') + 1);
}

}  // namespace detail

/// The name of a case, for logs and error messages, of a scoped enumeration that counts up from 0.
/// Names that are stored or sent belong in a table of their own, where renaming a case can't change them.
template <typename Enum>
std::string_view enumName(Enum value) {
    static constexpr auto names = []<std::size_t... index>(std::index_sequence<index...>) {
        return std::array{detail::enumeratorName<static_cast<Enum>(index)>()...};
    }
    (std::make_index_sequence<32>{});
    const auto position = static_cast<std::size_t>(value);
    return position < names.size() ? names[position] : "unknown";
}

}  // namespace vorrel
