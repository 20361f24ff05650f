// Reading the catalogues from the definition file.
#include "model/catalogue.h"

#include <algorithm>

#include "model/key_map.h"

#include "platform/codepage.h"

namespace kfk {

namespace {
// Catalogue entries have always been rows "slot TAB name" and "code TAB
// text" cut at their first TAB: a TAB inside the slot code's columns moves
// the rest into the name, and every view and file keeps seeing it so.
void CutAtFirstTab(u16& first, u16& second) {
    const size_t tab = first.find(u'\t');
    if (tab == u16::npos) return;
    second = first.substr(tab + 1) + u"\t" + second;
    first.resize(tab);
}

// The three fields of a line as views, into the line where the cut is a run
// of its units, else into the scratch strings, which are reused from line to
// line: reading a line allocates nothing.
struct FieldViews {
    u16v SlotCode, KeyName, CommandName;
};
struct FieldScratch {
    u16 SlotCode, KeyName, CommandName;
};
FieldViews ViewFields(const CodePage& cp, u16v line, FieldScratch& scratch) {
    CodePage::ColumnCutter cut(cp, line);
    FieldViews f;
    f.SlotCode = cut.CutView(8, 10, scratch.SlotCode);
    f.KeyName = TrimBlanksView(cut.CutView(20, 41, scratch.KeyName));
    f.CommandName = TrimBlanksView(cut.CutView(57, 85, scratch.CommandName));
    return f;
}

}  // namespace

DefinitionFields ReadDefinitionFields(u16v line, const CodePage& cp) {
    FieldScratch scratch;
    const FieldViews f = ViewFields(cp, line, scratch);
    return {u16(f.SlotCode), u16(f.KeyName), u16(f.CommandName)};
}

void KeyMap::ReadCatalogues(const TStringList& definition, const CodePage& cp) {
    Clear();
    const int count = static_cast<int>(std::min<size_t>(definition.Count(), kSlotCount));
    for (auto& group : commands_) group.push_back({kNoFunctionCode, kNoFunctionText});
    FieldScratch scratch;
    for (int n = 0; n < count; ++n) {
        const FieldViews f = ViewFields(cp, definition[static_cast<size_t>(n)], scratch);
        const size_t category = *CategoryOfSlot(n);
        if (!f.KeyName.empty() && f.KeyName.size() > kKeyCategories[category].MinNameLength()) {
            CatalogueKey& key = keys_[category].emplace_back(CatalogueKey{u16(f.SlotCode), u16(f.KeyName)});
            CutAtFirstTab(key.SlotCode, key.KeyName);
        }
        if (!f.CommandName.empty()) {
            const auto group = static_cast<size_t>(CommandGroupOfLine(n));
            Command& command = commands_[group].emplace_back();
            command.Code = f.SlotCode;
            // Drive commands show their key after two blanks.
            if (group == kDriveGroup) {
                command.Text.reserve(f.CommandName.size() + 2 + f.KeyName.size());
                command.Text.append(f.CommandName).append(u"  ").append(f.KeyName);
            } else {
                command.Text = f.CommandName;
            }
            CutAtFirstTab(command.Code, command.Text);
        }
    }
}

}  // namespace kfk
