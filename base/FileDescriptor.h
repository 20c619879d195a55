#pragma once

#include <unistd.h>

#include <utility>

namespace vorrel {

/// Owns a file descriptor and closes it once. A negative descriptor, as a failed open gives, makes it false.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~FileDescriptor() { reset(); }

    explicit operator bool() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }

    /// Closes it now, and says whether that worked. Either way it owns nothing after: a failed close may have freed
    /// the number already, for another file to get.
    bool close() { return ::close(release()) == 0; }

    void reset(int descriptor = -1) {
        if (const int old = std::exchange(descriptor_, descriptor); old >= 0) ::close(old);
    }

private:
    int descriptor_ = -1;
};

}  // namespace vorrel
