// Catalogues from any definition file: the three fields of every line agree
// with the bytes at their columns, and the key and command lists hold
// exactly the rows the catalogue rules give, in line order, each group
// headed by the no-function row.
#include <array>
#include <vector>

#include "fuzz_support.h"
#include "model/catalogue.h"

using namespace kfk;
using namespace kfk::fuzz;

namespace {

// Units first..last (1-based) of an ASCII text: its bytes first..last.
u16v AsciiColumns(u16v text, size_t first, size_t last) {
    if (first > text.size()) return {};
    return text.substr(first - 1, last - first + 1);
}

void CheckFields(const CodePage& cp, const u16& line, const DefinitionFields& f) {
    if (AllAscii(line)) {   // bytes are units: the same reference without the round trips
        FUZZ_CHECK(f.SlotCode == AsciiColumns(line, 8, 10), "slot code is not units 8-10 of " + Units(line));
        FUZZ_CHECK(f.KeyName == TrimBlanksView(AsciiColumns(line, 20, 41)), "key name is not units 20-41 trimmed of " + Units(line));
        FUZZ_CHECK(f.CommandName == TrimBlanksView(AsciiColumns(line, 57, 85)),
                   "command name is not units 57-85 trimmed of " + Units(line));
        return;
    }
    const Bytes bytes = cp.Encode(line);
    auto trimmedBytes = [&](size_t first, size_t last) {
        return cp.Encode(TrimBlanks(cp.Decode(ByteColumns(bytes, first, last))));
    };
    FUZZ_CHECK(cp.Encode(f.SlotCode) == ByteColumns(bytes, 8, 10), "slot code is not bytes 8-10 of " + Hex(bytes));
    FUZZ_CHECK(cp.Encode(f.KeyName) == trimmedBytes(20, 41), "key name is not bytes 20-41 trimmed of " + Hex(bytes));
    FUZZ_CHECK(cp.Encode(f.CommandName) == trimmedBytes(57, 85),
               "command name is not bytes 57-85 trimmed of " + Hex(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CodePage& cp = *CodePage::Get(932);
    const TStringList definition = ListOf(AsBytes(data, size), kSlotCount);

    ReadTables tables;
    auto& [map, keyLists, currentLists, commandLists] = tables;
    tables.ReadCatalogues(definition, cp);

    // The rows the rules give: lines 0..767 only; a key row when the name is
    // longer than its category's threshold, a command row when there is a
    // command name; drive commands carry their key name too.
    std::array<std::vector<u16>, 3> wantKeys;
    std::array<std::vector<u16>, 5> wantCommands;
    for (auto& g : wantCommands) g.push_back(kNoFunctionCode + u"\t" + kNoFunctionText);
    for (size_t n = 0; n < definition.Count() && n < static_cast<size_t>(kSlotCount); ++n) {
        const DefinitionFields f = ReadDefinitionFields(definition[n], cp);
        CheckFields(cp, definition[n], f);
        const size_t category = n / 256;
        if (f.KeyName.size() > kKeyCategories[category].MinNameLength()) wantKeys[category].push_back(f.SlotCode + u"\t" + f.KeyName);
        if (!f.CommandName.empty()) {
            const int group = CommandGroupOfLine(static_cast<int>(n));
            u16 row = f.SlotCode + u"\t" + f.CommandName;
            if (group == 4) row += u"  " + f.KeyName;
            wantCommands[static_cast<size_t>(group)].push_back(row);
        }
    }
    for (size_t c = 0; c < 3; ++c)
        FUZZ_CHECK(keyLists[c].Lines == wantKeys[c], "key list " + std::to_string(c) + " has " +
                                                         std::to_string(keyLists[c].Count()) + " rows, want " +
                                                         std::to_string(wantKeys[c].size()));
    for (size_t g = 0; g < 5; ++g)
        FUZZ_CHECK(commandLists[g].Lines == wantCommands[g], "command group " + std::to_string(g) + " has " +
                                                                 std::to_string(commandLists[g].Count()) +
                                                                 " rows, want " + std::to_string(wantCommands[g].size()));
    return 0;
}
