#include "Vorrel/launcher/model/LauncherOperations.h"

#include <QCoreApplication>

#include "VerazAda/history/ClipboardHistory.h"
#include "VerazAda/tools/SafePasteRedactor.h"
#include "Vorrel/services/PasteService.h"

namespace vorrel {

void defaultSafePasteRedaction(std::string text, Reply<SafePasteRedactionResult> reply) {
    static SerialQueue queue("safe-paste");
    hop(
        queue, qApp, [text = std::move(text)] { return SafePasteRedactor().redact(text); }, std::move(reply));
}

void LauncherOperations::useHistory(ClipboardHistory& history, SerialQueue& queue) {
    const auto ask = [&queue](auto work, auto reply) { hop(queue, qApp, std::move(work), std::move(reply)); };

    search = [&history, ask](const SearchQuery& query, int limit, Reply<Clips> reply) {
        ask([&history, query, limit] { return history.search(query, limit); }, std::move(reply));
    };
    togglePin = [&](const Clip& clip) { queue.post([&history, clip] { history.toggleKeeper(clip->id); }); };
    deleteClip = [&](const Clip& clip) {
        const auto removed = std::make_shared<std::optional<ClipWithFiles>>();
        queue.post([&history, clip, removed] { *removed = history.remove(clip->id); });
        return [&history, &queue, removed] {
            queue.post([&history, removed] {
                if (*removed) history.insertByDate(**removed);
            });
        };
    };
    fetchImageData = [&history, ask](const Clip& clip, Reply<std::optional<Bytes>> reply) {
        ask([&history, clip] { return history.imageData(*clip); }, std::move(reply));
    };
    updateKeeper = [&history, ask](Uuid id, const std::optional<std::string>& name,
                                   const std::optional<std::string>& text, Reply<bool> reply) {
        ask([&history, id, name, text] { return history.updateKeeper(id, name, text); }, std::move(reply));
    };
    reorderKeepers = [&history, ask](const std::vector<Uuid>& order, Reply<bool> reply) {
        ask([&history, order] { return history.reorderKeepers(order); }, std::move(reply));
    };
}

void LauncherOperations::usePasteService(PasteService& service) {
    using Answer = Reply<PasteResult>;
    paste = [&](const Clip& clip, const Answer& reply) { service.paste(clip, {}, true, reply); };
    pastePlainText = [&](const Clip& clip, const Answer& reply) { service.paste(clip, {}, false, reply); };
    pasteTransformed = [&](const Clip& clip, ClipTransform transform, const Answer& reply) {
        service.paste(clip, transform, false, reply);
    };
    copy = std::bind_front(&PasteService::copy, &service);
    pasteReviewedText = std::bind_front(&PasteService::pasteReviewedText, &service);
    copyReviewedText = std::bind_front(&PasteService::copyReviewedText, &service);
}

}  // namespace vorrel
