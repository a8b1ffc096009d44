#pragma once
// A guarded heap block holding one record body: a guard word before and after
// the data, checked at every lock, so that a write past either end is caught
// at the next use instead of corrupting other records.
#include <cstdint>

class CHandle {
public:
    static constexpr uint32_t kGuard = 0xFE234A63;

    CHandle() = default;
    // A block of size zeroed bytes.
    explicit CHandle(uint32_t size);
    ~CHandle();
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept;
    CHandle& operator=(CHandle&& other) noexcept;

    // Resizes keeping the data (new bytes are zero); both guards rewritten.
    void Resize(uint32_t size);
    // The data, after checking both guards: a missing block or a damaged
    // guard is a fatal error.
    uint8_t* Lock() const;
    uint32_t Size() const { return m_size; }
    bool IsNull() const { return m_block == nullptr; }
    void Free();

private:
    void WriteGuards();

    uint8_t* m_block = nullptr;
    uint32_t m_size = 0;
};
