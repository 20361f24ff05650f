// Opening the two secondary windows from the main window: each is made for
// one modal showing and destroyed when it closes.
#include "ui/help_form.h"
#include "ui/key_map_list_form.h"
#include "ui/main_form.h"

namespace kfk {

void TFormMain::ShowKeyMap(bool keyFile) {
    const u16 path = PathOf(keyFile ? u"kelbFM.key" : u"kelbFM.ke1");
    if (!RequireFile(path)) return;
    BoolKeyMapKey = keyFile;
    TFormKeyMap window(*this);
    window.ShowModal();
}

void TFormMain::ButtonShowAllClick() { ShowKeyMap(true); }

void TFormMain::ButtonSHowChangeClick() { ShowKeyMap(false); }

void TFormMain::MenuShowHelpClick() {
    TFormHelp window(*this);
    window.ShowModal();
}

}  // namespace kfk
