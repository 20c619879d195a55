#include "Vorrel/paste_tools/ContextPackController.h"

namespace vorrel {
namespace {

using Kind = ContextPackNotice::Kind;

std::optional<ContextPackNotice> noticeFor(ContextPackMutationResult result, std::size_t count) {
    using enum ContextPackMutationResult;
    switch (result) {
    case added: return ContextPackNotice{Kind::added, count};
    case duplicate: return ContextPackNotice{Kind::duplicate};
    case entryLimitReached: return ContextPackNotice{Kind::entryLimitReached};
    case renderedSizeLimitReached: return ContextPackNotice{Kind::renderedSizeLimitReached};
    case instructionLimitReached: return ContextPackNotice{Kind::instructionLimitReached};
    default: return std::nullopt;
    }
}

}  // namespace

void ContextPackController::clear() {
    pack_.clear();
    republish();
    setNotice(ContextPackNotice{Kind::cleared});
}

ContextPackMutationResult ContextPackController::apply(Result result) {
    republish();
    setNotice(noticeFor(result, snapshot_.count()));
    return result;
}

void ContextPackController::republish() {
    snapshot_ = pack_.snapshot();
    emit snapshotChanged();
}

void ContextPackController::setNotice(std::optional<ContextPackNotice> notice) {
    notice_ = notice;
    emit noticeChanged();
}

}  // namespace vorrel
