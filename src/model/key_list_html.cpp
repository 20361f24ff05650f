// The printable page of the export. Page 1 is the sheet to pin beside the
// screen: the Key layer's keyboard filling the A4 landscape page, each key
// with its name and its whole command wrapped over up to three lines. Page 2
// lists the keys whose binding differs from their default, with both texts
// whole. Then the Shift+Key and Ctrl+Key keyboards a page each, then the table
// of the bound keys. The keyboards are inline SVG from PlaceKeys (the
// geometry the keyboard window uses) in the colours and marks of StyleOf.
// Self-contained: no script, no file or font outside the page.
#include <algorithm>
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

// The cap's text: 6.5 user units high (kFontTenths tenths), a half-width
// character half as wide; a line every kLineHeight units below the name.
constexpr int kFontTenths = 65;
constexpr int kLineHeight = 8;
constexpr int kMarkFontSize = 8;

// The page's content box (A4 landscape less 6 mm margins) and the part of it
// a keyboard drawing may take beside its heading and legend, in millimetres.
constexpr int kPageWidthMm = 285;
constexpr int kDrawingHeightMm = 180;

// The half-width columns a line of a cap of inner width w holds.
size_t ColumnsFor(int w, int reserved) {
    const int usable = w - 4 - reserved;
    return usable > 0 ? static_cast<size_t>(usable * 20 / kFontTenths) : 0;
}

std::string TextLine(int x, int y, const KeyStateStyle& style, u16v text, const char* cls = nullptr, bool bold = false) {
    return "<text" + (cls ? " class=\"" + std::string(cls) + "\"" : std::string()) + " x=\"" + Num(x) + "\" y=\"" +
           Num(y) + "\" fill=\"" + Colour(style.Text) + "\"" + (bold ? " font-weight=\"bold\"" : "") + ">" +
           HtmlText(text) + "</text>";
}

