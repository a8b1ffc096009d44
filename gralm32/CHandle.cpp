/*
 * Allocates each block with m_block at the front guard and hands out only the address behind it.
 * The constructor and Resize place the guards, and Lock compares them before giving the data
 * address. That address holds until the next Resize, Free, move assignment or destruction, after
 * which Lock must be called again.
 */
#include "gralm32/CHandle.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "gralm32/GralmReport.h"

namespace {

constexpr uint32_t kGuardSize = 4;

uint32_t ReadWord(const uint8_t* p)
{
    // Uses memcpy because the rear guard can be unaligned: size is not rounded, so a 5-byte body
    // puts it at offset 9.
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

CHandle::CHandle(uint32_t size)
    : m_size(size)
{
    m_block = static_cast<uint8_t*>(std::calloc(size + 2 * kGuardSize, 1));
    if (!m_block)
        gralm::FatalError("Chandle::allocdata: pas assez de m\xE9moire", gralm::kModuleHandles, __LINE__);
    WriteGuards();
}

CHandle::~CHandle()
{
    Free();
}

CHandle::CHandle(CHandle&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

CHandle& CHandle::operator=(CHandle&& other) noexcept
{
    if (this != &other) {
        Free();
        m_block = std::exchange(other.m_block, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void CHandle::Resize(uint32_t size)
{
    if (!m_block) {
        *this = CHandle(size);
        return;
    }
    auto* block = static_cast<uint8_t*>(std::realloc(m_block, size + 2 * kGuardSize));
    if (!block)
        gralm::FatalError("Chandle::reallocdata: pas assez de m\xE9moire", gralm::kModuleHandles, __LINE__);
    // realloc leaves added bytes unset, and the old rear guard now lies inside the data. Growing
    // from 8 to 12 clears offsets 12 to 15, where it stood; the new guard goes to 16.
    if (size > m_size)
        std::memset(block + kGuardSize + m_size, 0, size - m_size);
    m_block = block;
    m_size = size;
    WriteGuards();
}

uint8_t* CHandle::Lock() const
{
    if (!m_block)
        gralm::FatalError("Handle datapointer == NULL", gralm::kModuleHandles, __LINE__);
    std::string damage;
    if (ReadWord(m_block) != kGuard)
        damage += "Handle memory: d\xE9passement vers le bas\n";
    if (ReadWord(m_block + kGuardSize + m_size) != kGuard)
        damage += "Handle memory: d\xE9passement vers le haut\n";
    if (!damage.empty())
        gralm::FatalError(damage, gralm::kModuleHandles, __LINE__);
    return m_block + kGuardSize;
}

void CHandle::Free()
{
    std::free(m_block);
    m_block = nullptr;
    m_size = 0;
}

void CHandle::WriteGuards()
{
    const uint32_t guard = kGuard;
    std::memcpy(m_block, &guard, sizeof guard);
    std::memcpy(m_block + kGuardSize + m_size, &guard, sizeof guard);
}
