// Fonts, colours and the custom-draw canvas over a device context.
#include "platform/win32/win32_internal.h"
#include "platform/win32/wide.h"

#include <algorithm>

namespace kfk::win32 {

COLORREF ColorRef(Color c) {
    // System colours carry the COLOR_* index in their low byte, as in the widget layer.
    if (IsSystemColor(c)) return GetSysColor(static_cast<int>(c & 0xFFu));
    return static_cast<COLORREF>(c & 0x00FFFFFFu);
}

RECT ToRECT(const Rect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
Rect FromRECT(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

HFONT FontCache::Get(const Font& font, int dpi) {
    for (const Entry& e : fonts_)
        if (e.dpi == dpi && e.font == font) return e.handle.get();
    LOGFONTW lf{};
    // A negative height asks for the character height, not the cell height,
    // which is how the forms give their design fonts (pixels at 96 DPI).
    lf.lfHeight = -MulDiv(font.Height, dpi, 96);
    lf.lfWeight = FW_NORMAL;
    // DEFAULT_CHARSET lets the face name decide; ANSI_CHARSET would make Wine
    // (and Windows with some fonts) substitute a face without the kana and kanji.
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    size_t n = std::min(font.Name.size(), static_cast<size_t>(LF_FACESIZE - 1));
    std::copy_n(font.Name.begin(), n, reinterpret_cast<char16_t*>(lf.lfFaceName));
    lf.lfFaceName[n] = 0;
    UniqueFont handle(CreateFontIndirectW(&lf));
    HFONT raw = handle.get();
    if (raw) fonts_.push_back({font, dpi, std::move(handle)});
    return raw ? raw : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

RECT HdcCanvas::Device(const Rect& r) const {
    // A rectangle derived from one the peer handed out (the same row band, an
    // edge moved by a few design pixels) keeps that one's exact pixels and
    // scales only the offsets, so fills and texts line up with the real row.
    const HandedRect* base = nullptr;
    int best = -1;
    if (handed_) {
        for (const HandedRect& h : *handed_) {
            if (h.logical.Top != r.Top || h.logical.Bottom != r.Bottom) continue;
            int shared = (h.logical.Left == r.Left) + (h.logical.Right == r.Right);
            if (shared > best) {
                best = shared;
                base = &h;
            }
        }
    }
    if (!base) return ToRECT(scale_.ToPhysical(r));
    auto edge = [this](int value, int logical, int physical) { return physical + scale_.ToPhysical(value - logical); };
    return RECT{edge(r.Left, base->logical.Left, base->physical.Left), base->physical.Top,
                edge(r.Right, base->logical.Right, base->physical.Right), base->physical.Bottom};
}

void HdcCanvas::FillRect(const Rect& r, Color c) {
    RECT rc = Device(r);
    if (IsSystemColor(c)) {
        ::FillRect(dc_, &rc, GetSysColorBrush(static_cast<int>(c & 0xFFu)));   // not to be freed
        return;
    }
    UniqueBrush brush(CreateSolidBrush(ColorRef(c)));
    if (brush) ::FillRect(dc_, &rc, brush.get());
}

void HdcCanvas::SetTextColor(Color c) { ::SetTextColor(dc_, ColorRef(c)); }

void HdcCanvas::SetBkModeTransparent() { ::SetBkMode(dc_, TRANSPARENT); }

void HdcCanvas::DrawTextInRect(const u16& text, int length, const Rect& r, unsigned format) {
    RECT rc = Device(r);
    // -1 is passed on: DrawTextW then stops at the terminating zero, as the handlers expect.
    if (length > static_cast<int>(text.size())) length = static_cast<int>(text.size());
    if (length < 0) length = -1;
    UINT flags = (format & tfCenter) ? DT_CENTER : (format & tfRight) ? DT_RIGHT : DT_LEFT;
    if (format & tfEndEllipsis) flags |= DT_END_ELLIPSIS;
    if (format & tfNoPrefix) flags |= DT_NOPREFIX;
    if (format & tfVCenter) flags |= DT_VCENTER;
    if (format & tfSingleLine) flags |= DT_SINGLELINE;
    ::DrawTextW(dc_, Wide(text), length, &rc, flags);
}

void HdcCanvas::SetFont(const Font& f) {
    if (!fonts_) return;
    SelectObject(dc_, fonts_->Get(f, scale_.Dpi));   // the cache owns the font
}

void HdcCanvas::DrawFocusRect(const Rect& r) {
    RECT rc = Device(r);
    ::DrawFocusRect(dc_, &rc);
}

}  // namespace kfk::win32
