// The host upgrade report: what the definition file the host has now
// changes against the one the key file was last saved with. A small window
// of its own beside the main window (not modal: the map stays usable while
// it is read): the report as text, its export to a text file, and Close.
#pragma once
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/lists.h"

namespace kfk {

class TFormMain;

class TFormUpgradeReport : public TForm {
public:
    // text: the report in the language in use (lines end in CR LF).
    TFormUpgradeReport(TFormMain& main, u16 text);

    TLabel* Label1;
    TMemo* Memo1;
    TPanel* Panel1;
    TButton *ButtonExport, *ButtonClose;

    const u16& Text() const { return text_; }
    // Shows another report (the window is made once and kept).
    void SetText(u16 text);
    // Writes the report to path (UTF-8 with a byte-order mark, CR LF), atomically.
    void ExportTo(const u16& path) const;
    void ButtonExportClick();

private:
    void FormShow();
    TFormMain& main_;
    u16 text_;
};

}  // namespace kfk
