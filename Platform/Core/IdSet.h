#pragma once
// A set of nonzero 64-bit ids kept in one open-addressed table: it allocates only when it grows, so a frame
// that starts and finishes waits allocates nothing once the table has its size (a node-based set allocates
// for every insert).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class IdSet {
public:
    bool contains(std::uint64_t id) const noexcept {
        if (slots.empty()) return false;
        for (std::size_t i = Home(id);; i = (i + 1) & Mask()) {
            if (slots[i] == id) return true;
            if (slots[i] == Empty) return false;
        }
    }

    // False when it was there already.
    bool insert(std::uint64_t id) {
        if (contains(id)) return false;
        if ((used + 1) * 2 > slots.size())
            Rehash(count + 1 > slots.size() / 4 ? std::max<std::size_t>(16, slots.size() * 2) : slots.size());
        std::size_t i = Home(id);
        while (slots[i] != Empty && slots[i] != Gone)
            i = (i + 1) & Mask();
        if (slots[i] == Empty) ++used;
        slots[i] = id;
        ++count;
        return true;
    }

    // The number removed: 0 or 1.
    std::size_t erase(std::uint64_t id) noexcept {
        if (slots.empty()) return 0;
        for (std::size_t i = Home(id);; i = (i + 1) & Mask()) {
            if (slots[i] == id) {
                slots[i] = Gone;
                --count;
                return 1;
            }
            if (slots[i] == Empty) return 0;
        }
    }

    std::size_t size() const noexcept { return count; }

    void clear() noexcept {
        for (auto& s : slots)
            s = Empty;
        count = used = 0;
    }

private:
    static constexpr std::uint64_t Empty = 0, Gone = ~std::uint64_t{0};
    std::vector<std::uint64_t> slots, spare; // a power of two in size; spare is the other table for rehashing
    std::size_t count = 0, used = 0;         // ids, and ids plus the places of removed ones

    std::size_t Mask() const noexcept { return slots.size() - 1; }
    std::size_t Home(std::uint64_t id) const noexcept {
        return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> 32) & Mask();
    }

    // Into a table of `capacity` slots, without the removed ones' places: at the same size it uses the spare
    // table it keeps, so only growing allocates.
    void Rehash(std::size_t capacity) {
        if (spare.size() != capacity)
            spare.assign(capacity, Empty);
        else
            for (auto& s : spare)
                s = Empty;
        spare.swap(slots);
        count = used = 0;
        for (std::uint64_t id : spare)
            if (id != Empty && id != Gone) {
                std::size_t i = Home(id);
                while (slots[i] != Empty)
                    i = (i + 1) & Mask();
                slots[i] = id;
                ++count;
                ++used;
            }
        if (spare.size() != capacity) spare.assign(capacity, Empty);
    }
};

} // namespace Platform
