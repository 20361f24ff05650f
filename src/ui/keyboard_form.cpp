#include "ui/keyboard_form.h"

#include <algorithm>

#include "platform/widgets/application.h"
#include "ui/main_form.h"

namespace kfk {

namespace {

// The key states' colours are 0xRRGGBB; the widgets take blue-green-red.
Color ColorOf(uint32_t rgb) { return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu); }

}  // namespace

std::optional<KeyboardWindowPlace> CheckedKeyboardPlace(std::optional<int32_t> left, std::optional<int32_t> top,
                                                        std::optional<int32_t> width, std::optional<int32_t> height,
                                                        const Rect& workArea) {
    if (!left || !top || !width || !height) return std::nullopt;
    KeyboardWindowPlace p;
    // 64-bit while clamping: a value near the ends of int32 must not wrap.
    auto clamp = [](int64_t v, int64_t lo, int64_t hi) { return static_cast<int>(std::clamp(v, lo, std::max(lo, hi))); };
    p.Width = clamp(*width, kKeyboardMinWidth, workArea.Width());
    p.Height = clamp(*height, kKeyboardMinHeight, workArea.Height());
    p.Left = clamp(*left, workArea.Left, int64_t{workArea.Right} - p.Width);
    p.Top = clamp(*top, workArea.Top, int64_t{workArea.Bottom} - p.Height);
    return p;
}

KeyboardWindowPlace DefaultKeyboardPlace(const Rect& mainWindow, const Rect& workArea) {
    KeyboardWindowPlace p{mainWindow.Right, mainWindow.Top, kKeyboardDefaultWidth, kKeyboardDefaultHeight};
    return *CheckedKeyboardPlace(p.Left, p.Top, p.Width, p.Height, workArea);
}

TFormKeyboard::TFormKeyboard(TFormMain& main) : TForm("FormKeyboard", &main), main_(main) {
    Tag = 2999;
    SetCaption(u"キーボード表示");
    SetFont(Font{u"ＭＳ ゴシック", 19});
    Position = FormPosition::Explicit;
    MinimizeBox = false;
    MinTrackWidth = kKeyboardMinWidth;
    MinTrackHeight = kKeyboardMinHeight;

    PanelLayers = MakeControl<TPanel>(this, "PanelLayers");
    PanelLayers->SetBounds(0, 0, kKeyboardDefaultWidth, 33);
    PanelLayers->SetAlign(Align::Top);
    PanelLayers->TabOrder = 1;
    struct LayerDesign {
        TRadioButton** Radio;
        const char* Name;
        int Tag;
        const char16_t* Caption;
    };
    const LayerDesign layers[] = {{&RadioKey, "RadioKey", 2501, u"キー(&1)"},
                                  {&RadioShiftKey, "RadioShiftKey", 2502, u"Shift+キー(&2)"},
                                  {&RadioCtrlKey, "RadioCtrlKey", 2503, u"Ctrl+キー(&3)"}};
    for (size_t i = 0; i < 3; ++i) {
        auto* r = MakeControl<TRadioButton>(PanelLayers, layers[i].Name);
        r->SetBounds(10 + static_cast<int>(i) * 180, 5, 170, 23);
        r->Tag = layers[i].Tag;
        r->SetCaption(layers[i].Caption);
        r->TabOrder = static_cast<int>(i);
        r->GroupStart = i == 0;
        r->OnClick = [this, i] { LayerClick(i); };
        *layers[i].Radio = r;
    }
    // The legend's captions, one per key state in the order of kAllKeyStates.
    const struct {
        TLabel** Label;
        const char* Name;
        int Tag;
        const char16_t* Caption;
    } legend[] = {{&LabelNone, "LabelNone", 2511, u"機能なし"},
                  {&LabelDefault, "LabelDefault", 2512, u"既定"},
                  {&LabelChanged, "LabelChanged", 2513, u"変更"},
                  {&LabelUnsaved, "LabelUnsaved", 2514, u"未保存"},
                  {&LabelUncatalogued, "LabelUncatalogued", 2515, u"定義なし"}};
    for (const auto& entry : legend) {
        auto* l = MakeControl<TLabel>(PanelLayers, entry.Name);
        l->Tag = entry.Tag;
        l->SetCaption(entry.Caption);
        l->SetVisible(false);   // the keyboard draws the caption; the label holds it for the language files
        *entry.Label = l;
    }

    Keyboard = MakeControl<TKeyboardView>(this, "Keyboard");
    Keyboard->SetBounds(0, 33, kKeyboardDefaultWidth, kKeyboardDefaultHeight - 33);
    Keyboard->SetAlign(Align::Client);
    Keyboard->TabOrder = 0;
    Keyboard->OnClick = [this](int cap) { KeyboardClick(cap); };
    Keyboard->OnDblClick = [this](int cap) { KeyboardDblClick(cap); };
    Keyboard->OnActivate = [this](int cap) { KeyboardDblClick(cap); };
    SetClientSize(kKeyboardDefaultWidth, kKeyboardDefaultHeight);

    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    OnKeyDown = [this](uint16_t& key, ShiftState shift) { FormKeyDown(key, shift); };
    KeyPreview = true;
}

