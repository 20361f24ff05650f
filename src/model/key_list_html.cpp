// The printable page of the export. Page 1 is the sheet to pin beside the
// screen: the Key layer's keyboard filling the A4 landscape page, each key
// with its name and its whole command wrapped over up to three lines. Page 2
// lists the keys whose binding differs from their default, with both texts
// whole. Then the Shift+Key and Ctrl+Key keyboards a page each, then the table
// of the bound keys. The keyboards are inline SVG from PlaceKeys (the
// geometry the keyboard window uses) in the colours and marks of StyleOf.
// Self-contained: no script, no file or font outside the page.
#include <algorithm>
#include <charconv>

#include "model/export_text.h"
#include "model/key_list_export.h"
#include "model/keyboard_layout.h"

namespace kfk {

namespace {

// The page is written into one string from start to end: every piece is
// appended where it goes, so a page of three keyboards (hundreds of caps,
// each a few elements) costs no string per element.
class Page {
public:
    explicit Page(std::string& out) : out_(out) {}

    Page& operator<<(std::string_view text) {
        out_.append(text);
        return *this;
    }
    Page& operator<<(char c) {
        out_.push_back(c);
        return *this;
    }
    Page& operator<<(int n) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        out_.append(digits, static_cast<size_t>(end - digits));
        return *this;
    }
    // An escaped text (see HtmlText).
    Page& Text(u16v text) {
        AppendHtmlText(out_, text);
        return *this;
    }
    // A colour as #RRGGBB.
    Page& Colour(uint32_t rgb) {
        static const char* const kHex = "0123456789ABCDEF";
        char text[7] = {'#'};
        for (int i = 0; i < 6; ++i) text[6 - i] = kHex[(rgb >> (4 * i)) & 0xF];
        out_.append(text, sizeof text);
        return *this;
    }

private:
    std::string& out_;
};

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

void TextLine(Page& page, int x, int y, const KeyStateStyle& style, u16v text, const char* cls = nullptr,
              bool bold = false) {
    page << "<text";
    if (cls) page << " class=\"" << cls << '"';
    page << " x=\"" << x << "\" y=\"" << y << "\" fill=\"";
    page.Colour(style.Text) << '"';
    if (bold) page << " font-weight=\"bold\"";
    page << '>';
    page.Text(text) << "</text>";
}

// The layer's name in the page's language (the definition file's word when the texts have none).
u16v LayerName(const ExportTexts& texts, size_t category) {
    return texts.LayerNames[category].empty() ? u16v(kKeyCategories[category].ComboText) : u16v(texts.LayerNames[category]);
}

void Rect(Page& page, int x, int y, int w, int h, const KeyStateStyle& style) {
    page << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
         << "\" rx=\"3\" fill=\"";
    page.Colour(style.Fill) << "\" stroke=\"";
    page.Colour(style.Border) << '"';
    if (style.DashedBorder) page << " stroke-dasharray=\"3 2\"";
    page << "/>";
}

// The tooltip of a catalogued cap, as the text of its title: everything the
// cap may have had to cut, a line each. The lines are escaped one by one and
// joined by a character reference, so the breaks are the tooltip's own while
// a control character of the file's text stays a visible Control Picture.
void Tooltip(Page& page, const SheetKey& k, const ExportTexts& texts) {
    page.Text(k.SlotCode + u" " + k.KeyName) << "&#10;";
    page.Text(k.CommandCode + u" " + k.CommandText) << "&#10;";
    page.Text(texts.Default + u": " + k.DefaultCode + u" " + k.DefaultText) << "&#10;";
    page.Text(texts.StateNames[static_cast<size_t>(k.State)]);
}

// The key's name on its cap: without the layer's prefix ("Shift+"), which
// the page's heading says once (the tooltip keeps the whole name).
u16v CapName(const SheetKey& key, u16v prefix) {
    const u16v name = key.KeyName;
    return !prefix.empty() && name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix
               ? name.substr(prefix.size())
               : name;
}

void Cap(Page& page, const KeyCap& cap, int rowScale, const SheetKey* key, u16v prefix, const ExportTexts& texts) {
    const int x = cap.X * kSvgScale + kSvgGap, y = cap.Y * rowScale + kSvgGap;
    const int w = cap.W * kSvgScale - 2 * kSvgGap, h = cap.H * rowScale - 2 * kSvgGap;
    const KeyState state = key ? key->State : KeyState::Uncatalogued;
    const KeyStateStyle& style = StyleOf(state);
    page << "<g data-vk=\"" << cap.Vk << "\" data-state=\"" << KeyStateName(state) << "\">";
    if (key) {
        page << "<title>";
        Tooltip(page, *key, texts);
        page << "</title>";
    } else if (*cap.Label) {
        page << "<title>";
        page.Text(cap.Label) << "</title>";
    }
    Rect(page, x, y, w, h, style);
    if (!key) {
        if (*cap.Label) TextLine(page, x + 3, y + 9, style, ShortenToColumns(cap.Label, ColumnsFor(w, 0)));
        page << "</g>";
        return;
    }
    const u16v mark = style.Mark;
    const int markRoom = mark.empty() ? 0 : kMarkFontSize + 1;
    TextLine(page, x + 3, y + 9, style, ShortenToColumns(CapName(*key, prefix), ColumnsFor(w, markRoom)), "name", true);
    // The command under the name, wrapped over the lines the cap is tall enough for.
    const int fit = (h - 2 - 9) / kLineHeight;
    const size_t lines = static_cast<size_t>(std::clamp(fit, 1, kCapCommandLines));
    int baseline = y + 9 + kLineHeight;
    for (const u16& line : WrapToColumns(key->CommandText, ColumnsFor(w, 0), lines)) {
        TextLine(page, x + 3, baseline, style, line, "cmd");
        baseline += kLineHeight;
    }
    if (!mark.empty()) {
        page << "<text class=\"mark\" x=\"" << (x + w - 2) << "\" y=\"" << (y + 9) << "\" fill=\"";
        page.Colour(style.Border) << "\" text-anchor=\"end\" font-size=\"" << kMarkFontSize << "\">";
        page.Text(mark) << "</text>";
    }
    page << "</g>";
}

void Legend(Page& page, const ExportTexts& texts) {
    page << "<div class=\"legend\"><span class=\"legend-title\">";
    page.Text(texts.Legend) << "</span>";
    for (KeyState state : kAllKeyStates) {
        const KeyStateStyle& style = StyleOf(state);
        page << "<span class=\"legend-item\" data-state=\"" << KeyStateName(state)
             << "\"><svg width=\"28\" height=\"20\" viewBox=\"0 0 28 20\">";
        Rect(page, 1, 1, 26, 18, style);
        if (*style.Mark) {
            page << "<text x=\"14\" y=\"14\" text-anchor=\"middle\" font-size=\"11\" fill=\"";
            page.Colour(style.Border) << "\">";
            page.Text(style.Mark) << "</text>";
        }
        page << "</svg>";
        page.Text(texts.StateNames[static_cast<size_t>(state)]) << "</span>";
    }
    page << "</div>";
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

// A table row of cells, each text escaped; attributes open with a blank.
void Row(Page& page, std::string_view attribute, u16v value, std::initializer_list<u16v> cells) {
    page << "<tr" << attribute;
    page.Text(value) << "\">";
    for (u16v cell : cells) {
        page << "<td>";
        page.Text(cell) << "</td>";
    }
    page << "</tr>\n";
}

void HeadRow(Page& page, std::initializer_list<const u16*> heads) {
    page << "<thead><tr>";
    for (const u16* head : heads) {
        page << "<th>";
        page.Text(*head) << "</th>";
    }
    page << "</tr></thead>\n";
}

void AppendLayerSvg(Page& page, const std::vector<SheetKey>& layer, u16v prefix, const ExportTexts& texts);

void LayerSection(Page& page, const std::vector<SheetKey>& layer, size_t category, const ExportTexts& texts) {
    page << "<section class=\"layer\" data-layer=\"";
    page.Text(kKeyCategories[category].ComboText) << "\">\n<h1>";
    page.Text(texts.Title) << " : ";
    page.Text(LayerName(texts, category)) << "</h1>\n";
    AppendLayerSvg(page, layer, kKeyCategories[category].Prefix, texts);
    page << '\n';
    Legend(page, texts);
    page << "\n</section>\n";
}

// Every key whose binding differs from its default, of every layer, with
// the whole text of both; a line saying so when there is none.
void ChangesSection(Page& page, const std::array<std::vector<SheetKey>, KeyMap::kCategoryCount>& layers,
                    const ExportTexts& texts) {
    page << "<section class=\"changes\">\n<h1>";
    page.Text(texts.Title) << " : ";
    page.Text(texts.MyChanges) << "</h1>\n";
    bool any = false;
    for (size_t category = 0; category < layers.size(); ++category) {
        for (const SheetKey& k : layers[category]) {
            if (!k.ChangedFromDefault) continue;
            if (!any) {
                page << "<table>\n";
                HeadRow(page, {&texts.Layer, &texts.Slot, &texts.Key, &texts.Command, &texts.Text, &texts.Default,
                               &texts.DefaultText, &texts.Unsaved});
                page << "<tbody>\n";
                any = true;
            }
            Row(page, " data-slot=\"", k.SlotCode,
                {LayerName(texts, category), k.SlotCode, k.KeyName, k.CommandCode, k.CommandText, k.DefaultCode,
                 k.DefaultText, k.Unsaved ? u16v(texts.Yes) : u16v()});
        }
    }
    if (!any) {
        page << "<p class=\"none\">";
        page.Text(texts.NoChanges) << "</p>\n</section>\n";
        return;
    }
    page << "</tbody>\n</table>\n</section>\n";
}

void AppendLayerSvg(Page& page, const std::vector<SheetKey>& layer, u16v prefix, const ExportTexts& texts) {
    std::vector<int> vks;
    vks.reserve(layer.size());
    for (const SheetKey& k : layer) vks.push_back(k.Vk);
    const KeyboardPicture picture = PlaceKeys(vks);
    const int rowScale = SheetRowScale(picture.Height);
    const int width = picture.Width * kSvgScale, height = picture.Height * rowScale;
    // As high as the page's width gives the drawing, and no higher than the
    // page holds (a drawing with many rows of keys below it is made smaller).
    const int tenthsMm = std::min(kDrawingHeightMm * 10, kPageWidthMm * 10 * height / std::max(1, width));
    page << "<svg class=\"keyboard\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << width << ' ' << height
         << "\" style=\"height: " << (tenthsMm / 10) << '.' << (tenthsMm % 10) << "mm\">";
    // The key of each cap: the first of the layer with its slot, as SheetKeyOf finds it.
    std::array<const SheetKey*, 256> byVk{};
    for (auto it = layer.rbegin(); it != layer.rend(); ++it)
        if (it->Vk >= 0 && it->Vk < 256) byVk[static_cast<size_t>(it->Vk)] = &*it;
    for (const KeyCap& cap : picture.Caps) {
        const SheetKey* key = cap.Vk >= 0 && cap.Vk < 256 ? byVk[static_cast<size_t>(cap.Vk)] : nullptr;
        Cap(page, cap, rowScale, key, prefix, texts);
    }
    page << "</svg>";
}

}  // namespace

int SheetRowScale(int pictureHeight) {
    // As many units down as the page's drawing box holds for the keyboard's
    // 90 quarters across; never flatter than a square quarter.
    const int units = kPageWidthMm > 0 ? 90 * kSvgScale * kDrawingHeightMm / kPageWidthMm : 0;
    return pictureHeight > 0 ? std::max(kSvgScale, units / pictureHeight) : kSvgScale;
}

std::string LayerSvg(const std::vector<SheetKey>& layer, u16v prefix, const ExportTexts& texts) {
    std::string out;
    Page page(out);
    AppendLayerSvg(page, layer, prefix, texts);
    return out;
}

std::string KeyListHtml(const KeyMap& map, const SavedBindings& saved, const ExportTexts& texts) {
    std::string out;
    out.reserve(64 * 1024);   // an empty key map's page is about 58 KB
    Page page(out);
    page << "<!DOCTYPE html>\n<html lang=\"";
    page.Text(texts.Language) << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    page.Text(texts.Title) << "</title>\n" << kStyle << "</head>\n<body>\n";
    std::array<std::vector<SheetKey>, KeyMap::kCategoryCount> layers;
    for (size_t category = 0; category < KeyMap::kCategoryCount; ++category)
        layers[category] = SheetLayer(map, saved, category);
    LayerSection(page, layers[0], 0, texts);
    ChangesSection(page, layers, texts);
    for (size_t category = 1; category < KeyMap::kCategoryCount; ++category)
        LayerSection(page, layers[category], category, texts);
    // The table lists what a key does that matters: every key bound to a
    // command, and every key whose binding differs from its default or the
    // last save (a key freed from its default command is news too). The
    // default is written where it differs from the binding.
    page << "<section class=\"table\">\n<h1>";
    page.Text(texts.Title) << " : ";
    page.Text(texts.TableHeading) << "</h1>\n<table>\n";
    HeadRow(page, {&texts.Layer, &texts.Slot, &texts.Key, &texts.Command, &texts.Text, &texts.Default,
                   &texts.DefaultText, &texts.Changed, &texts.Unsaved});
    page << "<tbody>\n";
    for (size_t category = 0; category < KeyMap::kCategoryCount; ++category) {
        for (const SheetKey& k : layers[category]) {
            if (k.CommandCode == kNoFunctionCode && !k.ChangedFromDefault && !k.Unsaved) continue;
            const bool differs = k.ChangedFromDefault;
            page << "<tr data-state=\"" << KeyStateName(k.State) << "\">";
            for (u16v cell : {LayerName(texts, category), u16v(k.SlotCode), u16v(k.KeyName), u16v(k.CommandCode),
                              u16v(k.CommandText), differs ? u16v(k.DefaultCode) : u16v(),
                              differs ? u16v(k.DefaultText) : u16v(), differs ? u16v(texts.Yes) : u16v(),
                              k.Unsaved ? u16v(texts.Yes) : u16v()}) {
                page << "<td>";
                page.Text(cell) << "</td>";
            }
            page << "</tr>\n";
        }
    }
    page << "</tbody>\n</table>\n</section>\n</body>\n</html>\n";
    return out;
}

}  // namespace kfk
