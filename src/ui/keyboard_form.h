// The keyboard map window: the keys of one layer drawn where they lie on the
// keyboard, each with the command it runs and its state (free, default,
// changed, not saved, not in the definition file). Modeless: it stays open
// beside the main window and follows every change of the key map.
#pragma once
#include <optional>

#include "model/key_sheet.h"
#include "model/keyboard_layout.h"
#include "platform/widgets/form.h"

namespace kfk {

class TFormMain;

// The window's place: top left corner in screen pixels, client size in design pixels.
struct KeyboardWindowPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
inline constexpr int kKeyboardMinWidth = 480, kKeyboardMinHeight = 240;
inline constexpr int kKeyboardDefaultWidth = 1000, kKeyboardDefaultHeight = 420;

// A place read back from the settings, made safe: a size below the minimum
// or beyond the work area is brought into that range, a corner that would
// put any of the window outside the work area moves it in. Nothing (the
// default place) when any of the four values is missing.
std::optional<KeyboardWindowPlace> CheckedKeyboardPlace(std::optional<int32_t> left, std::optional<int32_t> top,
                                                        std::optional<int32_t> width, std::optional<int32_t> height,
                                                        const Rect& workArea);
// Beside the main window (its right edge), or as far right as the work area allows.
KeyboardWindowPlace DefaultKeyboardPlace(const Rect& mainWindow, const Rect& workArea);

class TFormKeyboard : public TForm {
public:
    explicit TFormKeyboard(TFormMain& main);

    TPanel* PanelLayers;
    TRadioButton *RadioKey, *RadioShiftKey, *RadioCtrlKey;
    // The legend's captions, from the language file; the keyboard draws them beside their swatches.
    TLabel *LabelNone, *LabelDefault, *LabelChanged, *LabelUnsaved, *LabelUncatalogued;
    TKeyboardView* Keyboard;

    size_t Layer() const { return layer_; }
    // Shows a layer (0 Key, 1 Shift+Key, 2 Ctrl+Key); the main window is not told.
    void ShowLayer(size_t category);
    // The key map or its saved point changed: caps whose drawing changed are repainted, no others.
    void MapChanged();
    void ApplyLanguage();

    // The caps of a slot of the shown layer (Enter has two), for scripts and tests.
    std::vector<int> CapsOfSlot(int slot) const;
    // The key of each cap of the shown layer; nothing for a key the definition file does not catalogue.
    const std::vector<std::optional<SheetKey>>& CapKeys() const { return capKeys_; }
    const KeyboardPicture& Picture() const { return picture_; }

    // What the keyboard's events do: select the key in the main window; bind
    // the command selected there to it (as a double-click on the command list).
    void KeyboardClick(int cap);
    void KeyboardDblClick(int cap);
    void LayerClick(size_t category);

private:
    void FormShow();
    void FormClose();
    void FormKeyDown(uint16_t& key, ShiftState shift);
    KeyboardCap CapOf(size_t index) const;
    void RebuildPicture();
    void UpdateLegend();
    std::vector<int> CataloguedVks() const;

    TFormMain& main_;
    size_t layer_ = 0;
    KeyboardPicture picture_;
    std::vector<int> pictureVks_;   // the catalogued keys the picture was placed for
    std::vector<std::optional<SheetKey>> capKeys_;
};

}  // namespace kfk
