#include "Vorrel/paste_tools/ContextPackNotice.h"

namespace vorrel {

std::string ContextPackNotice::message() const {
    switch (kind) {
    case Kind::added: return std::to_string(count) + (count == 1 ? " item" : " items") + " in Context Pack.";
    case Kind::duplicate: return "That item is already in this Context Pack.";
    case Kind::entryLimitReached: return "Context Packs hold up to 20 items.";
    case Kind::renderedSizeLimitReached: return "This would exceed the 512 KB Context Pack limit.";
    case Kind::instructionLimitReached: return "Instructions can use up to 2,000 bytes.";
    case Kind::cleared: return "Context Pack cleared.";
    }
    return {};
}

}  // namespace vorrel
