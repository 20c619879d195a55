#pragma once

namespace vorrel {

/// What the clipboard owner does when it is asked for a target.
enum class OwnerBehaviour {
    /// At once, or by INCR if there are more than 64 KiB.
    answers,
    /// By INCR, three bytes at a time.
    answersInPieces,
    refuses,
    /// It never answers this request, but goes on with others.
    hangs,
    hangsInMidTransfer,
    diesInMidTransfer,
    /// It sends its bytes over and over.
    neverEnds,
};

}  // namespace vorrel
