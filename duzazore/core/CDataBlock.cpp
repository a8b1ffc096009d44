#include "duzazore/core/CDataBlock.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>

#include "duzazore/core/TextUtil.h"

namespace {

// The memory of the blocks: large pieces asked of the system at once, in huge
// pages where it gives them, so that a document's tens of thousands of
// blocks cost a few page faults rather than one per few blocks; dropped
// blocks are linked through their first bytes for the next ones. The pieces
// stay with the process for the next documents. One for all threads.
class BlockArena {
public:
    static BlockArena& Get()
    {
        // Never destroyed: blocks of static objects may go after it.
        static BlockArena* arena = new BlockArena;
        return *arena;
    }
    void* Take(size_t size)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_free != nullptr) {
            void* p = m_free;
            m_free = *static_cast<void**>(p);
            // The next one lies in memory a reader of a document last touched
            // long ago, and the reader writes most of it: its lines are
            // fetched for writing while this block is filled.
            if (m_free != nullptr) {
                for (size_t at = 0; at < size; at += CDataBlock::kCacheLine)
                    __builtin_prefetch(static_cast<char*>(m_free) + at, 1);
            }
            return p;
        }
        if (m_left < size && !Grow())
            return ::operator new(size);
        void* p = m_next;
        m_next += size;
        m_left -= size;
        return p;
    }
    void Give(void* p)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        *static_cast<void**>(p) = m_free;
        m_free = p;
    }

private:
    static constexpr size_t kPiece = size_t(2) << 20;

    bool Grow()
    {
        // Twice the piece, so that an aligned piece lies within.
        void* mapped = mmap(nullptr, 2 * kPiece, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return false;
        const auto start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + kPiece - 1) & ~(kPiece - 1);
        if (aligned > start)
            munmap(mapped, aligned - start);
        munmap(reinterpret_cast<void*>(aligned + kPiece), start + 2 * kPiece - aligned - kPiece);
        madvise(reinterpret_cast<void*>(aligned), kPiece, MADV_HUGEPAGE);
        m_next = reinterpret_cast<char*>(aligned);
        m_left = kPiece;
        return true;
    }

    std::mutex m_mutex;
    void* m_free = nullptr;
    char* m_next = nullptr;
    size_t m_left = 0;
};

template <class T> T EmptyOf()
{
    if constexpr (std::is_same_v<T, Fract64>) {
        return Fract64::NaN();
    } else {
        return T{};
    }
}

// The write rule, shared by numbers and texts. Mode 7 writes numbers only.
template <class T>
int WriteSlot(CDataBlock& block, int period, T value, int mode, T CDataBlock::Item::*entered,
              T CDataBlock::Item::*computed, bool allowIfNone)
{
    const int slot = period + 1;
    if (!block.HasSlot(slot))
        return 0;
    CDataBlock::Item& item = block.Slot(slot);
    auto store = [](T& field, const T& v) {
        if (CDataBlock::Same(field, v))
            return 0;
        field = v;
        return 1;
    };
    if (mode < 0) {
        item.state = static_cast<int16_t>(-mode);
        return store(item.*computed, value);
    }
    switch (mode) {
    case CDataBlock::kEnteredUnlessComputed:
        if (CDataBlock::Same(value, item.*computed))
            value = EmptyOf<T>();
        return store(item.*entered, value);
    case CDataBlock::kEntered:
        return store(item.*entered, value);
    case CDataBlock::kEnteredIfNone:
        if (!allowIfNone || !CDataBlock::IsEmpty(item.*entered))
            return 0;
        item.*entered = value;
        return 1;
    case CDataBlock::kComputed:
        return store(item.*computed, value);
    case CDataBlock::kGlobalComputed:
        return store(block.Slot(0).*computed, value);
    default:
        return 0;
    }
}

