/*
 * Compares two definition files by their catalogues and by the code each line carries in its first
 * three columns, then sets the key file against both. CompareDefinitions reads each definition
 * into its own key map, derives new commands and added or removed keys, builds the image a save
 * would write, and hands that image to LostBindings. The line index ties the parts together: line
 * n of the key file, the image and either definition is taken as the same slot. UpgradeReportText
 * only formats the finished report.
 */
#include "model/upgrade_report.h"

#include <map>
#include <set>

#include "model/catalogue.h"
#include "model/key_file.h"
#include "model/key_map.h"
#include "platform/codepage.h"

namespace kfk {

namespace {
// Every command of the catalogue by code, the no-function command included;
// the first of a code as a read finds it.
std::map<u16, u16> CommandsByCode(const KeyMap& map) {
    std::map<u16, u16> commands;
    for (size_t g = 0; g < KeyMap::kGroupCount; ++g)
        for (const Command& c : map.Commands(g)) commands.emplace(c.Code, c.Text);
    return commands;
}

// Key names by slot code, compared as text. When a slot is catalogued twice, emplace keeps the
// first name.
std::map<u16, u16> KeysBySlot(const KeyMap& map) {
    std::map<u16, u16> keys;
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c)
        for (const CatalogueKey& k : map.Keys(c)) keys.emplace(k.SlotCode, k.KeyName);
    return keys;
}

// The code in columns 1 to 3 of line n, counted in bytes of the code page. A line past the end
// gives an empty string, so callers that must tell a missing line from an empty code check the
// count themselves.
u16 CodeOf(const TStringList& lines, size_t n, const CodePage& cp) {
    return n < lines.Count() ? cp.Columns(lines[n], 1, 3) : u16();
}
}  // namespace

std::vector<UpgradeReport::LostBinding> LostBindings(const TStringList& keyFile, const TStringList& image,
                                                     const TStringList& newDefinition,
                                                     const TStringList* oldDefinition, const CodePage& cp) {
    // Reads its own catalogues, so it needs only the lines and the image, not a caller's key map.
    // Without an old definition oldCommands stays empty, and so does OldCommand in each entry.
    KeyMap now, before;
    now.ReadCatalogues(newDefinition, cp);
    const std::map<u16, u16> commands = CommandsByCode(now);
    std::map<u16, u16> oldCommands;
    if (oldDefinition) {
        before.ReadCatalogues(*oldDefinition, cp);
        oldCommands = CommandsByCode(before);
    }
    std::vector<UpgradeReport::LostBinding> lost;
    for (size_t n = 0; n < keyFile.Count() && n < image.Count(); ++n) {
        // All three tests must fail for a line to count as lost. If the key file holds 905, the
        // image 012 and the new catalogue has no 905, the line is listed; if the catalogue does
        // name 905, it is not, even though the save writes something else.
        const u16 code = CodeOf(keyFile, n, cp), written = CodeOf(image, n, cp);
        // A blank code binds nothing: there is nothing to lose.
        if (code == written || commands.count(code) || TrimBlanks(code).empty()) continue;
        // The slot and key name come from the same line of the new definition. Where that gives no
        // slot code, the line index stands in.
        const DefinitionFields fields = ReadDefinitionFields(n < newDefinition.Count() ? u16v(newDefinition[n]) : u16v(),
                                                             cp);
        const auto old = oldCommands.find(code);
        lost.push_back({fields.SlotCode.empty() ? IntToU16(static_cast<long long>(n)) : fields.SlotCode,
                        fields.KeyName, code, old == oldCommands.end() ? u16() : old->second, written});
    }
    return lost;
}

