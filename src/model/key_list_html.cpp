// The printable page of the export: for each layer a page with its keyboard
// drawn as inline SVG from PlaceKeys (the geometry the keyboard window uses)
// in the colours and marks of StyleOf, and a legend; then the table of the
// bound keys. Self-contained: no script, no file or font outside the page.
#include <cstdio>

#include "model/export_text.h"
#include "model/key_list_export.h"
#include "model/keyboard_layout.h"

namespace kfk {

namespace {

std::string Colour(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

std::string Num(int n) { return std::to_string(n); }

constexpr int kFontSize = 7;       // user units; a half-width character is about half as wide
constexpr int kMarkFontSize = 8;

// The half-width columns a line of a cap of inner width w holds.
size_t ColumnsFor(int w, int reserved) {
    const int usable = w - 4 - reserved;
    return usable > 0 ? static_cast<size_t>(usable * 2 / kFontSize) : 0;
}

std::string TextLine(int x, int y, const KeyStateStyle& style, u16v text, bool bold = false) {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" fill=\"" + Colour(style.Text) + "\"" +
           (bold ? " font-weight=\"bold\"" : "") + ">" + HtmlText(text) + "</text>";
}

std::string Rect(int x, int y, int w, int h, const KeyStateStyle& style) {
    return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) +
           "\" rx=\"3\" fill=\"" + Colour(style.Fill) + "\" stroke=\"" + Colour(style.Border) + "\"" +
           (style.DashedBorder ? " stroke-dasharray=\"3 2\"" : "") + "/>";
}

// The tooltip of a catalogued cap, as the text of its title: everything the
// cap may have had to cut, a line each. The lines are escaped one by one and
// joined by a character reference, so the breaks are the tooltip's own while
// a control character of the file's text stays a visible Control Picture.
std::string Tooltip(const SheetKey& k, const ExportTexts& texts) {
    return HtmlText(k.SlotCode + u" " + k.KeyName) + "&#10;" + HtmlText(k.CommandCode + u" " + k.CommandText) +
           "&#10;" + HtmlText(texts.Default + u": " + k.DefaultCode + u" " + k.DefaultText) + "&#10;" +
           HtmlText(texts.StateNames[static_cast<size_t>(k.State)]);
}

// The key's name on its cap: without the layer's prefix ("Shift+"), which
// the page's heading says once (the tooltip keeps the whole name).
u16v CapName(const SheetKey& key, u16v prefix) {
    const u16v name = key.KeyName;
    return !prefix.empty() && name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix
               ? name.substr(prefix.size())
               : name;
}

std::string Cap(const KeyCap& cap, const std::optional<SheetKey>& key, u16v prefix, const ExportTexts& texts) {
    const int x = cap.X * kSvgScale + kSvgGap, y = cap.Y * kSvgScale + kSvgGap;
    const int w = cap.W * kSvgScale - 2 * kSvgGap, h = cap.H * kSvgScale - 2 * kSvgGap;
    const KeyState state = key ? key->State : KeyState::Uncatalogued;
    const KeyStateStyle& style = StyleOf(state);
    std::string g = "<g data-vk=\"" + Num(cap.Vk) + "\" data-state=\"" + KeyStateName(state) + "\">";
    if (key) g += "<title>" + Tooltip(*key, texts) + "</title>";
    else if (*cap.Label) g += "<title>" + HtmlText(cap.Label) + "</title>";
    g += Rect(x, y, w, h, style);
    if (!key) {
        if (*cap.Label) g += TextLine(x + 3, y + 10, style, ShortenToColumns(cap.Label, ColumnsFor(w, 0)));
        return g + "</g>";
    }
    const u16 mark = style.Mark;
    const int markRoom = mark.empty() ? 0 : kMarkFontSize + 1;
    g += TextLine(x + 3, y + 10, style, ShortenToColumns(CapName(*key, prefix), ColumnsFor(w, markRoom)), true);
    g += TextLine(x + 3, y + 20, style, ShortenToColumns(key->CommandCode, ColumnsFor(w, 0)));
    g += TextLine(x + 3, y + 30, style, ShortenToColumns(key->CommandText, ColumnsFor(w, 0)));
    if (!mark.empty())
        g += "<text class=\"mark\" x=\"" + Num(x + w - 2) + "\" y=\"" + Num(y + 9) + "\" fill=\"" +
             Colour(style.Border) + "\" text-anchor=\"end\" font-size=\"" + Num(kMarkFontSize) + "\">" +
             HtmlText(mark) + "</text>";
    return g + "</g>";
}

std::string Legend(const ExportTexts& texts) {
    std::string out = "<div class=\"legend\"><span class=\"legend-title\">" + HtmlText(texts.Legend) + "</span>";
    for (KeyState state : kAllKeyStates) {
        const KeyStateStyle& style = StyleOf(state);
        out += "<span class=\"legend-item\" data-state=\"" + std::string(KeyStateName(state)) +
               "\"><svg width=\"28\" height=\"20\" viewBox=\"0 0 28 20\">" + Rect(1, 1, 26, 18, style);
        if (*style.Mark)
            out += "<text x=\"14\" y=\"14\" text-anchor=\"middle\" font-size=\"11\" fill=\"" + Colour(style.Border) +
                   "\">" + HtmlText(style.Mark) + "</text>";
        out += "</svg>" + HtmlText(texts.StateNames[static_cast<size_t>(state)]) + "</span>";
    }
    return out + "</div>";
}

const char* const kStyle = R"(<style>
@page { size: A4 landscape; margin: 10mm; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "IPAGothic", "IPAPGothic", "MS Gothic", "Meiryo", sans-serif; margin: 0; color: #000; }
h1 { font-size: 14pt; margin: 0 0 3mm; }
section.layer { break-after: page; page-break-after: always; }
svg.keyboard { display: block; width: 100%; height: auto; max-height: 150mm; }
svg.keyboard text { font-size: 7px; }
.legend { margin-top: 3mm; font-size: 9pt; }
.legend-title { font-weight: bold; margin-right: 4mm; }
.legend-item { display: inline-block; margin-right: 5mm; white-space: nowrap; }
.legend-item svg { vertical-align: middle; margin-right: 1mm; }
table { border-collapse: collapse; font-size: 8pt; width: 100%; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
th, td { border: 1px solid #999; padding: 1px 4px; text-align: left; }
th { background: #EEEEEE; }
</style>
)";

}  // namespace

std::string LayerSvg(const std::vector<SheetKey>& layer, u16v prefix, const ExportTexts& texts) {
    std::vector<int> vks;
    for (const SheetKey& k : layer) vks.push_back(k.Vk);
    const KeyboardPicture picture = PlaceKeys(vks);
    std::string out = "<svg class=\"keyboard\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      Num(picture.Width * kSvgScale) + " " + Num(picture.Height * kSvgScale) + "\">";
    for (const KeyCap& cap : picture.Caps) out += Cap(cap, SheetKeyOf(layer, cap.Vk), prefix, texts);
    return out + "</svg>";
}

std::string KeyListHtml(const KeyMap& map, const SavedBindings& saved, const ExportTexts& texts) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + HtmlText(texts.Language) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlText(texts.Title) + "</title>\n" +
                      kStyle + "</head>\n<body>\n";
    std::array<std::vector<SheetKey>, KeyMap::kCategoryCount> layers;
    for (size_t category = 0; category < KeyMap::kCategoryCount; ++category) {
        layers[category] = SheetLayer(map, saved, category);
        out += "<section class=\"layer\" data-layer=\"" + HtmlText(kKeyCategories[category].ComboText) +
               "\">\n<h1>" + HtmlText(texts.Title) + " : " + HtmlText(kKeyCategories[category].ComboText) +
               "</h1>\n" + LayerSvg(layers[category], kKeyCategories[category].Prefix, texts) + "\n" + Legend(texts) + "\n</section>\n";
    }
    // The table lists what a key does that matters: every key bound to a
    // command, and every key whose binding differs from its default or the
    // last save (a key freed from its default command is news too).
    out += "<section class=\"table\">\n<h1>" + HtmlText(texts.Title) + " : " + HtmlText(texts.TableHeading) +
           "</h1>\n<table>\n<thead><tr>";
    for (const u16* head : {&texts.Layer, &texts.Slot, &texts.Key, &texts.Command, &texts.Text, &texts.Default,
                            &texts.DefaultText, &texts.Changed, &texts.Unsaved})
        out += "<th>" + HtmlText(*head) + "</th>";
    out += "</tr></thead>\n<tbody>\n";
    for (size_t category = 0; category < KeyMap::kCategoryCount; ++category) {
        for (const SheetKey& k : layers[category]) {
            if (k.CommandCode == kNoFunctionCode && !k.ChangedFromDefault && !k.Unsaved) continue;
            const std::string yes = HtmlText(texts.Yes);
            out += "<tr data-state=\"" + std::string(KeyStateName(k.State)) + "\"><td>" +
                   HtmlText(kKeyCategories[category].ComboText) + "</td><td>" + HtmlText(k.SlotCode) + "</td><td>" +
                   HtmlText(k.KeyName) + "</td><td>" + HtmlText(k.CommandCode) + "</td><td>" +
                   HtmlText(k.CommandText) + "</td><td>" + HtmlText(k.DefaultCode) + "</td><td>" +
                   HtmlText(k.DefaultText) + "</td><td>" + (k.ChangedFromDefault ? yes : "") + "</td><td>" +
                   (k.Unsaved ? yes : "") + "</td></tr>\n";
        }
    }
    return out + "</tbody>\n</table>\n</section>\n</body>\n</html>\n";
}

}  // namespace kfk
