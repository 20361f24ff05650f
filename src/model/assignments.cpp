// The assignment row, and binding every catalogued key as the key file (or
// the definition file) binds its slot.
#include "model/assignments.h"

#include <algorithm>

#include "model/command_index.h"
#include "platform/codepage.h"

namespace kfk {

AssignmentView ViewAssignmentRow(u16v row) {
    const auto f = ViewTabFields<4>(row);
    return {f[0], f[1], f[2], f[3]};
}

u16 JoinAssignmentRow(const Assignment& a) {
    u16 row;
    row.reserve(a.SlotCode.size() + a.KeyName.size() + a.CommandCode.size() + a.CommandText.size() + 3);
    row.append(a.SlotCode).append(1, u'\t').append(a.KeyName).append(1, u'\t');
    row.append(a.CommandCode).append(1, u'\t').append(a.CommandText);
    return row;
}

namespace {

// Bytes 1-3 of a line: three ASCII units are those three bytes in every
// code page, so the common line needs no cut.
u16v CodeColumns(const CodePage& cp, u16v line, u16& scratch) {
    if (line.size() >= 3 && line[0] < 0x80 && line[1] < 0x80 && line[2] < 0x80) return line.substr(0, 3);
    return CodePage::ColumnCutter(cp, line).CutView(1, 3, scratch);
}

}  // namespace

TStringList KeyMap::ReadAssignments(const TStringList& source, const TStringList& definition, const CodePage& cp) {
    TStringList keyRead;
    ReadAssignments(source, definition, cp, keyRead);
    return keyRead;
}

void KeyMap::ReadAssignments(const TStringList& source, const TStringList& definition, const CodePage& cp,
                             TStringList& keyRead) {
    // The image's lines are refilled where they are: a line's buffer from
    // the last read mostly has room for the new one.
    keyRead.Encoding = TextEncoding::Ansi;
    keyRead.Lines.resize(source.Count());
    u16 codeScratch, textScratch;
    for (size_t i = 0; i < source.Count(); ++i) {
        // A key file longer than the definition file: its extra lines have no definition text.
        const u16v defLine = i < definition.Count() ? u16v(definition[i]) : u16v();
        const u16v code = CodeColumns(cp, source[i], codeScratch);
        const u16v text = CodePage::ColumnCutter(cp, defLine).CutView(4, 103, textScratch);
        u16& line = keyRead.Lines[i];
        line.reserve(code.size() + text.size());
        line.assign(code).append(text);
    }

    const CommandIndex index(commands_);
    for (size_t c = 0; c < kCategoryCount; ++c) {
        std::vector<Assignment>& out = assignments_[c];
        std::vector<Command>& defaults = defaults_[c];
        out.clear();
        out.reserve(keys_[c].size());
        defaults.clear();
        defaults.reserve(keys_[c].size());
        for (const CatalogueKey& key : keys_[c]) {
            Assignment a{key.SlotCode, key.KeyName, {}, {}, {}};
            const auto slot = ParseInt32(key.SlotCode);
            if (slot && *slot >= 0) {
                const auto n = static_cast<size_t>(*slot);
                if (n < source.Count()) {
                    const u16v bound = u16v(source[n]).substr(0, 3);
                    if (const Command* found = index.Find(bound)) {
                        a.CommandCode = found->Code;
                        a.CommandText = found->Text;
                    }
                }
                if (n < definition.Count()) a.DefaultCode = CodeColumns(cp, definition[n], codeScratch);
            }
            if (a.KeyName.find(u'\t') != u16::npos) {
                // The assignment row has always been cut into its four
                // fields from the left: a TAB in the key name shifts them.
                const u16 row = JoinAssignmentRow(a);
                const AssignmentView v = ViewAssignmentRow(row);
                a = {u16(v.SlotCode), u16(v.KeyName), u16(v.CommandCode), u16(v.CommandText), std::move(a.DefaultCode)};
            }
            const Command* def = index.Find(a.DefaultCode);
            defaults.push_back(def ? *def : Command{a.DefaultCode, {}});
            out.push_back(std::move(a));
        }
    }
}

}  // namespace kfk
