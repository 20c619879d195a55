#pragma once

#include <algorithm>
#include <functional>
#include <optional>

// Operations on small lists and tables. Each lookup takes an optional projection, as the standard range algorithms do.
namespace vorrel {

/// The position of the first element equal to `value`.
template <typename Range, typename Value, typename Projection = std::identity>
constexpr std::optional<std::size_t> indexOf(const Range& range, const Value& value, Projection projection = {}) {
    std::size_t index = 0;
    for (const auto& element : range) {
        if (std::invoke(projection, element) == value) return index;
        ++index;
    }
    return std::nullopt;
}

/// The first element equal to `value`, or null.
template <typename Range, typename Value, typename Projection = std::identity>
constexpr auto* findIn(Range& range, const Value& value, Projection projection = {}) {
    const auto index = indexOf(range, value, projection);
    return index ? &range[*index] : nullptr;
}

template <typename Range, typename Value, typename Projection = std::identity>
constexpr bool contains(const Range& range, const Value& value, Projection projection = {}) {
    return indexOf(range, value, projection).has_value();
}

/// Makes the element at `from` the one at `to`; those in between shift by one.
template <typename Range>
constexpr void moveElement(Range& range, std::size_t from, std::size_t to) {
    for (; from < to; ++from) std::swap(range[from], range[from + 1]);
    for (; from > to; --from) std::swap(range[from], range[from - 1]);
}

}  // namespace vorrel
