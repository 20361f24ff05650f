// The drawing surface handed to custom-draw handlers.
#pragma once
#include <vector>

#include "platform/widgets/geometry.h"

namespace kfk {

class TCanvas {
public:
    virtual ~TCanvas() = default;
    virtual void FillRect(const Rect& r, Color c) = 0;
    virtual void SetTextColor(Color c) = 0;
    virtual void SetBkModeTransparent() = 0;
    // length -1: the whole text. "&" marks the next character as the access key.
    virtual void DrawTextInRect(const u16& text, int length, const Rect& r, unsigned format) = 0;
    // The font of the texts that follow; its height is in the canvas's own pixels.
    virtual void SetFont(const Font& f) = 0;
    // The dotted rectangle that marks the focused item.
    virtual void DrawFocusRect(const Rect& r) = 0;
};

// Records what would be drawn; the headless backend paints into one of these.
class TRecordingCanvas : public TCanvas {
public:
    struct Op {
        enum Kind { Fill, TextColor, Transparent, Text, SetFont, Focus } kind;
        Rect rect{};
        Color color = 0;
        u16 text;
        int length = 0;
        unsigned format = 0;
    };
    std::vector<Op> Ops;
    void FillRect(const Rect& r, Color c) override { Ops.push_back({Op::Fill, r, c, {}, 0, 0}); }
    void SetTextColor(Color c) override { Ops.push_back({Op::TextColor, {}, c, {}, 0, 0}); }
    void SetBkModeTransparent() override { Ops.push_back({Op::Transparent, {}, 0, {}, 0, 0}); }
    void DrawTextInRect(const u16& text, int length, const Rect& r, unsigned format) override {
        Ops.push_back({Op::Text, r, 0, text, length, format});
    }
    void SetFont(const Font& f) override { Ops.push_back({Op::SetFont, {}, 0, f.Name, f.Height, 0}); }
    void DrawFocusRect(const Rect& r) override { Ops.push_back({Op::Focus, r, 0, {}, 0, 0}); }
};

}  // namespace kfk
