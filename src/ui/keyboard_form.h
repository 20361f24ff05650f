// The keyboard map window: the keys of one layer drawn where they lie on the
// keyboard, each with the command it runs and its state (free, default,
// changed, not saved, not in the definition file). Modeless: it stays open
// beside the main window and follows every change of the key map.
#pragma once
#include <array>
#include <functional>
#include <optional>

#include "model/key_map_document.h"
#include "model/keyboard_layout.h"
#include "platform/widgets/form.h"

namespace kfk {

// The window's place: top left corner in screen pixels, client size in design pixels.
struct KeyboardWindowPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
inline constexpr int kKeyboardMinWidth = 480, kKeyboardMinHeight = 240;
inline constexpr int kKeyboardDefaultWidth = 1000, kKeyboardDefaultHeight = 420;
inline constexpr int kKeyboardStatusHeight = 28;   // the status line's strip under the drawing

// A place read back from the settings, made safe: a size below the minimum
// or beyond the work area is brought into that range, a corner that would
// put any of the window outside the work area moves it in. Nothing (the
// default place) when any of the four values is missing.
std::optional<KeyboardWindowPlace> CheckedKeyboardPlace(std::optional<int32_t> left, std::optional<int32_t> top,
                                                        std::optional<int32_t> width, std::optional<int32_t> height,
                                                        const Rect& workArea);
// The place without one from the settings (keyboard_place.cpp), for a window
// with this frame; mainWindow, lists (the key list, then the command list) and
// workArea in screen pixels. Beside the main window (right, else left) or
// below it (else above), at the default size scaled down to the room there,
// on the side that holds the most of it (of equal ones the first) among those
// that hold the minimum size without covering the main window. When none does: beside both lists, else beside the command list
// (over the key list, which the keyboard stands for), on the side whose room
// holds the most of the default size, against the list, where it covers the
// lists least. When no such room holds the minimum size either: on the side of
// the main window with the most room, flush with the work area's edge, at the
// minimum size, where it covers the lists least.
KeyboardWindowPlace DefaultKeyboardPlace(const Rect& mainWindow, const std::vector<Rect>& lists, const Rect& workArea,
                                         const WindowFrame& frame);

// What the keyboard window needs from the program around it: the document
// it shows and edits, its language, and someone to keep its place.
struct KeyboardWindowContext {
    KeyMapDocument& Document;
    // Applies the language in use to the window from the language file.
    std::function<void(TForm& window, const u16& fileName)> ApplyLanguage;
    u16 LanguageFile;
    std::function<void()> Closed;           // the window closed: its place is to be kept
    std::function<void()> BindingRefused;   // a binding asked for while none can be made
};

class TFormKeyboard : public TForm, private KeyMapObserver {
public:
    TFormKeyboard(TForm& owner, KeyboardWindowContext context);
    ~TFormKeyboard() override;

    TPanel* PanelLayers;
    TRadioButton *RadioKey, *RadioShiftKey, *RadioCtrlKey;
    // The legend's captions, from the language file; the keyboard draws them beside their swatches.
    TLabel *LabelNone, *LabelDefault, *LabelChanged, *LabelUnsaved, *LabelUncatalogued;
    // The tooltip's line for a key the next save rewrites though nobody changed it.
    TLabel* LabelRewritten;
    // The legend's caption of the mark of keys that differ from the map the
    // compare window shows (while it is open).
    TLabel* LabelCompared;
    // Whether a comparison is open (its mark is in the legend then), and
    // whether a key differs from the compared map. Unset: no comparison.
    std::function<bool()> Comparing;
    std::function<bool(KeyRef)> ComparedDiffers;
    // The comparison opened, closed or changed its rows: the marks and the legend follow.
    void ComparisonChanged();
    TKeyboardView* Keyboard;
    // The status line under the keyboard: the current key's whole binding
    // (name and slot, command, default, state), shortened with "…" only
    // where the window is too narrow for it. The hidden labels hold its words.
    TPanel* PanelStatus;
    TLabel* LabelStatus;
    TLabel *LabelStatusKey, *LabelStatusCommand, *LabelStatusState, *LabelAsDefault, *LabelSaved;

    size_t Layer() const { return layer_; }
    // Shows a layer (0 Key, 1 Shift+Key, 2 Ctrl+Key); the document is not told.
    void ShowLayer(size_t category);
    // Every cap drawn again from the document; only caps whose drawing changed are repainted.
    void MapChanged();
    void ApplyLanguage();

    // The caps of a slot of the shown layer (Enter has two), for scripts and tests.
    std::vector<int> CapsOfSlot(int slot) const;
    // The key of each cap of the shown layer; nothing for a key the definition file does not catalogue.
    const std::vector<std::optional<SheetKey>>& CapKeys() const { return capKeys_; }
    const KeyboardPicture& Picture() const { return picture_; }
    // The status line's whole text for the current key, before any shortening.
    u16 StatusText() const;
    const KeyMapDocument& Document() const { return document_; }

    // What the keyboard's events do: make the key the document's current key
    // (the main window selects its row); bind the chosen command to it (the
    // command selected in the command list).
    void KeyboardClick(int cap);
    void KeyboardDblClick(int cap);
    void LayerClick(size_t category);

private:
    void FormShow();
    void FormClose();
    void FormKeyDown(uint16_t& key, ShiftState shift);
    bool IsAccessKey(uint16_t key) const;
    void KeyMapChanged(const KeyMapChange& change) override;
    KeyboardCap CapOf(size_t index) const;
    void RebuildPicture();
    void RedrawCapsOf(int vk);
    void ShowCurrentKey();
    void UpdateStatus();
    void FormResize();
    void UpdateLegend();
    std::vector<int> CataloguedVks() const;
    std::optional<KeyRef> KeyOfCap(int cap) const;

    KeyboardWindowContext context_;
    KeyMapDocument& document_;
    size_t layer_ = 0;
    KeyboardPicture picture_;
    std::vector<int> pictureVks_;   // the catalogued keys the picture was placed for
    std::vector<std::optional<SheetKey>> capKeys_;
    std::array<std::vector<int>, 256> capsOfVk_;   // the caps of each slot of the layer (Enter has two)
};

}  // namespace kfk
