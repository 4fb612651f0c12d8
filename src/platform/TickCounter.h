#pragma once

#include <cstdint>

namespace platform {

// A millisecond counter: unsigned 32 bits, wrapping from 4294967295 to 0 about every 49.7 days.
// Measure a wait as Elapsed(start, Now()), which stays right across one wrap.
class TickCounter {
public:
    virtual ~TickCounter() = default;

    virtual std::uint32_t Now() const = 0;

    static std::uint32_t Elapsed(std::uint32_t start, std::uint32_t now) { return now - start; }
};

// The monotonic clock in milliseconds. The offset is added to every reading, so a test can start
// the counter just below the wrap.
class MonotonicCounter : public TickCounter {
public:
    explicit MonotonicCounter(std::uint32_t offset = 0)
        : m_offset(offset) {}

    std::uint32_t Now() const override;

private:
    std::uint32_t m_offset;
};

} // namespace platform
