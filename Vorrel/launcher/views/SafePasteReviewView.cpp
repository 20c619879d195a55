#include "Vorrel/launcher/views/SafePasteReviewView.h"

#include "VerazAda/tools/SafePasteRedactor.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"
#include "Vorrel/ui/TextAreas.h"

namespace vorrel {
namespace {

struct Chip {
    const char* label;
    ui::Symbol symbol;
};

Chip chipFor(SafePasteCategory category) {
    switch (category) {
    case SafePasteCategory::structuredCredential: return {"Credentials", "lock.shield"};
    case SafePasteCategory::privateKey: return {"Private keys", "key"};
    case SafePasteCategory::credentialURL: return {"URL credentials", "link"};
    case SafePasteCategory::authorizationHeader: return {"Auth headers", "network.badge.shield.half.filled"};
    case SafePasteCategory::sensitiveAssignment: return {"Assignments", "lock.shield"};
    case SafePasteCategory::homePath: break;
    }
    return {"Home paths", "folder"};
}

ui::Label* note(const QString& text, ui::TextStyle style = ui::caption) {
    return new ui::Label(text, style, Ink::secondary);
}

QLayout* header(std::size_t findings) {
    const QString summary =
        findings == 1 ? QString("1 sensitive value was") : QString("%1 sensitive values were").arg(findings);
    return ui::row(12,
                   {new ui::SymbolView("checkmark.shield.fill", 26, Ink::success),
                    ui::filling(ui::column(
                        3, {new ui::Label("Review Safe Paste", ui::title3.semibold()),
                            note(summary + " replaced locally. Review before pasting.", ui::callout)->wrapped()}))});
}

QLayout* categoryChips(const SafePasteReview& review) {
    // All six don't fit on one line of the sheet.
    const auto counts = review.categoryCounts();
    const std::size_t perLine = counts.size() > 4 ? 3 : 4;
    QBoxLayout* lines = ui::column(6, {});
    std::vector<ui::LayoutItem> line;
    for (const auto& [category, count] : counts) {
        const Chip chip = chipFor(category);
        line.emplace_back(ui::chip(chip.symbol, QString("%1 %2").arg(chip.label).arg(count)));
        if (line.size() < perLine && category != counts.rbegin()->first) continue;
        line.emplace_back(ui::Spacer{});
        lines->addLayout(ui::row(6, std::exchange(line, {})));
    }
    return lines;
}

QLayout* output(std::string_view text) {
    auto* viewer = ui::described(new ui::TextViewer(text, ui::callout.monospaced(), 10), "Redacted Safe Paste output",
                                 {}, "safePaste.review.output");
    auto* box = new ui::Card(ui::row(0, {viewer}, ui::padding(2, 2)), 7, Tint(Ink::field).opacity(0.62F), Ink::outline);
    box->framing(viewer);
    return ui::column(6, {note("Redacted output", ui::caption.semibold()), ui::filling(box)});
}

QLayout* help() {
    return ui::row(6, {ui::aligned(Qt::AlignTop, new ui::SymbolView("info.circle", ui::caption.size)),
                       ui::filling(note(toQString(SafePasteRedactor::helpText))->wrapped())});
}

}  // namespace

SafePasteReviewView::SafePasteReviewView(const SafePasteReviewPresentation& presentation,
                                         std::function<void()> onCancel, std::function<void()> onConfirm,
                                         QWidget* parent)
    : Sheet(parent, std::move(onCancel)), onConfirm_(std::move(onConfirm)) {
    setWindowTitle("Review Safe Paste");
    ui::described(this, "Safe Paste review for " + toQString(presentation.title), {}, "safePaste.review");
    auto* paste = new ui::Button("Paste Redacted", onConfirm_, ui::Button::Look::prominent);
    paste->setObjectName("safePaste.review.confirm");
    // On a small screen the sheet is narrower than it would be, and its note wraps rather than lose words.
    ui::Label* uploadNote = note("Nothing is uploaded. Your saved clip remains unchanged.")->wrapped();
    uploadNote->setContentsMargins(0, 0, 4, 0);
    auto* answers = ui::row(8, {ui::filling(uploadNote), new ui::Button("Cancel", [this] { cancel(); }), paste});

    const SafePasteReview& review = presentation.review;
    setLayout(ui::column(14,
                         {header(review.findings.size()), categoryChips(review),
                          ui::filling(output(review.redactedText)), help(), answers},
                         ui::padding(18, 18)));
}

}  // namespace vorrel