UpgradeReport CompareDefinitions(const TStringList& oldDefinition, const TStringList& newDefinition,
                                 const TStringList& keyFile, const CodePage& cp, const u16& definitionPath) {
    UpgradeReport report;
    KeyMap before, now;
    before.ReadCatalogues(oldDefinition, cp);
    now.ReadCatalogues(newDefinition, cp);

    const std::map<u16, u16> oldCommands = CommandsByCode(before);
    // A command may sit in several groups; the set lets its code into the report once, with the
    // name met first.
    std::set<u16> listed;
    for (size_t g = 0; g < KeyMap::kGroupCount; ++g)
        for (const Command& c : now.Commands(g))
            if (!oldCommands.count(c.Code) && listed.insert(c.Code).second) report.NewCommands.push_back({c.Code, c.Text});

    // Slots alone decide here: a key that keeps its slot but gets another name is neither added
    // nor removed.
    const std::map<u16, u16> oldKeys = KeysBySlot(before), newKeys = KeysBySlot(now);
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        for (const CatalogueKey& k : now.Keys(c))
            if (!oldKeys.count(k.SlotCode)) report.KeysAdded.push_back({k.SlotCode, k.KeyName});
        for (const CatalogueKey& k : before.Keys(c))
            if (!newKeys.count(k.SlotCode)) report.KeysRemoved.push_back({k.SlotCode, k.KeyName});
    }

    // The key file over the new definition file, and what a save of it writes.
    now.ReadAssignments(keyFile, newDefinition, cp);
    // The image is built from the assignments just read into now, so that read has to come first.
    const TStringList image = BuildKeyFileImage(newDefinition, now, cp, definitionPath);
    report.Lost = LostBindings(keyFile, image, newDefinition, &oldDefinition, cp);

    // Keys of both files whose default moved while the user had bound another command.
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        for (const CatalogueKey& k : now.Keys(c)) {
            if (!oldKeys.count(k.SlotCode)) continue;
            // The slot code doubles as a line index. Text that is no number is skipped, and so is
            // a negative value, which the cast to size_t would turn into a huge index.
            const auto slot = ParseInt32(k.SlotCode);
            if (!slot || *slot < 0) continue;
            const auto n = static_cast<size_t>(*slot);
            const u16 oldDefault = CodeOf(oldDefinition, n, cp), newDefault = CodeOf(newDefinition, n, cp);
            const u16 bound = CodeOf(keyFile, n, cp);
            // With an old default of 001 and a new one of 002, a key bound to 005 is listed, while
            // one still on 001 is not. The count test keeps out slots beyond the key file, whose
            // empty code would otherwise pass for a different binding.
            if (oldDefault != newDefault && n < keyFile.Count() && bound != oldDefault)
                report.DefaultsChanged.push_back({k.SlotCode, k.KeyName, oldDefault, newDefault, bound});
        }
    }
    return report;
}

u16 UpgradeReportText(const UpgradeReport& r, bool japanese) {
    u16 text;
    // Appends to text through the captured reference. A part with no entries still gets its
    // heading, with a count of 0.
    auto heading = [&](const char16_t* jpn, const char16_t* eng, size_t count) {
        text += (japanese ? u16(jpn) : u16(eng)) + u" (" + IntToU16(static_cast<long long>(count)) + u")\r\n";
    };
    heading(u"保存すると失われる割り当て", u"Bindings a save would lose", r.Lost.size());
    for (const auto& l : r.Lost) {
        text += u"  " + l.SlotCode + u" " + l.KeyName + u": " + l.Code;
        // The old name is left out along with its leading space when the old definition had none
        // for the code.
        if (!l.OldCommand.empty()) text += u" " + l.OldCommand;
        text += (japanese ? u"  → " : u"  -> ") + l.Written + u"\r\n";
    }
    heading(u"新しいコマンド", u"New commands", r.NewCommands.size());
    for (const auto& c : r.NewCommands) text += u"  " + c.Code + u" " + c.Name + u"\r\n";
    heading(u"既定が変わったキー (別のコマンドを割り当て済み)", u"Keys whose default changed (bound to another command)",
            r.DefaultsChanged.size());
    for (const auto& d : r.DefaultsChanged)
        text += u"  " + d.SlotCode + u" " + d.KeyName + u": " + d.OldDefault + (japanese ? u" → " : u" -> ") +
                d.NewDefault + (japanese ? u" (割り当て " : u" (bound ") + d.Bound + u")\r\n";
    heading(u"追加されたキー", u"Keys added", r.KeysAdded.size());
    for (const auto& k : r.KeysAdded) text += u"  " + k.SlotCode + u" " + k.KeyName + u"\r\n";
    heading(u"削除されたキー", u"Keys removed", r.KeysRemoved.size());
    for (const auto& k : r.KeysRemoved) text += u"  " + k.SlotCode + u" " + k.KeyName + u"\r\n";
    return text;
}

}  // namespace kfk
