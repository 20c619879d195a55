#include <bit>

#include "VerazAda/admission/CaptureAdmissionPolicy.h"
#include "base/Encoding.h"
#include "bench/support/Budget.h"
#include "bench/support/HostileTexts.h"

namespace vorrel {
namespace {

/// Both phases, as for a copy.
void admit(benchmark::State& state, const std::string& text, const std::optional<ClipboardRichTextDetails>& richText) {
    const CaptureAdmissionPolicy& policy = CaptureAdmissionPolicy::standard();
    const CaptureMetadata metadata{{"public.utf8-plain-text"}, "org.example.Editor"};
    for (auto _ : state) {
        const auto approval = std::get<ApprovedCaptureMetadata>(policy.approveMetadata(metadata));
        const CaptureAdmission admission = policy.admitText(text, richText, {metadata, approval});
        if (!std::holds_alternative<AdmittedTextCapture>(admission)) return state.SkipWithError("refused");
    }
}

void admitShortText(benchmark::State& state) {
    // 200 bytes of prose with every clue in it, so that each pattern runs.
    const HostileText& prose = hostileTexts[0];
    std::string text = prose.build(200);
    while (text.size() < 200) text.insert(0, prose.piece.substr(0, 200 - text.size()));
    admit(state, text, {});
    setBudget(state, 0.2);
}
BENCHMARK(admitShortText);

void admitLargestText(benchmark::State& state, const std::string& text) {
    admit(state, text, {});
    setBudget(state, 100);
}

void admitLargestRTF(benchmark::State& state, const std::string& text) {
    admit(state, "a", ClipboardRichTextDetails{.rtf = "{" + text});
    setBudget(state, 100);
}

void admitLargestHTML(benchmark::State& state, const std::string& text) {
    admit(state, "a", ClipboardRichTextDetails{.html = "<p>" + text});
    setBudget(state, 100);
}

/// As a browser may offer it: UTF-16 in the machine's order, with no byte-order mark, which is scanned in each order.
void admitLargestUTF16HTML(benchmark::State& state, const std::string& text) {
    static_assert(std::endian::native == std::endian::little);
    const std::u16string units = toUtf16("<p>" + text);
    admit(state, "a",
          ClipboardRichTextDetails{.html = std::string(reinterpret_cast<const char*>(units.data()), 2 * units.size())});
    setBudget(state, 100);
}

[[maybe_unused]] const bool registered =
    registerForEach("admitText", hostileTexts, 256 * KiB, admitLargestText) &&
    registerForEach("admitRTF", hostileTexts, 256 * KiB - 1, admitLargestRTF) &&
    registerForEach("admitHTML", hostileTexts, 256 * KiB - 3, admitLargestHTML) &&
    registerForEach("admitUTF16HTML", hostileTexts, 128 * KiB - 3, admitLargestUTF16HTML);

}  // namespace
}  // namespace vorrel
