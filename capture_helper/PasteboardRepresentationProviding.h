#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Bytes.h"

namespace vorrel {

/// The pasteboard as the helper's processor sees it.
class PasteboardRepresentationProviding {
public:
    virtual ~PasteboardRepresentationProviding() = default;

    /// Differs after every change of the contents.
    virtual std::int64_t changeCount() = 0;
    virtual std::vector<std::string> types() = 0;

    /// May stop reading once it has more than `limit` bytes.
    virtual std::optional<Bytes> data(std::string_view type, std::size_t limit) = 0;
};

}  // namespace vorrel
