#include "tests/support/capture/CaptureRig.h"

#include "tests/support/Waiting.h"

namespace vorrel {
namespace {

void awaitCompletion(PasteboardMonitor& monitor, void (PasteboardMonitor::*operation)(Task)) {
    std::packaged_task<void()> completion([] {});
    const auto completed = completion.get_future();
    (monitor.*operation)(std::move(completion));
    completed.wait();
}

}  // namespace

CaptureRig::CaptureRig() {
    restoreHelper();
    rebuildPipeline();
}

void CaptureRig::restoreHelper() const {
    remove(helper());
    create_symlink(VORREL_HELPER_PROGRAM, helper());
}

void CaptureRig::rebuildPipeline() {
    const auto committed = [this](const Clip&) {
        lastCommit = std::chrono::steady_clock::now();
        ++commits;
    };
    pipeline.emplace(pasteboard, workspace, ownWrites, history, historyQueue,
                     CaptureAdmissionPolicy(CaptureAdmissionPolicy::defaultMaximumTextBytes, exclusions),
                     CaptureObservers{[this](CaptureNotice) { ++notices; }, committed}, helper());
}

void CaptureRig::start() {
    awaitCompletion(pipeline->monitor(), &PasteboardMonitor::start);
}

void CaptureRig::stop() {
    awaitCompletion(pipeline->monitor(), &PasteboardMonitor::stop);
}

Clip CaptureRig::captured(const std::function<void()>& copy) {
    const int before = commits;
    copy();
    waitOrThrow("a clip", [&] { return commits > before; });
    return ask([](SQLiteClipboardStore& database) { return database.load(1).at(0); });
}

bool CaptureRig::ignores(CaptureIgnoreReason reason, const std::function<void()>& copy) {
    const std::int64_t before = pipeline->coordinator().ignoredCount(reason);
    copy();
    return waitUntil([&] { return pipeline->coordinator().ignoredCount(reason) > before; });
}

std::vector<std::string> CaptureRig::storedTexts() {
    std::vector<std::string> texts;
    for (const Clip& clip : ask([](SQLiteClipboardStore& database) { return database.load(200); })) {
        texts.push_back(clip->plainText);
    }
    return texts;
}

}  // namespace vorrel
