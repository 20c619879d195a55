#pragma once

#include <string>

#include "VerazAda/tools/SafePasteReview.h"
#include "base/Uuid.h"

namespace vorrel {

/// A redacted text that waits for the user's consent before it is pasted.
struct SafePasteReviewPresentation {
    /// New for every review, so that a view can tell one from the next.
    Uuid id;
    /// What was redacted: "Selected clip" or "Context Pack".
    std::string title;
    SafePasteReview review;
};

}  // namespace vorrel
