#include "ui/keyboard_speech.h"

#include <string>

namespace kfk {

namespace {

constexpr char16_t kDash[] = u" — ";

u16 Joined(const std::vector<const TLabel*>& labels) {
    u16 out;
    for (const TLabel* l : labels) {
        if (!out.empty()) out += u", ";
        out += l->Caption();
    }
    return out;
}

// A key the definition file does not list on this layer: the name another
// layer gives it with this layer's prefix ("A" on Key makes "Ctrl+A" on
// Ctrl+Key), else the drawing's label, else its letter or digit, else its
// virtual-key code as the command line writes it ("vk:20"). Never empty: a screen reader names every key.
u16 UnlistedKeyName(const TFormKeyboard& window, const KeyCap& cap) {
    const u16 prefix = kKeyCategories[window.Layer()].Prefix;
    for (size_t layer = 0; layer < kKeyCategories.size(); ++layer) {
        const SheetKey* key = window.Document().SheetKeyAt(layer, cap.Vk);
        if (!key) continue;
        const std::u16string_view other = kKeyCategories[layer].Prefix;
        if (key->KeyName.size() > other.size() && key->KeyName.compare(0, other.size(), other) == 0)
            return prefix + key->KeyName.substr(other.size());
    }
    if (cap.Label && cap.Label[0]) return prefix + u16(cap.Label);
    // Letters and digits are their own virtual-key codes.
    if ((cap.Vk >= '0' && cap.Vk <= '9') || (cap.Vk >= 'A' && cap.Vk <= 'Z')) return prefix + static_cast<char16_t>(cap.Vk);
    return prefix + Utf8ToU16("vk:" + std::to_string(cap.Vk));
}

}  // namespace

ItemSpeech KeySpeech(const TFormKeyboard& window, int cap) {
    ItemSpeech said;
    const auto& keys = window.CapKeys();
    const auto& caps = window.Picture().Caps;
    if (cap < 0 || static_cast<size_t>(cap) >= keys.size() || static_cast<size_t>(cap) >= caps.size()) return said;
    const std::optional<SheetKey>& key = keys[static_cast<size_t>(cap)];
    if (!key) {
        said.Name = UnlistedKeyName(window, caps[static_cast<size_t>(cap)]);
        said.Value = window.LabelUncatalogued->Caption();
        return said;
    }
    said.Name = key->KeyName;
    std::vector<const TLabel*> states;
    if (key->ChangedFromDefault) states.push_back(window.LabelChanged);
    if (key->Unsaved) states.push_back(window.LabelUnsaved);
    if (states.empty()) states.push_back(key->State == KeyState::None ? window.LabelNone : window.LabelDefault);
    said.Value = key->CommandText + kDash + Joined(states);
    return said;
}

}  // namespace kfk