// The layer's name in the page's language (the definition file's word when the texts have none).
u16v LayerName(const ExportTexts& texts, size_t category) {
    return texts.LayerNames[category].empty() ? u16v(kKeyCategories[category].ComboText) : u16v(texts.LayerNames[category]);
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

std::string Cap(const KeyCap& cap, int rowScale, const std::optional<SheetKey>& key, u16v prefix,
                const ExportTexts& texts) {
    const int x = cap.X * kSvgScale + kSvgGap, y = cap.Y * rowScale + kSvgGap;
    const int w = cap.W * kSvgScale - 2 * kSvgGap, h = cap.H * rowScale - 2 * kSvgGap;
    const KeyState state = key ? key->State : KeyState::Uncatalogued;
    const KeyStateStyle& style = StyleOf(state);
    std::string g = "<g data-vk=\"" + Num(cap.Vk) + "\" data-state=\"" + KeyStateName(state) + "\">";
    if (key) g += "<title>" + Tooltip(*key, texts) + "</title>";
    else if (*cap.Label) g += "<title>" + HtmlText(cap.Label) + "</title>";
    g += Rect(x, y, w, h, style);
    if (!key) {
        if (*cap.Label) g += TextLine(x + 3, y + 9, style, ShortenToColumns(cap.Label, ColumnsFor(w, 0)));
        return g + "</g>";
    }
    const u16 mark = style.Mark;
    const int markRoom = mark.empty() ? 0 : kMarkFontSize + 1;
    g += TextLine(x + 3, y + 9, style, ShortenToColumns(CapName(*key, prefix), ColumnsFor(w, markRoom)), "name", true);
    // The command under the name, wrapped over the lines the cap is tall enough for.
    const int fit = (h - 2 - 9) / kLineHeight;
    const size_t lines = static_cast<size_t>(std::clamp(fit, 1, kCapCommandLines));
    int baseline = y + 9 + kLineHeight;
    for (const u16& line : WrapToColumns(key->CommandText, ColumnsFor(w, 0), lines)) {
        g += TextLine(x + 3, baseline, style, line, "cmd");
        baseline += kLineHeight;
    }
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
@page { size: A4 landscape; margin: 6mm; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "IPAGothic", "IPAPGothic", "MS Gothic", "Meiryo", sans-serif; margin: 0; color: #000; }
h1 { font-size: 13pt; height: 8mm; line-height: 8mm; margin: 0; white-space: nowrap; overflow: hidden; }
section.layer, section.changes { break-after: page; page-break-after: always; }
svg.keyboard { display: block; width: 100%; }
svg.keyboard text { font-size: 6.5px; }
.legend { height: 7mm; margin-top: 1mm; font-size: 9pt; white-space: nowrap; }
.legend-title { font-weight: bold; margin-right: 4mm; }
.legend-item { display: inline-block; margin-right: 5mm; white-space: nowrap; }
.legend-item svg { vertical-align: middle; margin-right: 1mm; }
table { border-collapse: collapse; font-size: 8pt; width: 100%; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
th, td { border: 1px solid #999; padding: 1px 4px; text-align: left; }
th { background: #EEEEEE; }
section.changes table { font-size: 10pt; }
p.none { font-size: 11pt; margin: 4mm 0; }
</style>
)";

// A table row of cells, each text escaped.
std::string Row(const std::string& attributes, std::initializer_list<u16v> cells) {
    std::string out = "<tr" + attributes + ">";
    for (u16v cell : cells) out += "<td>" + HtmlText(cell) + "</td>";
    return out + "</tr>\n";
}

std::string HeadRow(std::initializer_list<const u16*> heads) {
    std::string out = "<thead><tr>";
    for (const u16* head : heads) out += "<th>" + HtmlText(*head) + "</th>";
    return out + "</tr></thead>\n";
}

std::string LayerSection(const std::vector<SheetKey>& layer, size_t category, const ExportTexts& texts) {
    const u16v combo = kKeyCategories[category].ComboText;
    return "<section class=\"layer\" data-layer=\"" + HtmlText(combo) + "\">\n<h1>" + HtmlText(texts.Title) + " : " +
           HtmlText(LayerName(texts, category)) + "</h1>\n" + LayerSvg(layer, kKeyCategories[category].Prefix, texts) + "\n" + Legend(texts) +
           "\n</section>\n";
}

// Every key whose binding differs from its default, of every layer, with
// the whole text of both; a line saying so when there is none.
std::string ChangesSection(const std::array<std::vector<SheetKey>, KeyMap::kCategoryCount>& layers,
                           const ExportTexts& texts) {
    std::string rows;
    for (size_t category = 0; category < layers.size(); ++category)
        for (const SheetKey& k : layers[category])
            if (k.ChangedFromDefault)
                rows += Row(" data-slot=\"" + HtmlText(k.SlotCode) + "\"",
                            {LayerName(texts, category), k.SlotCode, k.KeyName, k.CommandCode, k.CommandText, k.DefaultCode,
                             k.DefaultText, k.Unsaved ? u16v(texts.Yes) : u16v()});
    std::string out = "<section class=\"changes\">\n<h1>" + HtmlText(texts.Title) + " : " + HtmlText(texts.MyChanges) +
                      "</h1>\n";
    if (rows.empty()) return out + "<p class=\"none\">" + HtmlText(texts.NoChanges) + "</p>\n</section>\n";
    return out + "<table>\n" +
           HeadRow({&texts.Layer, &texts.Slot, &texts.Key, &texts.Command, &texts.Text, &texts.Default,
                    &texts.DefaultText, &texts.Unsaved}) +
           "<tbody>\n" + rows + "</tbody>\n</table>\n</section>\n";
}

}  // namespace

int SheetRowScale(int pictureHeight) {
    // As many units down as the page's drawing box holds for the keyboard's
    // 90 quarters across; never flatter than a square quarter.
    const int units = kPageWidthMm > 0 ? 90 * kSvgScale * kDrawingHeightMm / kPageWidthMm : 0;
    return pictureHeight > 0 ? std::max(kSvgScale, units / pictureHeight) : kSvgScale;
}

std::string LayerSvg(const std::vector<SheetKey>& layer, u16v prefix, const ExportTexts& texts) {
    std::vector<int> vks;
    for (const SheetKey& k : layer) vks.push_back(k.Vk);
    const KeyboardPicture picture = PlaceKeys(vks);
    const int rowScale = SheetRowScale(picture.Height);
    const int width = picture.Width * kSvgScale, height = picture.Height * rowScale;
    // As high as the page's width gives the drawing, and no higher than the
    // page holds (a drawing with many rows of keys below it is made smaller).
    const int tenthsMm = std::min(kDrawingHeightMm * 10, kPageWidthMm * 10 * height / std::max(1, width));
    std::string out = "<svg class=\"keyboard\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Num(width) + " " +
                      Num(height) + "\" style=\"height: " + Num(tenthsMm / 10) + "." + Num(tenthsMm % 10) + "mm\">";
    for (const KeyCap& cap : picture.Caps) out += Cap(cap, rowScale, SheetKeyOf(layer, cap.Vk), prefix, texts);
    return out + "</svg>";
}

std::string KeyListHtml(const KeyMap& map, const SavedBindings& saved, const ExportTexts& texts) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + HtmlText(texts.Language) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlText(texts.Title) + "</title>\n" +
                      kStyle + "</head>\n<body>\n";
    std::array<std::vector<SheetKey>, KeyMap::kCategoryCount> layers;
    for (size_t category = 0; category < KeyMap::kCategoryCount; ++category)
        layers[category] = SheetLayer(map, saved, category);
    out += LayerSection(layers[0], 0, texts);
    out += ChangesSection(layers, texts);
    for (size_t category = 1; category < KeyMap::kCategoryCount; ++category)
        out += LayerSection(layers[category], category, texts);
    // The table lists what a key does that matters: every key bound to a
    // command, and every key whose binding differs from its default or the
    // last save (a key freed from its default command is news too). The
    // default is written where it differs from the binding.
    out += "<section class=\"table\">\n<h1>" + HtmlText(texts.Title) + " : " + HtmlText(texts.TableHeading) +
           "</h1>\n<table>\n" +
           HeadRow({&texts.Layer, &texts.Slot, &texts.Key, &texts.Command, &texts.Text, &texts.Default,
                    &texts.DefaultText, &texts.Changed, &texts.Unsaved}) +
           "<tbody>\n";
    for (size_t category = 0; category < KeyMap::kCategoryCount; ++category) {
        for (const SheetKey& k : layers[category]) {
            if (k.CommandCode == kNoFunctionCode && !k.ChangedFromDefault && !k.Unsaved) continue;
            const bool differs = k.ChangedFromDefault;
            out += Row(" data-state=\"" + std::string(KeyStateName(k.State)) + "\"",
                       {LayerName(texts, category), k.SlotCode, k.KeyName, k.CommandCode, k.CommandText,
                        differs ? u16v(k.DefaultCode) : u16v(), differs ? u16v(k.DefaultText) : u16v(),
                        differs ? u16v(texts.Yes) : u16v(), k.Unsaved ? u16v(texts.Yes) : u16v()});
        }
    }
    return out + "</tbody>\n</table>\n</section>\n</body>\n</html>\n";
}

}  // namespace kfk
