// Language files are not read yet: every window keeps its built-in captions.
#include "ui/main_form.h"

namespace kfk {
void TFormMain::SetJapanese(TForm&, const u16&) {}
void TFormMain::SetEnglish(TForm&, const u16&) {}
}  // namespace kfk
