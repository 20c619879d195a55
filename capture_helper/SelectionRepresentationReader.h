#pragma once

#include "capture_helper/PasteboardRepresentationProviding.h"
#include "platform/x11/PasteboardReader.h"

namespace vorrel {

/// The real clipboard. It has no change count of its own, so this takes the application's for granted until it sees a
/// change. One that came before the helper started is caught by the application, which checks again afterwards.
class SelectionRepresentationReader final : public PasteboardRepresentationProviding {
public:
    /// Throws Error<DisplayError>.
    explicit SelectionRepresentationReader(std::int64_t generation) : generation_(generation) {}

    std::int64_t changeCount() override {
        // The application never asks for a marked copy, so a marker too means that this is a later one.
        return reader_.isMarked() || reader_.hasChanged() ? ~generation_ : generation_;
    }

    std::vector<std::string> types() override { return reader_.types(); }
    std::optional<Bytes> data(std::string_view type, std::size_t limit) override { return reader_.data(type, limit); }

private:
    std::int64_t generation_;
    PasteboardReader reader_;
};

}  // namespace vorrel
