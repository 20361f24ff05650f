// The readers of another key map (the first byte chooses: a JSON key list,
// a CSV key list, a key file) and the comparison with the sample's key map.
//
// Checked: a reader either refuses the file with an error naming it (and a
// line within the file when it names one) or gives bindings a comparison can
// take: slots 0-767, a key list's codes empty or three digits, no key twice.
// Every row of the comparison differs from what the key runs; applying the
// rows binds exactly the appliable ones to the other command, as one step
// that one undo takes back to the same key-file image.
#include <set>

#include "fuzz_support.h"
#include "model/key_file.h"
#include "model/key_map_compare.h"
#include "sample_data.h"

using namespace kfk;
using namespace kfk::fuzz;

namespace {

const u16 kPath = u"/scratch/other.map";

struct Sample {
    TStringList definition;
    KeyMapDocument doc;
    Sample() {
        definition.SetBytes(sample::DefinitionFileBytes(), *CodePage::Get(932));
        doc.Read(&definition, definition, definition, *CodePage::Get(932));
    }
};

bool ThreeDigits(u16v s) {
    return s.size() == 3 && s.find_first_not_of(u"0123456789") == u16v::npos;
}

size_t LineCount(std::string_view bytes) {
    size_t n = 1;
    for (char c : bytes) n += c == '\n';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static Sample sample;
    const CodePage& cp = *CodePage::Get(932);
    const int reader = data[0] % 3;
    const std::string_view bytes = AsBytes(data + 1, size - 1);

    OtherKeyMap other;
    try {
        other = reader == 0 ? ReadJsonKeyList(bytes, kPath)
                : reader == 1 ? ReadCsvKeyList(bytes, kPath)
                              : ReadKeyFileMap(bytes, cp, kPath);
    } catch (const AppError& e) {
        FUZZ_CHECK(reader != 2, "a key file was refused: " + std::string(e.what()));
        const u16& english = e.Text(false);
        FUZZ_CHECK(english.find(kPath) != u16::npos, "the error does not name the file: " + U16ToUtf8(english));
        if (english.rfind(u"Line ", 0) == 0) {
            const auto line = ParseInt32(u16v(english).substr(5, english.find(u' ', 5) - 5));
            FUZZ_CHECK(line && *line >= 1 && static_cast<size_t>(*line) <= LineCount(bytes),
                       "the error names a line the file does not have: " + U16ToUtf8(english));
        }
        return 0;
    }
    std::set<std::pair<size_t, int>> keys;
    for (const OtherBinding& b : other.Bindings) {
        FUZZ_CHECK(b.Slot >= 0 && b.Slot < kSlotCount, "a slot beyond the layers: " + std::to_string(b.Slot));
        if (reader == 2) continue;
        FUZZ_CHECK(b.Category.has_value(), "a key list's key without its layer");
        FUZZ_CHECK(b.Code.empty() || ThreeDigits(b.Code), "a key list's code is not three digits: " + Units(b.Code));
        FUZZ_CHECK(keys.insert({*b.Category, b.Slot}).second, "a key listed twice: " + std::to_string(b.Slot));
    }

    KeyMapDocument& doc = sample.doc;
    const std::vector<CompareRow> rows = CompareKeyMaps(doc, other, sample.definition);
    size_t appliable = 0;
    for (const CompareRow& r : rows) {
        if (!r.Key) {
            FUZZ_CHECK(r.State == CompareState::NotCatalogued, "a row without a key that is not skipped");
            continue;
        }
        const Assignment& a = doc.Map().Assignments(r.Key->Category)[r.Key->Row];
        FUZZ_CHECK(r.State != CompareState::Appliable || r.OtherCode != a.CommandCode,
                   "an appliable row that runs its command already: " + Units(a.SlotCode));
        appliable += r.State == CompareState::Appliable;
    }
    const Bytes before = BuildKeyFileImage(sample.definition, doc.Map(), cp, u"def").GetBytes(cp);
    const bool couldUndo = doc.CanUndo();
    const size_t changed = ApplyCompareRows(doc, rows);
    FUZZ_CHECK(changed == appliable, "applied " + std::to_string(changed) + " of " + std::to_string(appliable) +
                                         " appliable rows");
    for (const CompareRow& r : rows) {
        if (!r.Key) continue;
        const Assignment& a = doc.Map().Assignments(r.Key->Category)[r.Key->Row];
        if (r.State == CompareState::Appliable)
            FUZZ_CHECK(a.CommandCode == r.OtherCode, "an appliable row was not applied: " + Units(a.SlotCode));
    }
    if (changed == 0) {
        FUZZ_CHECK(doc.CanUndo() == couldUndo, "an apply that changed nothing was recorded");
        return 0;
    }
    FUZZ_CHECK(doc.Undo(), "the apply cannot be undone");
    FUZZ_CHECK(BuildKeyFileImage(sample.definition, doc.Map(), cp, u"def").GetBytes(cp) == before,
               "one undo does not bring the key map back");
    return 0;
}
