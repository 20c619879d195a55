#include "VerazAda/tools/ContextPack.h"

#include "base/Ranges.h"

namespace vorrel {

using enum ContextPackMutationResult;

ContextPack::ContextPack(std::int64_t entryLimit, std::int64_t renderedByteLimit, std::int64_t instructionByteLimit)
    : entryLimit_(std::max<std::int64_t>(entryLimit, 1)),
      renderedByteLimit_(std::max<std::int64_t>(renderedByteLimit, 1)),
      instructionByteLimit_(std::max<std::int64_t>(instructionByteLimit, 0)) {}

ContextPackMutationResult ContextPack::add(Clip item) {
    if (contains(entries_, item->id, &ContextPackEntry::id)) return duplicate;
    if (std::ssize(entries_) >= entryLimit_) return entryLimitReached;
    auto extended = entries_;
    extended.push_back({std::move(item)});
    if (!fits(extended, instruction_)) return renderedSizeLimitReached;
    entries_ = std::move(extended);
    return added;
}

ContextPackMutationResult ContextPack::setInstruction(std::string instruction) {
    if (std::ssize(instruction) > instructionByteLimit_) return instructionLimitReached;
    if (!fits(entries_, instruction)) return renderedSizeLimitReached;
    if (instruction == instruction_) return unchanged;
    instruction_ = std::move(instruction);
    return updated;
}

ContextPackMutationResult ContextPack::move(Uuid id, ContextPackMoveDirection direction) {
    const auto from = indexOf(entries_, id, &ContextPackEntry::id);
    if (!from) return notFound;
    const std::int64_t neighbour = std::int64_t(*from) + (direction == ContextPackMoveDirection::up ? -1 : 1);
    return moveEntry(id, std::clamp<std::int64_t>(neighbour, 0, std::ssize(entries_) - 1));
}

ContextPackMutationResult ContextPack::moveEntry(Uuid id, std::int64_t index) {
    const auto from = indexOf(entries_, id, &ContextPackEntry::id);
    if (!from || index < 0 || index >= std::ssize(entries_)) return notFound;
    if (from == std::size_t(index)) return unchanged;
    moveElement(entries_, *from, index);
    return moved;
}

ContextPackMutationResult ContextPack::remove(Uuid id) {
    return std::erase_if(entries_, [&](const auto& entry) { return entry.id() == id; }) > 0 ? removed : notFound;
}

void ContextPack::clear() {
    entries_.clear();
    instruction_.clear();
}

bool ContextPack::fits(std::span<const ContextPackEntry> entries, std::string_view instruction) const {
    return std::ssize(renderContextPackMarkdown(entries, instruction)) <= renderedByteLimit_;
}

}  // namespace vorrel
