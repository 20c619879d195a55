#pragma once

#include <memory>

namespace vorrel {

template <auto release>
struct Releaser {
    void operator()(auto* resource) const { release(resource); }
};

/// Owns what a C library allocated: `Handle<sqlite3_stmt, sqlite3_finalize>`.
template <typename Resource, auto release>
using Handle = std::unique_ptr<Resource, Releaser<release>>;

}  // namespace vorrel
