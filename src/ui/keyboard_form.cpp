#include "ui/keyboard_form.h"

#include <algorithm>

#include "platform/text_width.h"
#include "platform/widgets/application.h"
#include "ui/key_look.h"
#include "ui/keyboard_speech.h"

namespace kfk {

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

TFormKeyboard::TFormKeyboard(TForm& owner, KeyboardWindowContext context)
    : TForm("FormKeyboard", &owner), context_(std::move(context)), document_(context_.Document) {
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
    // A button per layer, named and captioned by its row of the layers'
    // table; each as wide as its caption in either language needs, so that
    // all of them fit the window at its minimum width.
    TRadioButton** const radios[] = {&RadioKey, &RadioShiftKey, &RadioCtrlKey};
    const int widths[] = {100, 160, 150};
    static_assert(std::size(radios) == kKeyCategories.size() && std::size(widths) == kKeyCategories.size());
    int left = 10;
    for (size_t i = 0; i < kKeyCategories.size(); ++i) {
        const KeyCategory& layer = kKeyCategories[i];
        auto* r = MakeControl<TRadioButton>(PanelLayers, layer.ButtonName);
        r->SetBounds(left, 5, widths[i], 23);
        left += widths[i] + 10;
        r->Tag = layer.ButtonTag;
        r->SetCaption(layer.ButtonCaption);
        r->TabOrder = static_cast<int>(i);
        r->GroupStart = i == 0;
        r->OnClick = [this, i] { LayerClick(i); };
        *radios[i] = r;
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
    Keyboard->SetLegendPlace(Rect::XYWH(kLegendArea.X, kLegendArea.Y, kLegendArea.W, kLegendArea.H));
    Keyboard->TabOrder = 0;
    Keyboard->OnClick = [this](int cap) { KeyboardClick(cap); };
    Keyboard->OnDblClick = [this](int cap) { KeyboardDblClick(cap); };
    Keyboard->OnActivate = [this](int cap) { KeyboardDblClick(cap); };
    Keyboard->DescribeItem = [this](int cap) { return KeySpeech(*this, cap); };
    OnSystemColorsChanged = [this] {
        UpdateLegend();
        MapChanged();
    };
    LabelRewritten = MakeControl<TLabel>(PanelLayers, "LabelRewritten");
    LabelRewritten->Tag = 2516;
    LabelRewritten->SetCaption(u"保存すると書き直されます: コードに当たるコマンドがなく、番号を書きます");
    LabelRewritten->SetVisible(false);

    // The status line: a strip along the bottom that takes its height from the drawing.
    PanelStatus = MakeControl<TPanel>(this, "PanelStatus");
    PanelStatus->SetBounds(0, kKeyboardDefaultHeight - kKeyboardStatusHeight, kKeyboardDefaultWidth, kKeyboardStatusHeight);
    PanelStatus->SetAlign(Align::Bottom);
    LabelStatus = MakeControl<TLabel>(PanelStatus, "LabelStatus");
    LabelStatus->SetBounds(10, 4, kKeyboardDefaultWidth - 20, 21);
    const struct {
        TLabel** Label;
        const char* Name;
        int Tag;
        const char16_t* Caption;
    } words[] = {{&LabelStatusKey, "LabelStatusKey", 2517, u"キー"},
                 {&LabelStatusCommand, "LabelStatusCommand", 2518, u"コマンド"},
                 {&LabelStatusState, "LabelStatusState", 2519, u"状態"},
                 {&LabelAsDefault, "LabelAsDefault", 2520, u"既定のまま"},
                 {&LabelSaved, "LabelSaved", 2521, u"保存済み"}};
    for (const auto& entry : words) {
        auto* l = MakeControl<TLabel>(PanelStatus, entry.Name);
        l->Tag = entry.Tag;
        l->SetCaption(entry.Caption);
        l->SetVisible(false);   // words of the status line, held for the language files
        *entry.Label = l;
    }
    LabelCompared = MakeControl<TLabel>(PanelLayers, "LabelCompared");
    LabelCompared->Tag = 2849;
    LabelCompared->SetCaption(u"比較先と違う");
    LabelCompared->SetVisible(false);   // the keyboard draws it in the legend while a comparison is open
    SetClientSize(kKeyboardDefaultWidth, kKeyboardDefaultHeight);

    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    OnClose = [this] { FormClose(); };
    OnKeyDown = [this](uint16_t& key, ShiftState shift) { FormKeyDown(key, shift); };
    KeyPreview = true;
    document_.AddObserver(*this);
}

TFormKeyboard::~TFormKeyboard() { document_.RemoveObserver(*this); }

void TFormKeyboard::FormShow() {
    ApplyLanguage();
    ShowLayer(document_.Layer());
    FocusControl(Keyboard);
}

void TFormKeyboard::FormResize() {
    LabelStatus->SetWidth(std::max(0, ClientWidth() - 2 * LabelStatus->Left()));
    UpdateStatus();
}

void TFormKeyboard::FormClose() {
    if (context_.Closed) context_.Closed();
}

bool TFormKeyboard::IsAccessKey(uint16_t key) const {
    // The layer buttons' digits (their captions' access keys, in any language) choose the layer.
    for (const TRadioButton* r : {RadioKey, RadioShiftKey, RadioCtrlKey}) {
        const u16& caption = r->Caption();
        const size_t amp = caption.find(u'&');
        if (amp == u16::npos || amp + 1 >= caption.size()) continue;
        char16_t c = caption[amp + 1];
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        if (c == key) return true;
    }
    return false;
}

void TFormKeyboard::FormKeyDown(uint16_t& key, ShiftState shift) {
    const ShiftState modifiers = shift & (ssShift | ssCtrl | ssAlt);
    if (key == kKeyEscape && modifiers == 0) {
        key = 0;
        Close();
        return;
    }
    // Any other key goes to its own cap, on the layer of the modifiers held:
    // F9 makes F9 current, Shift+A Shift+A. The keys the window itself moves
    // and binds with (the arrows, Enter, Tab) keep their work, Alt keeps the
    // access keys, and a key the definition file does not list goes on as it came.
    const bool own = key == kKeyLeft || key == kKeyRight || key == kKeyUp || key == kKeyDown ||
                     key == kKeyReturn || key == 9 /* Tab */ || key == 16 || key == 17 || key == 18 /* Shift, Ctrl, Alt */;
    if (own || (modifiers & ssAlt) || (modifiers == 0 && IsAccessKey(key))) return;
    const std::optional<KeyRef> pressed =
        document_.KeyOfPress(key, (modifiers & ssShift) != 0, (modifiers & ssCtrl) != 0);
    if (!pressed) return;
    key = 0;
    document_.SetCurrentKey(pressed);
}

void TFormKeyboard::ApplyLanguage() {
    if (context_.ApplyLanguage) context_.ApplyLanguage(*this, context_.LanguageFile);
    UpdateLegend();
    MapChanged();   // the tooltips name the default state in the language
}

void TFormKeyboard::UpdateLegend() {
    std::vector<KeyboardLegendEntry> entries;
    const TLabel* labels[] = {LabelNone, LabelDefault, LabelChanged, LabelUnsaved, LabelUncatalogued};
    for (size_t i = 0; i < 5; ++i) {
        const KeyLook s = LookOf(kAllKeyStates[i]);
        entries.push_back({s.Fill, s.Border, s.Text, s.Mark, s.Dashed, labels[i]->Caption()});
    }
    if (Comparing && Comparing()) {
        const KeyLook s = LookOf(KeyState::Default);
        entries.push_back({s.Fill, ComparedBorder(), s.Text, kComparedMark, false, LabelCompared->Caption()});
    }
    Keyboard->SetLegend(std::move(entries));
}

void TFormKeyboard::ComparisonChanged() {
    if (!IsOpen()) return;
    UpdateLegend();
    MapChanged();
}

std::vector<int> TFormKeyboard::CataloguedVks() const {
    std::vector<int> vks;
    for (const SheetKey& k : document_.Sheet(layer_))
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
    capKeys_.clear();
    for (auto& caps : capsOfVk_) caps.clear();
    for (size_t i = 0; i < picture_.Caps.size(); ++i) {
        const int vk = picture_.Caps[i].Vk;
        const SheetKey* key = document_.SheetKeyAt(layer_, vk);
        capKeys_.push_back(key ? std::optional<SheetKey>(*key) : std::nullopt);
        if (vk >= 0 && vk < 256) capsOfVk_[static_cast<size_t>(vk)].push_back(static_cast<int>(i));
    }
    std::vector<KeyboardCap> caps;
    for (size_t i = 0; i < picture_.Caps.size(); ++i) caps.push_back(CapOf(i));
    Keyboard->SetKeyboard(picture_.Width, picture_.Height, std::move(caps));
    ShowCurrentKey();
}

KeyboardCap TFormKeyboard::CapOf(size_t index) const {
    const KeyCap& place = picture_.Caps[index];
    KeyboardCap cap;
    cap.Place = Rect::XYWH(place.X, place.Y, place.W, place.H);
    const std::optional<SheetKey>& key = capKeys_[index];
    const KeyLook look = LookOf(key ? key->State : KeyState::Uncatalogued);
    cap.Fill = look.Fill;
    cap.Border = look.Border;
    cap.Text = look.Text;
    cap.Mark = look.Mark;
    cap.Dashed = look.Dashed;
    if (!key) {
        cap.Name = place.Label;
        cap.Tip = place.Label;
        return cap;
    }
    // The layer says Shift or Ctrl already: the cap keeps its little room for
    // the key itself ("A", not "Ctrl+A"); the tooltip has the whole name.
    const u16 prefix = kKeyCategories[layer_].Prefix;
    const bool prefixed = !prefix.empty() && key->KeyName.size() > prefix.size() &&
                          key->KeyName.compare(0, prefix.size(), prefix) == 0;
    cap.Name = prefixed ? key->KeyName.substr(prefix.size()) : key->KeyName;
    cap.Command = key->CommandText;
    cap.Tip = key->SlotCode + u"  " + key->KeyName + u"\r\n" + key->CommandCode + u"  " + key->CommandText;
    if (key->ChangedFromDefault)
        cap.Tip += u"\r\n(" + LabelDefault->Caption() + u": " + key->DefaultCode + u"  " + key->DefaultText + u")";
    if (document_.RewrittenBySave({layer_, key->Row})) cap.Tip += u"\r\n" + LabelRewritten->Caption();
    // A key that differs from the compared map: a mark and a border of its own.
    if (ComparedDiffers && ComparedDiffers(KeyRef{layer_, key->Row})) {
        cap.Mark += kComparedMark;
        cap.Border = ComparedBorder();
        cap.Tip += u"\r\n" + LabelCompared->Caption();
    }
    return cap;
}

void TFormKeyboard::MapChanged() {
    // Another set of catalogued keys (a read of another definition file) places the keys anew.
    if (CataloguedVks() != pictureVks_) {
        RebuildPicture();
        return;
    }
    for (size_t i = 0; i < picture_.Caps.size(); ++i) {
        const SheetKey* key = document_.SheetKeyAt(layer_, picture_.Caps[i].Vk);
        capKeys_[i] = key ? std::optional<SheetKey>(*key) : std::nullopt;
        Keyboard->SetCap(i, CapOf(i));   // repaints only a cap whose drawing changed
    }
    UpdateStatus();
}

void TFormKeyboard::RedrawCapsOf(int vk) {
    if (vk < 0 || vk > 255) return;
    const SheetKey* key = document_.SheetKeyAt(layer_, vk);
    for (int cap : capsOfVk_[static_cast<size_t>(vk)]) {
        const auto i = static_cast<size_t>(cap);
        capKeys_[i] = key ? std::optional<SheetKey>(*key) : std::nullopt;
        Keyboard->SetCap(i, CapOf(i));
    }
    UpdateStatus();
}

void TFormKeyboard::ShowCurrentKey() {
    const std::optional<KeyRef> key = document_.CurrentKey();
    const int vk = key && key->Category == layer_
                       ? VkOfSlotCode(document_.Map().Assignments(key->Category)[key->Row].SlotCode, layer_)
                       : -1;
    if (vk < 0) {
        UpdateStatus();
        return;
    }
    const std::vector<int>& caps = capsOfVk_[static_cast<size_t>(vk)];
    // Enter has two caps: either of them is the key.
    if (!caps.empty() && std::find(caps.begin(), caps.end(), Keyboard->Current()) == caps.end())
        Keyboard->SetCurrent(caps.front());
    UpdateStatus();
}

u16 TFormKeyboard::StatusText() const {
    const int cap = Keyboard->Current();
    if (cap < 0 || static_cast<size_t>(cap) >= capKeys_.size()) return u"";
    const std::optional<SheetKey>& key = capKeys_[static_cast<size_t>(cap)];
    const u16 sep = u": ", gap = u"   ";
    if (!key) {
        const u16 name = picture_.Caps[static_cast<size_t>(cap)].Label;
        return LabelStatusKey->Caption() + sep + (name.empty() ? u16(u"-") : name) + gap + LabelStatusState->Caption() + sep +
               LabelUncatalogued->Caption();
    }
    u16 text = LabelStatusKey->Caption() + sep + key->KeyName + u" (" + key->SlotCode + u")" + gap +
               LabelStatusCommand->Caption() + sep + key->CommandCode + u" " + key->CommandText + gap +
               LabelDefault->Caption() + sep + key->DefaultCode + u" " + key->DefaultText + gap +
               LabelStatusState->Caption() + sep;
    // Each of the state's sides: free or bound, against the default, against the file.
    std::vector<u16> states;
    if (key->CommandCode == kNoFunctionCode) states.push_back(LabelNone->Caption());
    states.push_back(key->ChangedFromDefault ? LabelChanged->Caption() : LabelAsDefault->Caption());
    states.push_back(key->Unsaved ? LabelUnsaved->Caption() : LabelSaved->Caption());
    if (document_.RewrittenBySave({layer_, key->Row})) states.push_back(LabelRewritten->Caption());
    for (size_t i = 0; i < states.size(); ++i) text += (i ? u", " : u"") + states[i];
    return text;
}

void TFormKeyboard::UpdateStatus() {
    // The label draws "&" as an access key's mark: doubled, it is itself.
    u16 shown;
    for (char16_t c : StatusText()) {
        if (c == u'&') shown += u'&';
        shown += c;
    }
    // Shortened at the end to the label's width, in its fixed-pitch font: a
    // column is half the height of ＭＳ ゴシック, rounded up as the screen
    // draws it, and 3/5 of it in another (Courier New's advance, the widest).
    const Font& font = LabelStatus->GetFont();
    const int column = font.Name == u"ＭＳ ゴシック" ? (font.Height + 1) / 2 : (3 * font.Height + 4) / 5;
    const size_t room = column > 0 ? static_cast<size_t>(std::max(0, LabelStatus->Width()) / column) : 0;
    if (TextColumns(shown) > room) {
        while (!shown.empty() && TextColumns(shown) + 2 > room) {
            shown.pop_back();
            if (!shown.empty() && shown.back() >= 0xD800 && shown.back() <= 0xDBFF) shown.pop_back();
        }
        // A doubled "&" is not split.
        size_t amps = 0;
        for (size_t i = shown.size(); i > 0 && shown[i - 1] == u'&'; --i) ++amps;
        if (amps % 2) shown.pop_back();
        if (room >= 2) shown += u"…";
    }
    LabelStatus->SetCaption(shown);
}

void TFormKeyboard::KeyMapChanged(const KeyMapChange& change) {
    if (!IsOpen()) return;   // drawn anew from the document when it opens again
    switch (change.What) {
        case KeyMapChange::Kind::Selection:
            if (document_.Layer() != layer_) ShowLayer(document_.Layer());
            else ShowCurrentKey();
            break;
        case KeyMapChange::Kind::Bindings:
            // Only the caps of the keys that changed: the drawing's other keys are as they were.
            for (const KeyRef& key : change.Keys)
                if (key.Category == layer_)
                    RedrawCapsOf(VkOfSlotCode(document_.Map().Assignments(key.Category)[key.Row].SlotCode, layer_));
            break;
        case KeyMapChange::Kind::SavedPoint:
        case KeyMapChange::Kind::Catalogues:
            MapChanged();
            break;
    }
}

std::vector<int> TFormKeyboard::CapsOfSlot(int slot) const {
    std::vector<int> caps;
    const int vk = slot - kKeyCategories[layer_].FirstSlot;
    for (size_t i = 0; i < picture_.Caps.size(); ++i)
        if (picture_.Caps[i].Vk == vk) caps.push_back(static_cast<int>(i));
    return caps;
}

std::optional<KeyRef> TFormKeyboard::KeyOfCap(int cap) const {
    if (cap < 0 || static_cast<size_t>(cap) >= capKeys_.size() || !capKeys_[static_cast<size_t>(cap)]) return std::nullopt;
    return KeyRef{layer_, capKeys_[static_cast<size_t>(cap)]->Row};
}

void TFormKeyboard::KeyboardClick(int cap) {
    // A key the definition file does not list has no row to select: the cap
    // becomes current and the main window stays as it is.
    if (const std::optional<KeyRef> key = KeyOfCap(cap)) document_.SetCurrentKey(key);
    UpdateStatus();
}

void TFormKeyboard::KeyboardDblClick(int cap) {
    const std::optional<KeyRef> key = KeyOfCap(cap);
    if (!key) return;
    document_.SetCurrentKey(key);
    // A binding obeys the state of the key list: while it is disabled no key is bound from here either.
    if (!document_.Editable()) {
        if (context_.BindingRefused) context_.BindingRefused();
        return;
    }
    if (const std::optional<Command>& chosen = document_.ChosenCommand()) document_.Bind(*key, *chosen);
}

void TFormKeyboard::LayerClick(size_t category) {
    // The document tells every window, the main window's key list included.
    document_.SetLayer(category);
    if (layer_ != category) ShowLayer(category);
}

}  // namespace kfk
