// The help window: the help text file in a read-only text box.
#pragma once
#include "platform/widgets/form.h"
#include "platform/widgets/lists.h"

namespace kfk {

class TFormMain;

// The help text, in the program folder.
inline constexpr char16_t kHelpFileName[] = u"kelbFMkeyHelp.txt";

class TFormHelp : public TForm {
public:
    explicit TFormHelp(TFormMain& main);

    TMemo* Memo1;
    TTimer* Timer1;

    bool BoolJapanese = true;
    u16 StrLanguageFileName;

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void FormKeyDown(uint16_t& key, ShiftState shift);

private:
    TFormMain& main_;
};

}  // namespace kfk
