#pragma once

#include <span>

#include "VerazAda/model/ClipboardItem.h"

namespace vorrel {

/// A clip as it was when it joined the pack. The clip's id is the entry's.
struct ContextPackEntry {
    Clip item;

    Uuid id() const { return item->id; }
    bool operator==(const ContextPackEntry& other) const { return *item == *other.item; }
};

/// The Markdown document for these entries. It describes images and graphics, and names files without reading them.
std::string renderContextPackMarkdown(std::span<const ContextPackEntry> entries, std::string_view instruction);

/// A Context Pack at one moment, rendered and measured.
struct ContextPackSnapshot {
    ContextPackSnapshot() : ContextPackSnapshot({}, {}) {}
    ContextPackSnapshot(std::vector<ContextPackEntry> packEntries, std::string packInstruction);

    std::vector<ContextPackEntry> entries;
    /// As typed, not trimmed.
    std::string instruction;
    std::string markdown;
    std::int64_t renderedByteCount;
    /// One token for every four characters.
    std::int64_t approximateTokenCount;

    std::size_t count() const { return entries.size(); }
    bool isEmpty() const { return entries.empty(); }

    bool operator==(const ContextPackSnapshot&) const = default;
};

}  // namespace vorrel
