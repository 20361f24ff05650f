// What the key-map list window and the help window share: the window itself.
#pragma once
#include "platform/widgets/form.h"

namespace kfk {

// Tag 2999 for the language files, the design caption and font, centred over
// the main window, no minimise button, the main window's minimum size.
inline void DesignSecondaryWindow(TForm& window, const u16& caption) {
    window.Tag = 2999;
    window.SetCaption(caption);
    window.SetFont(Font{u"ＭＳ ゴシック", 19});
    window.Position = FormPosition::OwnerFormCenter;
    window.MinimizeBox = false;
    window.MinTrackWidth = 800;
    window.MinTrackHeight = 630;
}

}  // namespace kfk
