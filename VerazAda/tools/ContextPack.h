#pragma once

#include "VerazAda/tools/ContextPackSnapshot.h"
#include "VerazAda/tools/MoveDirection.h"

namespace vorrel {

enum class ContextPackMutationResult {
    added,
    duplicate,
    entryLimitReached,
    renderedSizeLimitReached,
    instructionLimitReached,
    updated,
    moved,
    removed,
    notFound,
    unchanged,
};

using ContextPackMoveDirection = MoveDirection;

/// An ordered bundle of clips and an instruction, to be handed to an AI tool as one Markdown document.
/// A change that is refused leaves the pack as it was.
class ContextPack {
public:
    static constexpr std::int64_t defaultEntryLimit = 20;
    static constexpr std::int64_t defaultRenderedByteLimit = 512 * KiB;
    static constexpr std::int64_t defaultInstructionByteLimit = 2000;

    ContextPack() = default;
    /// The first two limits are at least 1, the third at least 0.
    ContextPack(std::int64_t entryLimit, std::int64_t renderedByteLimit, std::int64_t instructionByteLimit);

    ContextPackSnapshot snapshot() const { return {entries_, instruction_}; }

    /// Only the clip's id makes a duplicate, not its content.
    ContextPackMutationResult add(Clip item);
    ContextPackMutationResult setInstruction(std::string instruction);
    ContextPackMutationResult move(Uuid id, ContextPackMoveDirection direction);
    /// Puts the entry at `index` of the new order.
    ContextPackMutationResult moveEntry(Uuid id, std::int64_t index);
    ContextPackMutationResult remove(Uuid id);
    /// Drops the instruction too.
    void clear();

private:
    bool fits(std::span<const ContextPackEntry> entries, std::string_view instruction) const;

    std::vector<ContextPackEntry> entries_;
    std::string instruction_;
    std::int64_t entryLimit_ = defaultEntryLimit;
    std::int64_t renderedByteLimit_ = defaultRenderedByteLimit;
    std::int64_t instructionByteLimit_ = defaultInstructionByteLimit;
};

}  // namespace vorrel
