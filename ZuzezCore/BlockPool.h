#pragma once
// Fixed-size blocks for small objects the engine makes at a high rate (refused rules' errors, the bots'
// scheduled jobs): each thread keeps up to `Kept` freed blocks for reuse, so a steady rate of them costs no
// heap. A block may be given back on another thread than the one that took it. Under the address sanitizer
// every block is its own allocation, so each lifetime stays checked.
#include <cstddef>
#include <new>

namespace ZuzezCore {

#if defined(__SANITIZE_ADDRESS__)
#define ZUZEZ_BLOCKS_UNPOOLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUZEZ_BLOCKS_UNPOOLED 1
#endif
#endif

template <std::size_t Size, unsigned Kept = 256>
class BlockPool {
    static_assert(Size >= sizeof(void*));

public:
    static constexpr std::size_t BlockSize = Size;

    static void* Take() {
        if (FreeBlock* block = freeBlocks) {
            freeBlocks = block->next;
            --freeCount;
            return block;
        }
        return ::operator new(Size);
    }

    static void Give(void* block) noexcept {
#ifdef ZUZEZ_BLOCKS_UNPOOLED
        constexpr unsigned kept = 0;
#else
        constexpr unsigned kept = Kept;
#endif
        if (closed || freeCount >= kept) {
            ::operator delete(block);
            return;
        }
        if (!freeBlocks) (void)&closer; // made with the first kept block: frees them when the thread ends
        auto* free = static_cast<FreeBlock*>(block);
        free->next = freeBlocks;
        freeBlocks = free;
        ++freeCount;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // Plain values, so they can still be read while the thread ends, after the closer has run.
    static inline thread_local FreeBlock* freeBlocks = nullptr;
    static inline thread_local unsigned freeCount = 0;
    static inline thread_local bool closed = false;
    struct Closer {
        ~Closer() {
            while (freeBlocks) {
                FreeBlock* next = freeBlocks->next;
                ::operator delete(freeBlocks);
                freeBlocks = next;
            }
            freeCount = 0;
            closed = true;
        }
    };
    static inline thread_local Closer closer;
};

// A base that makes `new` and `delete` of the derived class take its storage from a BlockPool of `Size`: for
// closures kept on the heap by std::function, which makes them with their class's own allocation.
template <std::size_t Size>
struct PooledAllocation {
    static void* operator new(std::size_t size) {
        return size <= Size ? BlockPool<Size>::Take() : ::operator new(size);
    }
    static void operator delete(void* block, std::size_t size) noexcept {
        if (size <= Size)
            BlockPool<Size>::Give(block);
        else
            ::operator delete(block);
    }
};

} // namespace ZuzezCore
