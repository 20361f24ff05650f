// The key list as a file to keep, print or process: every catalogued key of
// the three layers with its slot, name, command, default and marks, as an
// HTML page for printing (the Key layer's keyboard filling the first page,
// the keys changed from their defaults, the other layers' keyboards, then a
// table), as CSV for a spreadsheet, or as JSON for programs. The rows are SheetLayer's,
// so the export says exactly what the key list and the keyboard window show.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/edit_history.h"
#include "model/key_map.h"
#include "model/key_sheet.h"

namespace kfk {

// The words of the HTML page in the language in force; the window fills
// them from its captions. CSV and JSON are for programs: their column names
// are fixed English words whatever the language.
struct ExportTexts {
    u16 Language = u"ja";   // the page's lang attribute
    u16 Title;              // the page title and the heading of every page
    u16 Legend;             // the heading of the legend
    std::array<u16, 5> StateNames;   // by KeyState
    u16 TableHeading;       // above the table of bound keys
    u16 MyChanges;          // the heading of the page of keys changed from their defaults
    u16 NoChanges;          // that page's line when no key is
    std::array<u16, 3> LayerNames;   // Key, Shift+Key, Ctrl+Key in the page's language
    u16 Layer, Slot, Key, Command, Text, Default, DefaultText, Changed, Unsaved;   // table columns
    u16 Yes;                // the mark in the Changed and Unsaved columns
};

// The parts, for tests and for callers that want one format. HTML and JSON
// are UTF-8 without a byte-order mark, CSV UTF-8 with one (so a spreadsheet
// reads its Japanese right) and CR LF.
std::string KeyListJson(const KeyMap& map, const SavedBindings& saved);
std::string KeyListCsv(const KeyMap& map, const SavedBindings& saved);
std::string KeyListHtml(const KeyMap& map, const SavedBindings& saved, const ExportTexts& texts);

// One export format: everything the program knows about it. The save
// dialog's file types, the choice by a file's extension, the command line's
// --format and the script's file type all read kExportFormats.
struct ExportFormat {
    const char* Name;   // "html": --format, the script's file type
    // The extensions that choose the format (any case); the first is the save
    // dialog's pattern ("*.html").
    std::array<const char16_t*, 2> Extensions;
    int FilterTag;                  // the save dialog's file-type text in Main.txt
    const char* FilterLabel;        // the name of the label that holds it
    const char16_t* FilterText;     // its built-in (Japanese) text
    std::string (*Write)(const KeyMap& map, const SavedBindings& saved, const ExportTexts& texts);

    bool operator==(const ExportFormat& other) const { return std::string_view(Name) == other.Name; }
};

// In the order the save dialog lists them; the first is the dialog's default.
inline constexpr ExportFormat kExportFormats[] = {
    {"html", {u"html", u"htm"}, 2721, "LabelFilterHtml", u"HTML ファイル (*.html)", KeyListHtml},
    {"csv", {u"csv", nullptr}, 2722, "LabelFilterCsv", u"CSV ファイル (*.csv)",
     [](const KeyMap& map, const SavedBindings& saved, const ExportTexts&) { return KeyListCsv(map, saved); }},
    {"json", {u"json", nullptr}, 2723, "LabelFilterJson", u"JSON ファイル (*.json)",
     [](const KeyMap& map, const SavedBindings& saved, const ExportTexts&) { return KeyListJson(map, saved); }},
};

// The format of that name (any case), or nothing.
std::optional<ExportFormat> ExportFormatNamed(u16v name);
// The format a file name's extension names (any case); nothing for another
// or no extension.
std::optional<ExportFormat> ExportFormatOfPath(u16v path);
// The place of a format in kExportFormats: the save dialog's file type.
size_t ExportFormatIndex(const ExportFormat& format);
// The names joined: ExportFormatNames("|") is "html|csv|json";
// ExportFormatNames(", ", "\"") is "\"html\", \"csv\", \"json\"".
std::string ExportFormatNames(std::string_view separator, std::string_view quote = "");

// The file's bytes.
std::string ExportKeyList(const ExportFormat& format, const KeyMap& map, const SavedBindings& saved,
                          const ExportTexts& texts);

// The inline SVG drawing of one layer (a page of its own): a rect per cap of
// PlaceKeys, kSvgScale user units per quarter key across and
// SheetRowScale(picture height) down, inset by kSvgGap on each side, in the
// colours and with the mark of StyleOf. The caps are taller than wide so
// that the drawing fills an A4 landscape page and each cap holds its key's
// name and its command wrapped over up to kCapCommandLines lines. prefix is
// the layer's (KeyCategory::Prefix, "Shift+"), which the caps leave out of
// their key names.
inline constexpr int kSvgScale = 10;
inline constexpr int kSvgGap = 1;
inline constexpr int kCapCommandLines = 3;
int SheetRowScale(int pictureHeight);
std::string LayerSvg(const std::vector<SheetKey>& layer, u16v prefix, const ExportTexts& texts);

}  // namespace kfk
