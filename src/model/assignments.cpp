#include "model/assignments.h"

#include <algorithm>
#include <unordered_map>

#include "platform/codepage.h"

namespace kfk {

AssignmentFields SplitAssignmentRow(u16v row) {
    std::vector<u16> f = CutTabFields(row, 4);
    f.resize(4);
    return {std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3])};
}

u16 JoinAssignmentRow(const AssignmentFields& f) {
    return f.SlotCode + u"\t" + f.KeyName + u"\t" + f.CommandCode + u"\t" + f.CommandText;
}

namespace {

struct CommandMatch {
    u16v Code;
    u16v Text;   // everything after the row's first TAB
};

// Code -> first command row with that code, in search order. Equal to a scan
// of the groups in order, without scanning them for every key.
std::unordered_map<u16v, CommandMatch> IndexCommands(const CommandLists& commands) {
    // Keyed by views into the command lists, which outlive the index.
    std::unordered_map<u16v, CommandMatch> index;
    for (const TStringList* group : commands) {
        for (const u16& row : group->Lines) {
            size_t tab = row.find(u'\t');
            u16v code = tab == u16::npos ? u16v(row) : u16v(row).substr(0, tab);
            u16v text = tab == u16::npos ? u16v() : u16v(row).substr(tab + 1);
            index.try_emplace(code, CommandMatch{code, text});
        }
    }
    return index;
}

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

    const auto index = IndexCommands(commands);
    for (size_t c = 0; c < keys.size(); ++c) {
        TStringList& out = *current[c];
        out.Lines.clear();
        out.Lines.reserve(keys[c]->Count());
        for (const u16& keyRow : keys[c]->Lines) {
            size_t tab = keyRow.find(u'\t');
            u16v slotCode = tab == u16::npos ? u16v(keyRow) : u16v(keyRow).substr(0, tab);
            u16v keyName = tab == u16::npos ? u16v() : u16v(keyRow).substr(tab + 1);
            u16 row;
            row.reserve(keyRow.size() + 40);
            row.append(slotCode).append(1, u'\t').append(keyName).append(1, u'\t');
            auto slot = ParseInt32(slotCode);
            if (slot && *slot >= 0 && static_cast<size_t>(*slot) < source.Count()) {
                const u16v bound = u16v(source[static_cast<size_t>(*slot)]).substr(0, 3);
                auto hit = index.find(bound);
                if (hit != index.end()) row.append(hit->second.Code).append(1, u'\t').append(hit->second.Text);
                else row.append(1, u'\t');
            } else {
                row += u"\t";
            }
            out.Add(std::move(row));
        }
    }
}

}  // namespace kfk
