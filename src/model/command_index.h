// Code -> the first command with that code, in the order a read looks codes
// up: the groups in order, each top to bottom. The same answer as scanning
// the groups for every key, without the scans. Open addressing in one array,
// keyed by views into the command lists (which must outlive the index), so
// building it allocates once.
#pragma once
#include <cstdint>
#include <vector>

#include "model/key_map.h"

namespace kfk {

class CommandIndex {
public:
    template <class Groups>
    explicit CommandIndex(const Groups& groups) {
        size_t rows = 0;
        for (const auto& group : groups) rows += group.size();
        size_t capacity = 16;
        while (capacity < rows * 2) capacity *= 2;
        slots_.resize(capacity);
        for (const auto& group : groups) {
            for (const Command& command : group) {
                Slot& slot = slots_[IndexOf(command.Code)];
                if (!slot.Found) slot = {&command, command.Code};   // an earlier row with the code wins
            }
        }
    }

    // The first command with the code, or nullptr.
    const Command* Find(u16v code) const { return slots_[IndexOf(code)].Found; }

private:
    struct Slot {
        const Command* Found = nullptr;
        u16v Code;
    };

    // The slot holding the code, or the empty slot where it would go.
    size_t IndexOf(u16v code) const {
        uint32_t h = 2166136261u;   // FNV-1a over the units
        for (char16_t u : code) h = (h ^ u) * 16777619u;
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask)
            if (!slots_[i].Found || slots_[i].Code == code) return i;
    }

    std::vector<Slot> slots_;
};

}  // namespace kfk
