#include "Vorrel/launcher/model/LauncherOperations.h"

#include <QCoreApplication>

#include "VerazAda/history/ClipboardHistory.h"
#include "VerazAda/tools/SafePasteRedactor.h"

namespace vorrel {

void defaultSafePasteRedaction(std::string text, Reply<SafePasteRedactionResult> reply) {
    static SerialQueue queue("safe-paste");
    hop(
        queue, qApp, [text = std::move(text)] { return SafePasteRedactor().redact(text); }, std::move(reply));
}

LauncherOperations LauncherOperations::onHistory(ClipboardHistory& history, SerialQueue& queue) {
    const auto ask = [&queue](auto work, auto reply) { hop(queue, qApp, std::move(work), std::move(reply)); };

    LauncherOperations operations;
    operations.search = [&history, ask](const SearchQuery& query, int limit, Reply<Clips> reply) {
        ask([&history, query, limit] { return history.search(query, limit); }, std::move(reply));
    };
    operations.togglePin = [&](const Clip& clip) { queue.post([&history, clip] { history.toggleKeeper(clip->id); }); };
    operations.deleteClip = [&](const Clip& clip) {
        const auto removed = std::make_shared<std::optional<ClipWithFiles>>();
        queue.post([&history, clip, removed] { *removed = history.remove(clip->id); });
        return [&history, &queue, removed] {
            queue.post([&history, removed] {
                if (*removed) history.insertByDate(**removed);
            });
        };
    };
    operations.fetchImageData = [&history, ask](const Clip& clip, Reply<std::optional<Bytes>> reply) {
        ask([&history, clip] { return history.imageData(*clip); }, std::move(reply));
    };
    operations.updateKeeper = [&history, ask](Uuid id, const auto& name, const auto& text, Reply<bool> reply) {
        ask([&history, id, name, text] { return history.updateKeeper(id, name, text); }, std::move(reply));
    };
    operations.reorderKeepers = [&history, ask](const std::vector<Uuid>& order, Reply<bool> reply) {
        ask([&history, order] { return history.reorderKeepers(order); }, std::move(reply));
    };
    return operations;
}

}  // namespace vorrel
