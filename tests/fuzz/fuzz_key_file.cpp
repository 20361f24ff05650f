// The key-file image a save writes (SetSaveFile's model), from assignment
// lists built out of the input: the definition file and a key file (see
// SplitTwo) give the catalogues and assignments as a read does; every line
// of the key file that holds a TAB is added as a raw assignment row too
// (line i to list i mod 3), so rows naming no line, or any code, come up.
//
// Checked: the image against the bytes of the definition (an error exactly
// when a row names no line, and then the destination untouched);
// ImageDiffers and ChangeLines against a line-by-line comparison; and, where
// the change lines carry their own slot numbers, that applying them to the
// definition gives the image back.
#include <array>
#include <map>

#include "fuzz_support.h"
#include "model/assignments.h"
#include "model/catalogue.h"
#include "model/key_file.h"

using namespace kfk;
using namespace kfk::fuzz;

namespace {

const u16 kDefinitionPath = u"/scratch/kelbFM.ke_";

// The field of a TAB-separated row (0-based), or nothing when there are fewer.
std::optional<u16> Field(const u16& row, size_t index) {
    size_t start = 0;
    for (size_t k = 0; k < index; ++k) {
        const size_t tab = row.find(u'\t', start);
        if (tab == u16::npos) return std::nullopt;
        start = tab + 1;
    }
    return row.substr(start, row.find(u'\t', start) - start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CodePage& cp = *CodePage::Get(932);
    const auto [definitionBytes, keyBytes] = SplitTwo(AsBytes(data, size));
    const TStringList definition = ListOf(definitionBytes, kSlotCount + kLinesPastDefinition);
    const TStringList keyFile = ListOf(keyBytes, kSlotCount + kLinesPastDefinition);

    ReadTables tables;
    auto& [map, keyLists, currentLists, commandLists] = tables;
    tables.ReadCatalogues(definition, cp);
    tables.ReadAssignments(keyFile.Count() ? keyFile : definition, definition, cp);

    // What the rows say: the code each line gets. A row is written when its
    // slot code names a line of the definition file within its own layer's
    // slots that no earlier row has taken (the first row of a line wins); any
    // other row is left out. The build stops only at a written line whose
    // first 103 bytes hold a character code page 932 cannot write (it would
    // be cut to '?').
    std::map<size_t, u16> codes;
    std::optional<size_t> unwritableLine;
    auto writable = [&](const u16& line) {
        if (AllAscii(line)) return true;
        size_t bytes = 0;
        for (size_t i = 0; i < line.size() && bytes < 103; ++i) {
            const Bytes one = cp.Encode(line.substr(i, 1));
            if (one == "?" && line[i] != u'?') return false;
            bytes += one.size();
        }
        return true;
    };
    for (size_t c = 0; c < currentLists.size(); ++c) {
        for (const u16& row : currentLists[c].Lines) {
            const u16 slotCode = *Field(row, 0);
            const auto slot = ParseInt32(slotCode);
            if (!slot || *slot < kKeyCategories[c].FirstSlot || *slot > kKeyCategories[c].LastSlot ||
                static_cast<size_t>(*slot) >= definition.Count())
                continue;
            const auto n = static_cast<size_t>(*slot);
            if (codes.count(n)) continue;
            if (!unwritableLine && !writable(definition[n])) unwritableLine = n;
            const auto code = Field(row, 2);
            codes[n] = (code && !code->empty()) ? *code : slotCode;
        }
    }

    TStringList image;
    image.Add(u"left from before");
    image.Encoding = TextEncoding::Utf16BeBom;
    const TStringList before = image;
    try {
        image = BuildKeyFileImage(definition, map, cp, kDefinitionPath);
    } catch (const AppError& e) {
        FUZZ_CHECK(unwritableLine.has_value(),
                   std::string("an error though every written line can be written: ") + e.what());
        const u16& english = e.Text(false);
        FUZZ_CHECK(english.find(kDefinitionPath) != u16::npos, "the error does not name the file: " + U16ToUtf8(english));
        FUZZ_CHECK(english.rfind(u"line " + IntToU16(static_cast<long long>(*unwritableLine) + 1) + u":", 0) == 0 &&
                       english.find(u"cannot be written in code page 932") != u16::npos,
                   "the error does not name the first unwritable line: " + U16ToUtf8(english));
        FUZZ_CHECK(image.Lines == before.Lines && image.Encoding == before.Encoding,
                   "a failed image build changed its destination");
        return 0;
    }
    FUZZ_CHECK(!unwritableLine, "no error for line " + std::to_string(unwritableLine.value_or(0) + 1) +
                                    ", which code page 932 cannot write");
    FUZZ_CHECK(image.Count() == definition.Count() && image.Encoding == definition.Encoding,
               "the image is not line for line the definition file");
    for (size_t n = 0; n < definition.Count(); ++n) {
        auto it = codes.find(n);
        if (it == codes.end()) {
            FUZZ_CHECK(image[n] == definition[n], "line " + std::to_string(n) + " changed without a row for it");
            continue;
        }
        const Bytes want = cp.Encode(it->second) + ByteColumns(cp.Encode(definition[n]), 4, 103);
        FUZZ_CHECK(cp.Encode(image[n]) == want, "image line " + std::to_string(n) + " is " +
                                                    Hex(cp.Encode(image[n])) + ", want " + Hex(want));
    }

    // Unsaved-change check and change lines, against a plain comparison.
    bool anyDiffers = false;
    std::vector<u16> wantChanges;
    for (size_t n = 0; n < image.Count(); ++n) {
        if (image[n] != definition[n]) {
            anyDiffers = true;
            wantChanges.push_back(image[n]);
        }
    }
    FUZZ_CHECK(!ImageDiffers(image, image), "an image differs from itself");
    FUZZ_CHECK(ImageDiffers(image, definition) == anyDiffers, "ImageDiffers disagrees with a line-by-line comparison");
    if (image.Count() > 0) {
        TStringList shorter = image;
        shorter.Lines.pop_back();
        FUZZ_CHECK(ImageDiffers(image, shorter), "a line the known image lacks does not count as different");
        TStringList longer = image;
        longer.Add(u"extra");
        FUZZ_CHECK(!ImageDiffers(image, longer), "lines the image lacks count as different");
    }
    const TStringList changes = ChangeLines(image, definition);
    FUZZ_CHECK(changes.Lines == wantChanges, "ChangeLines gives " + std::to_string(changes.Count()) + " lines, want " +
                                                 std::to_string(wantChanges.size()));
    FUZZ_CHECK(changes.Encoding == TextEncoding::Ansi, "change lines are not a new ANSI list");

    // Applying the change lines gives the image back when each of them
    // carries a 3-byte code and the number of its own line at bytes 8-10.
    bool placeable = true;
    for (size_t n = 0; n < image.Count() && placeable; ++n) {
        if (image[n] == definition[n]) continue;
        auto it = codes.find(n);
        const Bytes slotBytes = ByteColumns(cp.Encode(definition[n]), 8, 10);
        const auto slot = ParseInt32(cp.Decode(slotBytes));
        placeable = it != codes.end() && cp.Encode(it->second).size() == 3 && slot && *slot >= 0 &&
                    static_cast<size_t>(*slot) == n;
    }
    if (placeable) {
        const TStringList applied = ApplyChangeLines(definition, changes, cp, u"/scratch/kelbFM.ke1");
        FUZZ_CHECK(applied.Count() == image.Count(), "applying the change lines changed the line count");
        for (size_t n = 0; n < image.Count(); ++n)
            FUZZ_CHECK(cp.Encode(applied[n]) == cp.Encode(image[n]),
                       "applying the change lines does not give image line " + std::to_string(n) + " back: " +
                           Hex(cp.Encode(applied[n])) + " vs " + Hex(cp.Encode(image[n])));
    }
    return 0;
}
