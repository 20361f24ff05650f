// The key-list export from hostile files: the definition file and a key file
// (see SplitTwo) are read as the program reads them, a few keys are bound
// from the input's bytes so that changed and unsaved keys come up, and all
// three formats are written.
//
// Checked: every file is well-formed UTF-8 (lone surrogates and undecodable
// bytes included); the JSON reads back under a strict reader with three
// layers holding the key list's keys, in its order, with their slot codes
// and flags; the CSV has its byte-order mark and one row per key; the page
// has one drawing per layer and no markup that came from the files.
#include <set>

#include "fuzz_support.h"
#include "model/key_list_export.h"
#include "support/json_reader.h"

using namespace kfk;
using namespace kfk::fuzz;

namespace {

// The text as the export writes it: a unit that is no character (a lone
// surrogate) becomes U+FFFD.
u16 Replaced(const u16& text) {
    u16 out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += c;
            out += text[++i];
        } else {
            out += (c >= 0xD800 && c <= 0xDFFF) ? u'\uFFFD' : c;
        }
    }
    return out;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CodePage& cp = *CodePage::Get(932);
    const auto [definitionBytes, keyBytes] = SplitTwo(AsBytes(data, size));
    // Lines past the slots feed only the loaded image, which no export shows.
    const TStringList definition = ListOf(definitionBytes, kSlotCount);
    const TStringList keyFile = ListOf(keyBytes, kSlotCount);
    KeyMap map;
    map.ReadCatalogues(definition, cp);
    map.ReadAssignments(keyFile.Count() ? keyFile : definition, definition, cp);
    SavedBindings saved;
    saved.Take(map);
    // Bind a few keys to commands the input picks: changed, unsaved marks.
    for (size_t i = 0; i + 2 < keyBytes.size() && i < 12; i += 3) {
        const size_t category = static_cast<uint8_t>(keyBytes[i]) % KeyMap::kCategoryCount;
        const size_t group = static_cast<uint8_t>(keyBytes[i + 1]) % KeyMap::kGroupCount;
        const auto& commands = map.Commands(group);
        const auto& keys = map.Assignments(category);
        if (commands.empty() || keys.empty()) continue;
        map.Bind(category, static_cast<uint8_t>(keyBytes[i + 2]) % keys.size(),
                 commands[static_cast<uint8_t>(keyBytes[i + 2]) % commands.size()]);
    }

    const std::string json = KeyListJson(map, saved);
    FUZZ_CHECK(test::IsValidUtf8(json), "the JSON is no well-formed UTF-8");
    test::JsonValue doc;
    try {
        doc = test::ReadJson(json);
    } catch (const std::exception& e) {
        Fail(__FILE__, __LINE__, "ReadJson(json)", std::string("the JSON does not read back: ") + e.what());
    }
    const auto& layers = doc["layers"].Items;
    FUZZ_CHECK(layers.size() == KeyMap::kCategoryCount, "not three layers");
    size_t keyCount = 0;
    for (size_t c = 0; c < layers.size(); ++c) {
        const std::vector<SheetKey> sheet = SheetLayer(map, saved, c);
        const auto& keys = layers[c]["keys"].Items;
        FUZZ_CHECK(keys.size() == sheet.size(), "layer " + std::to_string(c) + " has " + std::to_string(keys.size()) +
                                                    " keys, the key list " + std::to_string(sheet.size()));
        keyCount += keys.size();
        for (size_t k = 0; k < keys.size(); ++k) {
            const SheetKey& want = sheet[k];
            FUZZ_CHECK(keys[k]["slot"].Text == Replaced(want.SlotCode) && keys[k]["key"].Text == Replaced(want.KeyName) &&
                           keys[k]["command"].Text == Replaced(want.CommandCode) &&
                           keys[k]["text"].Text == Replaced(want.CommandText),
                       "key " + std::to_string(k) + " of layer " + std::to_string(c) + " is not the key list's: " +
                           Units(keys[k]["key"].Text) + " vs " + Units(want.KeyName));
            FUZZ_CHECK(keys[k]["changed_from_default"].Flag == want.ChangedFromDefault &&
                           keys[k]["unsaved"].Flag == want.Unsaved,
                       "the marks of key " + std::to_string(k) + " of layer " + std::to_string(c) + " differ");
        }
    }

    const std::string csv = KeyListCsv(map, saved);
    FUZZ_CHECK(csv.rfind("\xEF\xBB\xBF", 0) == 0, "the CSV has no byte-order mark");
    FUZZ_CHECK(test::IsValidUtf8(csv), "the CSV is no well-formed UTF-8");
    // Quoted fields may hold no line break (no line of a file does), so rows
    // are lines: a header and one per key.
    FUZZ_CHECK(Count(csv, "\r\n") == keyCount + 1, "the CSV has " + std::to_string(Count(csv, "\r\n")) +
                                                      " lines for " + std::to_string(keyCount) + " keys");

    ExportTexts texts;
    texts.Title = u"<i>x</i>";
    const std::string html = KeyListHtml(map, saved, texts);
    FUZZ_CHECK(test::IsValidUtf8(html), "the page is no well-formed UTF-8");
    FUZZ_CHECK(Count(html, "<svg class=\"keyboard\"") == KeyMap::kCategoryCount,
               "the page does not have one drawing per layer");
    FUZZ_CHECK(Count(html, "<svg") == Count(html, "</svg>"), "a drawing of the page is not closed");
    // Every '<' opens one of the writer's own elements: none came from a text.
    static const std::set<std::string_view> kTags = {"!DOCTYPE", "html", "head", "meta", "title", "style", "body",
                                                "section", "h1", "div", "span", "svg", "g", "rect", "text",
                                                "table", "thead", "tbody", "tr", "th", "td", "p"};
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        size_t from = at + 1 + (html.compare(at + 1, 1, "/") == 0);
        size_t to = html.find_first_of(" >", from);
        const std::string_view tag =
            std::string_view(html).substr(from, to == std::string::npos ? std::string::npos : to - from);
        FUZZ_CHECK(kTags.count(tag), "a text went into the page as markup: <" + std::string(tag));
    }
    return 0;
}
