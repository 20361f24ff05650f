// The key-map list window: the key file or the difference file as it stands
// on disk, with the definition line of the command the selected line binds.
#pragma once
#include "platform/widgets/form.h"
#include "platform/widgets/lists.h"

namespace kfk {

class TFormMain;

class TFormKeyMap : public TForm {
public:
    explicit TFormKeyMap(TFormMain& main);

    TPanel* Panel1;
    TListBox* ListBox2;
    TPanel* Panel2;
    TListBox* ListBox1;

    bool BoolJapanese = true;
    u16 StrLanguageFileName;

    void FormShow();
    void ListBox1Click();
    void FormKeyDown(uint16_t& key, ShiftState shift);

private:
    TFormMain& main_;
};

}  // namespace kfk
