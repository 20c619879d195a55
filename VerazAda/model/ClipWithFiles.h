#pragma once

#include "VerazAda/model/ClipboardItem.h"
#include "VerazAda/model/StagedRichObjectPayload.h"

namespace vorrel {

/// A clip with the full-size content that the history keeps on disk: all it takes to undo a deletion.
struct ClipWithFiles {
    Clip item;
    std::optional<Bytes> imageData;
    ManagedFileContents graphicFiles;
};

}  // namespace vorrel