void TFormKeyboard::FormShow() {
    ApplyLanguage();
    ShowLayer(main_.ShownCategory().value_or(0));
    FocusControl(Keyboard);
}

void TFormKeyboard::FormClose() { main_.KeyboardWindowClosed(); }

void TFormKeyboard::FormKeyDown(uint16_t& key, ShiftState shift) {
    if (key == kKeyEscape && (shift & (ssShift | ssCtrl | ssAlt)) == 0) {
        key = 0;
        Close();
    }
}

void TFormKeyboard::ApplyLanguage() {
    const u16 file = main_.LanguageFolder() + u"Keyboard.txt";
    if (main_.BoolJapanese) main_.SetJapanese(*this, file);
    else main_.SetEnglish(*this, file);
    UpdateLegend();
    MapChanged();   // the tooltips name the default state in the language
}

void TFormKeyboard::UpdateLegend() {
    std::vector<KeyboardLegendEntry> entries;
    const TLabel* labels[] = {LabelNone, LabelDefault, LabelChanged, LabelUnsaved, LabelUncatalogued};
    for (size_t i = 0; i < 5; ++i) {
        const KeyStateStyle& s = StyleOf(kAllKeyStates[i]);
        entries.push_back({ColorOf(s.Fill), ColorOf(s.Border), ColorOf(s.Text), s.Mark, s.DashedBorder, labels[i]->Caption()});
    }
    Keyboard->SetLegend(std::move(entries));
}

std::vector<int> TFormKeyboard::CataloguedVks() const {
    std::vector<int> vks;
    for (const SheetKey& k : SheetLayer(main_.Map(), main_.Saved(), layer_))
        if (k.Vk >= 0) vks.push_back(k.Vk);
    return vks;
}

void TFormKeyboard::ShowLayer(size_t category) {
    if (category >= KeyMap::kCategoryCount) return;
    layer_ = category;
    TRadioButton* radios[] = {RadioKey, RadioShiftKey, RadioCtrlKey};
    radios[category]->SetChecked(true);
    RebuildPicture();
}

void TFormKeyboard::RebuildPicture() {
    pictureVks_ = CataloguedVks();
    picture_ = PlaceKeys(pictureVks_);
    const std::vector<SheetKey> sheet = SheetLayer(main_.Map(), main_.Saved(), layer_);
    capKeys_.clear();
    for (const KeyCap& cap : picture_.Caps) capKeys_.push_back(SheetKeyOf(sheet, cap.Vk));
    std::vector<KeyboardCap> caps;
    for (size_t i = 0; i < picture_.Caps.size(); ++i) caps.push_back(CapOf(i));
    Keyboard->SetKeyboard(picture_.Width, picture_.Height, std::move(caps));
}

