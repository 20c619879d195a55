#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "base/Bytes.h"
#include "platform/x11/DisplayError.h"
#include "platform/x11/WindowHandle.h"

namespace vorrel {

/// One form of what is copied.
struct PasteboardRepresentation {
    /// Makes the bytes when a program first asks for them: at most once, on a thread of the pasteboard. Nothing, or an
    /// exception, refuses the request. It is for what is dear and seldom wanted, like the PNG form of a JPEG.
    using Promise = std::function<std::optional<Bytes>()>;

    /// A type identifier. "public.file-url" takes `encodeFileList` (FileList.h).
    std::string type;
    std::variant<Bytes, Promise> data;
};

/// The clipboard, as the application counts its changes and writes to it; PasteboardReader reads it. What was written
/// is served from a thread of its own for as long as the object lives; a request that names a time, as a program that
/// was slow to ask does, gets what the clipboard held then, if that was one of our last few writes. All of it may be
/// called from any thread, and waits for the X server only, never for another program, but where it says so.
class Pasteboard {
public:
    /// Throws Error<DisplayError>.
    Pasteboard();
    ~Pasteboard();

    /// Rises with every copy, ours included. It covers all that the server has seen so far.
    std::int64_t changeCount();
    /// Whether that change was no copy, but the desktop taking over the one before it from a program that quit or
    /// cleared the clipboard. Only the latest such change is remembered.
    bool isHandover(std::int64_t changeCount);

    /// `handler` runs on the pasteboard's thread after each change and must not call back. Once this returns, the
    /// handler before it is done with. May be empty.
    void setChangeHandler(std::function<void()> handler);

    /// Replaces the contents, and answers whether that worked: it does not if another program takes the clipboard at
    /// once. Types that X11 has no name for are left out; if none remains, the clipboard stays as it is. `record` gets
    /// the change count of this write, on the pasteboard's thread, before anyone else can learn of the change.
    bool write(std::vector<PasteboardRepresentation> representations,
               const std::function<void(std::int64_t changeCount)>& record = {});

    /// Empties the clipboard if it holds our write of that change count, or without one any write of ours. Another
    /// program's copy stays, and so does a later write. Answers whether the clipboard was given up.
    bool giveUp(std::optional<std::int64_t> changeCount = std::nullopt);

    /// Waits until the program that made `reader` has asked for what our write of that change count holds, in one of
    /// its forms (the list of them does not count), until the clipboard holds it no longer, or for `patience`. Other
    /// programs don't count: some read every new clipboard at once. One caller at a time.
    void awaitRead(std::int64_t changeCount, WindowHandle reader, std::chrono::milliseconds patience);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vorrel
