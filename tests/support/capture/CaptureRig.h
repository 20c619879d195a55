#pragma once

#include <atomic>

#include "VerazAda/store/SQLiteClipboardStore.h"
#include "Vorrel/capture/CapturePipeline.h"
#include "tests/support/desktop/ClipboardOwner.h"

namespace vorrel {

/// The application's own capture pipeline over a real database, on a desktop on which `owner` is in front.
class CaptureRig {
public:
    /// The pipeline's helper is a link to the real one at first; a test may put anything in its place.
    CaptureRig();

    Path helper() const { return desktop.home() / "helper"; }
    void restoreHelper() const;
    /// Builds the pipeline anew, as the next run of the application would.
    void rebuildPipeline();

    /// Both wait until they have taken effect.
    void start();
    void stop();

    /// Runs `copy` and waits until the pipeline has kept something. Gives the clip as the database has it.
    Clip captured(const std::function<void()>& copy);
    /// Runs `copy` and waits until the pipeline has ignored something for this reason.
    [[nodiscard]] bool ignores(CaptureIgnoreReason reason, const std::function<void()>& copy);

    /// Asks the database, on its queue.
    template <typename Question>
    auto ask(Question question) {
        return historyQueue.await([&] { return question(*store); });
    }
    /// The texts in the database, newest first.
    std::vector<std::string> storedTexts();
    bool isStagingEmpty() const { return is_empty(CaptureStagingDirectory::defaultRoot()); }

    Desktop desktop{{.tray = false}};
    ClipboardOwner owner{desktop};
    Pasteboard pasteboard;
    Workspace workspace;
    PasteboardWriteRegistry ownWrites;
    const std::shared_ptr<ExcludedApplicationList> exclusions = std::make_shared<ExcludedApplicationList>();
    const std::shared_ptr<SQLiteClipboardStore> store =
        std::make_shared<SQLiteClipboardStore>(SQLiteClipboardStore::defaultDatabaseURL());
    ClipboardHistory history{200, std::nullopt, store};
    SerialQueue historyQueue{"history"};
    std::atomic<int> notices = 0;
    std::atomic<int> commits = 0;
    std::atomic<std::chrono::steady_clock::time_point> lastCommit;
    std::optional<CapturePipeline> pipeline;
};

}  // namespace vorrel