KeyboardCap TFormKeyboard::CapOf(size_t index) const {
    const KeyCap& place = picture_.Caps[index];
    KeyboardCap cap;
    cap.Place = Rect::XYWH(place.X, place.Y, place.W, place.H);
    const std::optional<SheetKey>& key = capKeys_[index];
    const KeyStateStyle& style = StyleOf(key ? key->State : KeyState::Uncatalogued);
    cap.Fill = ColorOf(style.Fill);
    cap.Border = ColorOf(style.Border);
    cap.Text = ColorOf(style.Text);
    cap.Mark = style.Mark;
    cap.Dashed = style.DashedBorder;
    if (!key) {
        cap.Name = place.Label;
        cap.Tip = place.Label;
        return cap;
    }
    // The layer says Shift or Ctrl already: the cap keeps its little room for
    // the key itself ("A", not "Ctrl+A"); the tooltip has the whole name.
    const u16 prefix = layer_ == 1 ? u"Shift+" : layer_ == 2 ? u"Ctrl+" : u"";
    const bool prefixed = !prefix.empty() && key->KeyName.size() > prefix.size() &&
                          key->KeyName.compare(0, prefix.size(), prefix) == 0;
    cap.Name = prefixed ? key->KeyName.substr(prefix.size()) : key->KeyName;
    cap.Command = key->CommandText;
    cap.Tip = key->SlotCode + u"  " + key->KeyName + u"\r\n" + key->CommandCode + u"  " + key->CommandText;
    if (key->ChangedFromDefault)
        cap.Tip += u"\r\n(" + LabelDefault->Caption() + u": " + key->DefaultCode + u"  " + key->DefaultText + u")";
    return cap;
}

void TFormKeyboard::MapChanged() {
    // Another set of catalogued keys (a read of another definition file) places the keys anew.
    if (CataloguedVks() != pictureVks_) {
        RebuildPicture();
        return;
    }
    const std::vector<SheetKey> sheet = SheetLayer(main_.Map(), main_.Saved(), layer_);
    for (size_t i = 0; i < picture_.Caps.size(); ++i) {
        capKeys_[i] = SheetKeyOf(sheet, picture_.Caps[i].Vk);
        Keyboard->SetCap(i, CapOf(i));   // repaints only a cap whose drawing changed
    }
}

std::vector<int> TFormKeyboard::CapsOfSlot(int slot) const {
    std::vector<int> caps;
    const int vk = slot - kKeyCategories[layer_].FirstSlot;
    for (size_t i = 0; i < picture_.Caps.size(); ++i)
        if (picture_.Caps[i].Vk == vk) caps.push_back(static_cast<int>(i));
    return caps;
}

void TFormKeyboard::KeyboardClick(int cap) {
    if (cap < 0 || static_cast<size_t>(cap) >= capKeys_.size() || !capKeys_[static_cast<size_t>(cap)]) return;
    // A key the definition file does not list has no row to select: the cap
    // becomes current and the main window stays as it is.
    main_.SelectKeySlot(kKeyCategories[layer_].FirstSlot + capKeys_[static_cast<size_t>(cap)]->Vk);
}

void TFormKeyboard::KeyboardDblClick(int cap) {
    if (cap < 0 || static_cast<size_t>(cap) >= capKeys_.size() || !capKeys_[static_cast<size_t>(cap)]) return;
    if (!main_.SelectKeySlot(kKeyCategories[layer_].FirstSlot + capKeys_[static_cast<size_t>(cap)]->Vk)) return;
    main_.ListView2DblClick();   // the binding a double-click on the command list makes
}

void TFormKeyboard::LayerClick(size_t category) {
    // The main window's key list shows the same layer; its refill tells this window back.
    main_.ShowCategory(category);
    if (layer_ != category) ShowLayer(category);
}

}  // namespace kfk
