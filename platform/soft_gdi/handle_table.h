// A table of objects reached through handle values.
//
// A handle carries the kind of object it names, the slot it lives in and the
// slot's generation. Freeing a slot raises its generation, so a handle kept
// after its object was deleted no longer matches and is refused instead of
// reaching whatever object took the slot next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace pelandra::soft_gdi {

static_assert(sizeof(std::uintptr_t) >= 8, "handles need 64 bits for kind, slot and generation");

// The kind is part of the handle value, so a device context handle passed
// where a bitmap is expected is recognised as the wrong kind.
enum class HandleKind : std::uintptr_t { DeviceContext = 1, Bitmap = 2 };

template <typename T, HandleKind Kind>
class HandleTable {
public:
    // Stores the object and returns its handle value; 0 when the table is full.
    std::uintptr_t insert(T&& value) {
        std::uint32_t index;
        if (m_live >= m_most_live || (m_free.empty() && m_slots.size() >= kIndexMask - 1)) {
            return 0;
        }
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            // The free list gets room for every slot as the slot is added, so
            // freeing one never needs memory: objects are deleted while a
            // program lets go of everything after memory ran out, often from
            // destructors, which must not throw.
            try {
                m_free.reserve(m_slots.size() + 1);
                m_slots.emplace_back();
            } catch (const std::bad_alloc&) {
                return 0;
            }
            index = static_cast<std::uint32_t>(m_slots.size() - 1);
        }
        Slot& slot = m_slots[index];
        slot.used = true;
        slot.value = std::move(value);
        ++m_live;
        return encode(index, slot.generation);
    }

    // The object of a live handle of this table's kind; nullptr otherwise.
    T* find(std::uintptr_t handle) {
        std::uint32_t index = 0;
        if (!decode(handle, index)) {
            return nullptr;
        }
        return &m_slots[index].value;
    }

    // Destroys the object; false when the handle is not live.
    bool erase(std::uintptr_t handle) {
        std::uint32_t index = 0;
        if (!decode(handle, index)) {
            return false;
        }
        Slot& slot = m_slots[index];
        slot.used = false;
        slot.value = T{};
        --m_live;
        // A slot whose generation would wrap is retired for good, so no old
        // handle can ever match it again.
        if (++slot.generation != 0) {
            m_free.push_back(index);
        }
        return true;
    }

    std::size_t live_count() const { return m_live; }

    // The most objects the table holds at once; an insert beyond it fails as
    // in a full table. Only tests lower it, to see how callers fare when the
    // system refuses them an object.
    void set_most_live(std::size_t most) { m_most_live = most; }

private:
    struct Slot {
        std::uint32_t generation = 1;
        bool used = false;
        T value{};
    };

    static constexpr std::uintptr_t kIndexBits = 28;
    static constexpr std::uintptr_t kIndexMask = (std::uintptr_t{1} << kIndexBits) - 1;

    static std::uintptr_t encode(std::uint32_t index, std::uint32_t generation) {
        return (static_cast<std::uintptr_t>(generation) << 32) | (static_cast<std::uintptr_t>(Kind) << kIndexBits) |
               (index + std::uintptr_t{1});
    }

    bool decode(std::uintptr_t handle, std::uint32_t& index) const {
        if (((handle >> kIndexBits) & 0xF) != static_cast<std::uintptr_t>(Kind)) {
            return false;
        }
        const std::uintptr_t slot_number = handle & kIndexMask;
        if (slot_number == 0 || slot_number > m_slots.size()) {
            return false;
        }
        const Slot& slot = m_slots[slot_number - 1];
        if (!slot.used || slot.generation != static_cast<std::uint32_t>(handle >> 32)) {
            return false;
        }
        index = static_cast<std::uint32_t>(slot_number - 1);
        return true;
    }

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
    std::size_t m_live = 0;
    std::size_t m_most_live = std::numeric_limits<std::size_t>::max();
};

}  // namespace pelandra::soft_gdi
