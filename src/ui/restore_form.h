// Restore an earlier version: the versions of the key file the Backup
// folder keeps, newest first; the chosen one is read as the map's bindings.
#pragma once
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/lists.h"

namespace kfk {

class TFormMain;

class TFormRestore : public TForm {
public:
    explicit TFormRestore(TFormMain& main);

    TLabel* Label1;
    TListBox* ListBox1;
    TPanel* Panel1;
    TButton *ButtonRestore, *ButtonCancel;

    // The version names listed, newest first.
    const std::vector<u16>& Items() const;
    void ButtonRestoreClick();

private:
    void FormShow();
    TFormMain& main_;
};

}  // namespace kfk
