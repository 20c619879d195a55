#pragma once

#include <functional>

#include "VerazAda/model/ClipboardItem.h"
#include "VerazAda/model/SearchQuery.h"
#include "VerazAda/tools/ClipTransform.h"
#include "VerazAda/tools/SafePasteReview.h"
#include "Vorrel/services/PasteResult.h"
#include "Vorrel/support/Hop.h"
#include "Vorrel/ui/Accessibility.h"

namespace vorrel {

class ClipboardHistory;
class PasteService;

/// Redacts on a thread of its own.
void defaultSafePasteRedaction(std::string text, Reply<SafePasteRedactionResult> reply);

/// All that the launcher asks of the rest of the application. Each is called on the main thread and returns at once.
/// Operations on the history must take effect in the order they were called. Those left at their defaults do nothing,
/// and answer as if they had failed.
struct LauncherOperations {
    template <typename... Arguments>
    using Operation = std::function<void(Arguments...)>;
    using Restore = Operation<>;

    static constexpr auto ignoring = [](const auto&...) {};
    /// An operation that gives `result` to its last argument.
    static constexpr auto answering = [](auto result) {
        return
            [result](const auto&... arguments) { std::get<sizeof...(arguments) - 1>(std::tie(arguments...))(result); };
    };

    /// Sets the operations from `search` to `reorderKeepers` to those of a history that is confined to `queue`.
    void useHistory(ClipboardHistory& history, SerialQueue& queue);
    /// Sets the six that write the clipboard. As above, the argument must outlive the operations.
    void usePasteService(PasteService& service);

    /// The matches in the whole history, up to a limit and in the order to show. Without it the launcher only filters
    /// the clips it opened with.
    Operation<SearchQuery, int, Reply<Clips>> search;
    Operation<Clip> togglePin = ignoring;
    /// Gives the means to put the clip back as it was, files included.
    std::function<Restore(Clip)> deleteClip = [](const Clip&) { return ignoring; };
    Operation<Clip, Reply<std::optional<Bytes>>> fetchImageData = answering(std::nullopt);
    /// Takes the name, then the text. Both this and the next answer whether the change is stored.
    Operation<Uuid, std::optional<std::string>, std::optional<std::string>, Reply<bool>> updateKeeper =
        answering(false);
    Operation<std::vector<Uuid>, Reply<bool>> reorderKeepers = answering(false);

    // These six only write the clipboard; the keystroke is the panel's business.
    Operation<Clip, Reply<PasteResult>> paste = answering(PasteResult::copyFailed);
    Operation<Clip, Reply<PasteResult>> pastePlainText = answering(PasteResult::copyFailed);
    Operation<Clip, ClipTransform, Reply<PasteResult>> pasteTransformed = answering(PasteResult::copyFailed);
    Operation<Clip, Reply<PasteResult>> copy = answering(PasteResult::copyFailed);
    Operation<std::string, Reply<PasteResult>> pasteReviewedText = answering(PasteResult::copyFailed);
    Operation<std::string, Reply<PasteResult>> copyReviewedText = answering(PasteResult::copyFailed);

    /// Frames an image, and answers whether the result is on the clipboard.
    Operation<Bytes, Reply<bool>> plateImageData = answering(false);

    Operation<> pasteNextFromStack = ignoring;
    Operation<> copyCurrentStackItem = ignoring;
    std::function<std::string()> pasteNextShortcutDescription = [] { return ""; };

    std::function<bool()> isAccessibilityTrusted = [] { return true; };
    Operation<> requestAccessibility = ignoring;

    // The defaults of these three are the real thing.
    Operation<std::string, Reply<SafePasteRedactionResult>> safePasteRedaction = defaultSafePasteRedaction;
    Operation<std::string> announce = ui::announce;
    std::function<Date()> now = WallClock::now;
};

}  // namespace vorrel
