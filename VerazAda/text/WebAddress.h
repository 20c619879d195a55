#pragma once

#include <optional>
#include <string_view>

namespace vorrel::text {

/// An http or https address, cut into views of the text it came from. Nothing is decoded or normalised.
struct WebAddress {
    /// Everything before the query or the fragment.
    std::string_view resource;
    std::string_view host;
    /// Without the leading '?' and '#'.
    std::optional<std::string_view> query;
    std::optional<std::string_view> fragment;

    /// Nothing unless all of `text` is one address, with a host and without white space.
    static std::optional<WebAddress> parse(std::string_view text);
};

}  // namespace vorrel::text
