#pragma once

#include <map>

#include "VerazAda/model/ClipboardItem.h"

namespace vorrel {

/// The representations of a graphic, by managed file name.
using GraphicFiles = std::map<std::string, Bytes>;

/// A clip with the full-size content that the history keeps on disk: all it takes to undo a deletion.
struct ClipWithFiles {
    Clip item;
    std::optional<Bytes> imageData;
    GraphicFiles graphicFiles;
};

}  // namespace vorrel
