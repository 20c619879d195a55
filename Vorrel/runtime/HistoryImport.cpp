#include "Vorrel/runtime/HistoryImport.h"

#include "Vorrel/capture/PasteboardRawImage.h"
#include "platform/system/Places.h"

namespace vorrel {

HistoryImport::HistoryImport(HistoryStorage& storage, CaptureAdmissionPolicy policy)
    : importer_(storage.history(), storage.queue(), std::move(policy), [](Bytes data, std::string extension) {
          return PasteboardRawImage{std::move(data), std::move(extension)}.makeImagePayload();
      }) {}

void HistoryImport::importDatabase(const Path& file, Reply<MaccyImportOutcome> reply) {
    const auto work = [&importer = importer_, file, stop = stop_.get_token()]() -> MaccyImportOutcome {
        try {
            return importer.importDatabase(file, stop);
        } catch (const Error<MaccyImportError>& error) {
            return error.code();
        } catch (const std::exception&) {
            return MaccyImportError::readFailed;
        }
    };
    hop(queue_, this, work, std::move(reply));
}

std::optional<Path> HistoryImport::suggestedDatabase() {
    for (const char* container : {"Library/Containers/org.p0deje.Maccy/Data", ""}) {
        const Path file = places::home() / container / "Library/Application Support/Maccy/Storage.sqlite";
        if (std::error_code ignored; exists(file, ignored)) return file;
    }
    return std::nullopt;
}

}  // namespace vorrel
