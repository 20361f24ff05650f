// Applying any difference file to any definition file (the input holds the
// definition, then the difference file, see SplitTwo), against a reference
// that works on the encoded bytes: each change line, in order, puts its
// bytes 1-3 before bytes 4-103 of the line its bytes 8-10 number. The first
// line that numbers no line must stop the whole application with an error
// naming that line and the file.
#include <vector>

#include "fuzz_support.h"
#include "model/key_file.h"

using namespace kfk;
using namespace kfk::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CodePage& cp = *CodePage::Get(932);
    const auto [definitionBytes, changeBytes] = SplitTwo(AsBytes(data, size));
    // A change line names its line in three digits: no line past 999 can be
    // reached. A difference file has a line per changed key at most.
    const TStringList definition = ListOf(definitionBytes, 1000);
    const TStringList changes = ListOf(changeBytes, kSlotCount);
    const u16 changePath = u"/scratch/kelbFM.ke1";

    std::vector<Bytes> want;
    for (const u16& line : definition.Lines) want.push_back(cp.Encode(line));
    std::vector<bool> touched(want.size(), false);
    // Whether the first maxBytes bytes of a line can be written without a '?'
    // standing in for a character code page 932 lacks.
    auto writable = [&](const u16& line, size_t maxBytes) {
        if (AllAscii(line)) return true;
        size_t bytes = 0;
        for (size_t i = 0; i < line.size() && bytes < maxBytes; ++i) {
            const Bytes one = cp.Encode(line.substr(i, 1));
            if (one == "?" && line[i] != u'?') return false;
            bytes += one.size();
        }
        return true;
    };
    std::vector<u16> text = definition.Lines;   // the lines as text, to see what could not be written
    std::optional<size_t> badLine;
    for (size_t k = 0; k < changes.Count() && !badLine; ++k) {
        const Bytes change = cp.Encode(changes[k]);
        const auto slot = ParseInt32(cp.Decode(ByteColumns(change, 8, 10)));
        if (!slot || *slot < 0 || static_cast<size_t>(*slot) >= want.size() || !writable(changes[k], 3) ||
            !writable(text[static_cast<size_t>(*slot)], 103)) {
            badLine = k;
            break;
        }
        touched[static_cast<size_t>(*slot)] = true;
        Bytes& target = want[static_cast<size_t>(*slot)];
        target = ByteColumns(change, 1, 3) + ByteColumns(target, 4, 103);
        text[static_cast<size_t>(*slot)] = cp.Decode(target);
    }

    TStringList applied;
    try {
        applied = ApplyChangeLines(definition, changes, cp, changePath);
    } catch (const AppError& e) {
        FUZZ_CHECK(badLine.has_value(), std::string("an error though every line can be applied: ") + e.what());
        const u16& english = e.Text(false);
        const u16 lineWord = u"Line " + IntToU16(static_cast<long long>(*badLine) + 1) + u" ";
        FUZZ_CHECK(english.find(lineWord) != u16::npos && english.find(changePath) != u16::npos,
                   "the error does not name line " + std::to_string(*badLine + 1) + " and the file: " + e.what());
        return 0;
    }
    FUZZ_CHECK(!badLine, "no error for change line " + std::to_string(*badLine + 1));
    FUZZ_CHECK(applied.Count() == definition.Count() && applied.Encoding == definition.Encoding,
               "the result is not line for line the definition file");
    for (size_t n = 0; n < want.size(); ++n) {
        if (!touched[n]) {
            FUZZ_CHECK(applied[n] == definition[n], "line " + std::to_string(n) + " changed without a change line");
            continue;
        }
        FUZZ_CHECK(cp.Encode(applied[n]) == want[n], "line " + std::to_string(n) + " is " +
                                                         Hex(cp.Encode(applied[n])) + ", want " + Hex(want[n]));
    }
    return 0;
}
