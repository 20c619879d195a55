#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

// A process's footprint is the memory that it alone is to blame for: what it has written to, in RAM or swapped out.
// All of this may be called from any thread.
namespace vorrel {

class ProcessFootprintReading {
public:
    virtual ~ProcessFootprintReading() = default;

    /// In bytes; nothing if it can't be measured, as when the process has ended.
    virtual std::optional<std::uint64_t> footprint(pid_t process) const = 0;
};

class ProcessFootprintReader final : public ProcessFootprintReading {
public:
    std::optional<std::uint64_t> footprint(pid_t process) const override;
};

/// The footprint of this process.
std::optional<std::int64_t> currentMemoryBytes();

}  // namespace vorrel
