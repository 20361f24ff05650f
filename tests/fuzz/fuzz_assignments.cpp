// Assignments from any key file against any definition file (the input holds
// both, see SplitTwo): the loaded image is the key file's bytes 1-3 before
// the definition's bytes 4-103 line by line, and every assignment row is the
// one a plain scan of the command groups finds for the key.
#include <array>

#include "fuzz_support.h"
#include "model/assignments.h"
#include "model/catalogue.h"

using namespace kfk;
using namespace kfk::fuzz;

namespace {

// The first command row in group order (each group top to bottom) whose code
// is the bound code: its code and everything after its first TAB.
std::optional<u16> ScanCommands(const std::array<TStringList, 5>& groups, const u16& bound) {
    for (const TStringList& g : groups) {
        for (const u16& row : g.Lines) {
            const size_t tab = row.find(u'\t');
            const u16 code = row.substr(0, tab);
            if (code == bound) return code + u"\t" + (tab == u16::npos ? u16() : row.substr(tab + 1));
        }
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CodePage& cp = *CodePage::Get(932);
    const auto [keyBytes, definitionBytes] = SplitTwo(AsBytes(data, size));
    const TStringList keyFile = ListOf(keyBytes, kSlotCount + kLinesPastDefinition);
    const TStringList definition = ListOf(definitionBytes, kSlotCount + kLinesPastDefinition);

    ReadTables tables;
    auto& [map, keyLists, currentLists, commandLists] = tables;
    tables.ReadCatalogues(definition, cp);
    TStringList keyRead;

    // Once with the key file, once with the definition standing in for it.
    for (const TStringList* source : {&keyFile, &definition}) {
        keyRead = tables.ReadAssignments(*source, definition, cp);

        FUZZ_CHECK(keyRead.Count() == source->Count(), "the loaded image has " + std::to_string(keyRead.Count()) +
                                                          " lines, the key file " + std::to_string(source->Count()));
        for (size_t i = 0; i < source->Count(); ++i) {
            const u16v head = (*source)[i], tail = i < definition.Count() ? u16v(definition[i]) : u16v();
            if (AllAscii(head) && AllAscii(tail)) {   // bytes are units: the same reference, no round trips
                const u16v a = head.substr(0, 3), b = tail.substr(std::min<size_t>(3, tail.size()), 100);
                const u16v got = keyRead[i];
                FUZZ_CHECK(got.size() == a.size() + b.size() && got.substr(0, a.size()) == a && got.substr(a.size()) == b,
                           "loaded image line " + std::to_string(i) + " is " + Units(got) + ", want " + Units(a) +
                               " + " + Units(b));
                continue;
            }
            const Bytes want = ByteColumns(cp.Encode((*source)[i]), 1, 3) +
                               (i < definition.Count() ? ByteColumns(cp.Encode(definition[i]), 4, 103) : Bytes());
            FUZZ_CHECK(cp.Encode(keyRead[i]) == want,
                       "loaded image line " + std::to_string(i) + " is " + Hex(cp.Encode(keyRead[i])) + ", want " + Hex(want));
        }

        for (size_t c = 0; c < 3; ++c) {
            FUZZ_CHECK(currentLists[c].Count() == keyLists[c].Count(),
                       "assignment list " + std::to_string(c) + " is not parallel to its key list");
            for (size_t r = 0; r < keyLists[c].Count(); ++r) {
                const u16& keyRow = keyLists[c][r];
                const size_t tab = keyRow.find(u'\t');
                const u16 slotCode = keyRow.substr(0, tab);
                u16 want = slotCode + u"\t" + (tab == u16::npos ? u16() : keyRow.substr(tab + 1)) + u"\t";
                std::optional<u16> match;
                // The bound code: the first three characters of the slot's line.
                if (auto slot = ParseInt32(slotCode); slot && *slot >= 0 && static_cast<size_t>(*slot) < source->Count())
                    match = ScanCommands(commandLists, (*source)[static_cast<size_t>(*slot)].substr(0, 3));
                want += match ? *match : u16(u"\t");
                FUZZ_CHECK(currentLists[c][r] == want, "assignment row " + std::to_string(r) + " of list " +
                                                           std::to_string(c) + " is " + Units(currentLists[c][r]) +
                                                           ", want " + Units(want));
                // A row views as its four fields.
                const AssignmentView f = ViewAssignmentRow(currentLists[c][r]);
                FUZZ_CHECK(f.SlotCode == slotCode, "the row's slot code does not view back");
            }
        }
    }
    return 0;
}
