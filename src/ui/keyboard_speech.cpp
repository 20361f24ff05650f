#include "ui/keyboard_speech.h"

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

}  // namespace

ItemSpeech KeySpeech(const TFormKeyboard& window, int cap) {
    ItemSpeech said;
    const auto& keys = window.CapKeys();
    const auto& caps = window.Picture().Caps;
    if (cap < 0 || static_cast<size_t>(cap) >= keys.size() || static_cast<size_t>(cap) >= caps.size()) return said;
    const std::optional<SheetKey>& key = keys[static_cast<size_t>(cap)];
    if (!key) {
        said.Name = caps[static_cast<size_t>(cap)].Label;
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