// The read rule, shared by numbers and texts.
template <class T>
int ReadSlot(const CDataBlock& block, T& out, int period, int mode, T CDataBlock::Item::*entered,
             T CDataBlock::Item::*computed)
{
    out = EmptyOf<T>();
    const bool globalOverride = mode != CDataBlock::kNoGlobalOverride;
    if (!globalOverride)
        mode = 0;
    const int slot = period + 1;
    const int last = block.LastSlot();
    const bool exists = block.HasSlot(slot);

    if (exists) {
        const CDataBlock::Item& item = block.Slot(slot);
        if (mode == CDataBlock::kEnteredOnly) {
            out = item.*entered;
            return CDataBlock::kResultEntered;
        }
        if (mode <= 0 && !CDataBlock::IsEmpty(item.*entered)) {
            out = item.*entered;
            return CDataBlock::kResultEntered;
        }
        if (mode == CDataBlock::kComputedOnly || (item.state > 1 && mode < CDataBlock::kGlobalOnly)) {
            out = item.*computed;
            return CDataBlock::kResultGlobal;
        }
    }

    if (mode < 0) {
        for (int s = std::min(slot, last); s >= 0; --s) {
            if (!CDataBlock::IsEmpty(block.Slot(s).*entered)) {
                out = block.Slot(s).*entered;
                return CDataBlock::kResultGlobal;
            }
        }
    }

    if (mode > CDataBlock::kGlobalOnly)
        return CDataBlock::kResultInvalid;
    if (last < 0)
        return CDataBlock::kResultGlobal;

    const CDataBlock::Item& global = block.Slot(0);
    const CDataBlock::Item& current = exists ? block.Slot(slot) : global;
    if (mode == CDataBlock::kGlobal || mode == CDataBlock::kGlobalOnly ||
        CDataBlock::IsEmpty(current.*computed)) {
        if (!CDataBlock::IsEmpty(global.*entered)) {
            out = global.*entered;
            return CDataBlock::kResultGlobal;
        }
        if (!CDataBlock::IsEmpty(global.*computed)) {
            out = global.*computed;
            return CDataBlock::kResultComputed;
        }
        return CDataBlock::kResultGlobal;
    }
    if (mode == 0 && globalOverride && !CDataBlock::IsEmpty(global.*entered)) {
        out = global.*entered;
        return CDataBlock::kResultGlobal;
    }
    out = current.*computed;
    return CDataBlock::kResultComputed;
}

}  // namespace

bool CDataBlock::Same(const Fract64& a, const Fract64& b)
{
    const bool emptyA = IsEmpty(a);
    const bool emptyB = IsEmpty(b);
    if (emptyA || emptyB)
        return emptyA && emptyB && a.IsNaN() == b.IsNaN();
    return a == b;
}

void CDataBlock::Resize(int lastSlot)
{
    // New slots are copies of one new item: cheaper than making each anew.
    static const Item kNewItem;
    const int count = SlotCount(lastSlot);
    if (count > kInlineSlots && !m_heap) {
        std::unique_ptr<Item[]> heap(new Item[kMaxSlot + 1]);
        std::copy_n(Items(), m_count, heap.get());
        m_heap = std::move(heap);
    }
    std::uninitialized_fill(Items() + m_count, Items() + std::max(count, m_count), kNewItem);
    m_count = count;
}

void CDataBlock::ResizeToFill(int lastSlot)
{
    const int count = SlotCount(lastSlot);
    if (count > kInlineSlots)
        m_heap.reset(new Item[kMaxSlot + 1]);
    m_count = count;
}

bool CDataBlock::Cover(int period)
{
    if (period < -1 || period + 1 > kMaxSlot)
        return false;
    if (period + 1 > LastSlot())
        Resize(period + 1);
    return true;
}

int CDataBlock::SetValue(int period, const Fract64& value, int mode)
{
    return WriteSlot<Fract64>(*this, period, value, mode, &Item::entered, &Item::computed, true);
}

int CDataBlock::SetText(int period, CStringRef text, int mode)
{
    if (!text.IsEmpty())
        m_texts = true;
    return WriteSlot<CStringRef>(*this, period, text, mode, &Item::enteredText, &Item::computedText, false);
}

int CDataBlock::GetValue(Fract64& out, int period, int mode) const
{
    return ReadSlot<Fract64>(*this, out, period, mode, &Item::entered, &Item::computed);
}

int CDataBlock::GetText(CStringRef& out, int period, int mode) const
{
    return ReadSlot<CStringRef>(*this, out, period, mode, &Item::enteredText, &Item::computedText);
}

std::string CDataBlock::ReadResultName(int code)
{
    return NameOfCode(code, {{kResultInvalid, "invalid"},
                             {kResultEntered, "entered"},
                             {kResultComputed, "computed"},
                             {kResultGlobal, "global"},
                             {kResultInherited, "inherited or no value object"}});
}

void* CDataBlock::operator new(size_t size)
{
    return BlockArena::Get().Take(size);
}

void CDataBlock::operator delete(void* p, size_t)
{
    BlockArena::Get().Give(p);
}
