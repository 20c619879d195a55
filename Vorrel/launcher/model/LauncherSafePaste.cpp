#include "Vorrel/launcher/model/LauncherViewModel.h"

namespace vorrel {

void LauncherViewModel::safePasteSelection() {
    const Clip clip = selectedItem();
    if (!clip || !isTextKind(clip->kind)) return;
    runSafePaste(clip->plainText, "Selected clip", [this, id = clip->id] { return selectedItemID() == id; });
}

void LauncherViewModel::safePasteContextPack() {
    const ContextPackSnapshot& pack = contextPackSnapshot();
    if (pack.isEmpty()) return;
    runSafePaste(pack.markdown, "Context Pack", [this, pack] { return contextPackSnapshot() == pack; });
}

void LauncherViewModel::runSafePaste(std::string text, std::string title, std::function<bool()> isSourceCurrent) {
    const auto finish = [this, generation = ++safePasteGeneration_, title = std::move(title),
                         isSourceCurrent = std::move(isSourceCurrent)](SafePasteRedactionResult result) {
        if (generation == safePasteGeneration_ && isSourceCurrent()) handleRedaction(title, std::move(result));
    };
    operations_.safePasteRedaction(std::move(text), guarded(finish));
}

void LauncherViewModel::handleRedaction(std::string title, SafePasteRedactionResult result) {
    auto* review = std::get_if<SafePasteReview>(&result);
    if (review && review->hasFindings()) {
        const std::size_t count = review->findings.size();
        safePasteReview_ = SafePasteReviewPresentation{Uuid::random(), std::move(title), std::move(*review)};
        emit changed();
        operations_.announce("Safe Paste found " + std::to_string(count) +
                             (count == 1 ? " sensitive value" : " sensitive values") + ". Review required.");
    } else if (review) {
        // Else a listener could not tell that the check ran.
        operations_.announce("Nothing sensitive found.");
        pasteReviewedText(std::move(review->redactedText));
    } else if (std::get<SafePasteRefusal>(result) == SafePasteRefusal::inputTooLarge) {
        operations_.announce("Safe Paste input is too large");
        setNotice(LauncherNotice::Kind::safePasteTooLarge);
    } else {
        setNotice(LauncherNotice::Kind::safePasteScanFailed);
    }
}

void LauncherViewModel::pasteReviewedSafePaste() {
    if (!safePasteReview_) return;
    std::string text = safePasteReview_->review.redactedText;
    dismissSheet();
    pasteReviewedText(std::move(text));
}

}  // namespace vorrel
