#include "model/assignments.h"

#include <algorithm>

#include "platform/codepage.h"

namespace kfk {

AssignmentView ViewAssignmentRow(u16v row) {
    const auto f = ViewTabFields<4>(row);
    return {f[0], f[1], f[2], f[3]};
}

AssignmentFields SplitAssignmentRow(u16v row) {
    const AssignmentView v = ViewAssignmentRow(row);
    return {u16(v.SlotCode), u16(v.KeyName), u16(v.CommandCode), u16(v.CommandText)};
}

u16 JoinAssignmentRow(const AssignmentFields& f) {
    return f.SlotCode + u"\t" + f.KeyName + u"\t" + f.CommandCode + u"\t" + f.CommandText;
}

namespace {

// Code -> first command row with that code, in search order: the same answer
// as scanning the groups in order for every key, without the scans. Open
// addressing in one array, keyed by views into the command lists (which
// outlive it), so building it allocates once.
class CommandIndex {
public:
    explicit CommandIndex(const CommandLists& commands) {
        size_t rows = 0;
        for (const TStringList* group : commands) rows += group->Count();
        size_t capacity = 16;
        while (capacity < rows * 2) capacity *= 2;
        slots_.resize(capacity);
        for (const TStringList* group : commands) {
            for (const u16& row : group->Lines) {
                const auto [code, text] = ViewTabFields<2>(row);
                Slot& slot = slots_[IndexOf(code)];
                if (!slot.Used) slot = {true, code, text};   // an earlier row with the code wins
            }
        }
    }

    // The text after the first TAB of the matching row, or nullptr.
    const u16v* Find(u16v code) const {
        const Slot& slot = slots_[IndexOf(code)];
        return slot.Used ? &slot.Text : nullptr;
    }

private:
    struct Slot {
        bool Used = false;
        u16v Code, Text;
    };

    // The slot holding the code, or the empty slot where it would go.
    size_t IndexOf(u16v code) const {
        uint32_t h = 2166136261u;   // FNV-1a over the units
        for (char16_t u : code) h = (h ^ u) * 16777619u;
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask)
            if (!slots_[i].Used || slots_[i].Code == code) return i;
    }

    std::vector<Slot> slots_;
};

}  // namespace

void BuildAssignments(const KeyLists& keys, const CommandLists& commands, const TStringList& source,
                      const TStringList& definition, const KeyLists& current, TStringList& keyRead) {
    const CodePage& cp = AnsiCodePage();
    keyRead.Clear();
    keyRead.Lines.reserve(source.Count());
    for (size_t i = 0; i < source.Count(); ++i) {
        // A key file longer than the definition file: its extra lines have no definition text.
        u16v defLine = i < definition.Count() ? u16v(definition[i]) : u16v();
        u16 line;
        line.reserve(std::min<size_t>(defLine.size(), 103));
        CodePage::ColumnCutter(cp, source[i]).CutAppend(1, 3, line);
        CodePage::ColumnCutter(cp, defLine).CutAppend(4, 103, line);
        keyRead.Add(std::move(line));
    }

    const CommandIndex index(commands);
    for (size_t c = 0; c < keys.size(); ++c) {
        TStringList& out = *current[c];
        out.Lines.clear();
        out.Lines.reserve(keys[c]->Count());
        for (const u16& keyRow : keys[c]->Lines) {
            const auto [slotCode, keyName] = ViewTabFields<2>(keyRow);
            // Unmatched: slot code TAB key name TAB TAB.
            u16v code, text;
            const auto slot = ParseInt32(slotCode);
            if (slot && *slot >= 0 && static_cast<size_t>(*slot) < source.Count()) {
                const u16v bound = u16v(source[static_cast<size_t>(*slot)]).substr(0, 3);
                if (const u16v* found = index.Find(bound)) {
                    code = bound;
                    text = *found;
                }
            }
            u16 row;
            row.reserve(slotCode.size() + keyName.size() + code.size() + text.size() + 3);
            row.append(slotCode).append(1, u'\t').append(keyName).append(1, u'\t');
            row.append(code).append(1, u'\t').append(text);
            out.Add(std::move(row));
        }
    }
}

}  // namespace kfk
