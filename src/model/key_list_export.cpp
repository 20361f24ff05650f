// The export's dispatch, its JSON and its CSV; the HTML page is in
// key_list_html.cpp.
#include "model/key_list_export.h"

#include "model/export_text.h"

namespace kfk {

std::optional<ExportFormat> ExportFormatNamed(u16v name) {
    for (const ExportFormat& f : kExportFormats)
        if (EqualsIgnoringAsciiCase(name, ToU16(f.Name))) return f;
    return std::nullopt;
}

std::optional<ExportFormat> ExportFormatOfPath(u16v path) {
    const size_t dot = path.find_last_of(u'.');
    const size_t sep = path.find_last_of(u"\\/");
    // A dot before the last separator belongs to a folder: in C:\a.b\list the dot is at 4 and the
    // separator at 6, so there is no extension. A path without a separator needs only the dot.
    if (dot == u16v::npos || (sep != u16v::npos && dot < sep)) return std::nullopt;
    const u16v ext = path.substr(dot + 1);
    // The extension is compared without its dot. Formats with one extension fill the second place
    // with nullptr, which must be skipped before the comparison.
    for (const ExportFormat& f : kExportFormats)
        for (const char16_t* e : f.Extensions)
            if (e && EqualsIgnoringAsciiCase(ext, e)) return f;
    return std::nullopt;
}

size_t ExportFormatIndex(const ExportFormat& format) {
    for (size_t i = 0; i < std::size(kExportFormats); ++i)
        if (kExportFormats[i] == format) return i;
    // A format whose name is not in the table gets the place of the first one, so the result is a
    // valid index either way.
    return 0;
}

std::string ExportFormatNames(std::string_view separator, std::string_view quote) {
    std::string out;
    for (const ExportFormat& f : kExportFormats) {
        // An empty out marks the first pass. This holds because each pass adds a name that is not
        // empty.
        if (!out.empty()) out += separator;
        out += quote;
        out += f.Name;
        out += quote;
    }
    return out;
}

std::string ExportKeyList(const ExportFormat& format, const KeyMap& map, const SavedBindings& saved,
                          const ExportTexts& texts) {
    // The table entry carries its own writer, so a new format needs no branch here. The CSV and
    // JSON writers ignore texts.
    return format.Write(map, saved, texts);
}

std::string KeyListJson(const KeyMap& map, const SavedBindings& saved) {
    std::string out = "{\"layers\": [";
    for (size_t category = 0; category < KeyMap::kCategoryCount; ++category) {
        out += category ? ",\n  " : "\n  ";
        out += "{\"name\": " + JsonString(kKeyCategories[category].ComboText) + ", \"keys\": [";
        // Tells the first key from the later ones, for the comma, and a layer with keys from an
        // empty one, which closes as [] on the same line.
        bool first = true;
        for (const SheetKey& k : SheetLayer(map, saved, category)) {
            out += first ? "\n    " : ",\n    ";
            first = false;
            out += "{\"slot\": " + JsonString(k.SlotCode) + ", \"key\": " + JsonString(k.KeyName) +
                   ", \"command\": " + JsonString(k.CommandCode) + ", \"text\": " + JsonString(k.CommandText) +
                   ", \"default\": " + JsonString(k.DefaultCode) + ", \"default_text\": " +
                   JsonString(k.DefaultText) + ", \"changed_from_default\": " +
                   (k.ChangedFromDefault ? "true" : "false") + ", \"unsaved\": " + (k.Unsaved ? "true" : "false") +
                   "}";
        }
        out += first ? "]}" : "\n  ]}";
    }
    return out + "\n]}\n";
}

std::string KeyListCsv(const KeyMap& map, const SavedBindings& saved) {
    std::string out = "\xEF\xBB\xBF";
    // The names stand in the order in which the row below appends its values; a column added to
    // one must be added at the same place in the other.
    out += "layer,slot,key,command,text,default,default_text,changed_from_default,unsaved,state\r\n";
    for (size_t category = 0; category < KeyMap::kCategoryCount; ++category) {
        const std::string layer = CsvField(kKeyCategories[category].ComboText);
        for (const SheetKey& k : SheetLayer(map, saved, category)) {
            // The flags and the state name go in without CsvField, so the names KeyStateName gives
            // must hold no comma, quote or line break. The other fields come from the files or the
            // layer table and are quoted.
            out += layer + ',' + CsvField(k.SlotCode) + ',' + CsvField(k.KeyName) + ',' + CsvField(k.CommandCode) +
                   ',' + CsvField(k.CommandText) + ',' + CsvField(k.DefaultCode) + ',' + CsvField(k.DefaultText) +
                   ',' + (k.ChangedFromDefault ? "1" : "0") + ',' + (k.Unsaved ? "1" : "0") + ',' +
                   KeyStateName(k.State) + "\r\n";
        }
    }
    return out;
}

}  // namespace kfk
