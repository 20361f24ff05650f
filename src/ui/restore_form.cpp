/*
 * Shows the kept versions of the key file and hands the chosen one to the main window. The
 * constructor builds the controls and hooks the events, and each showing refills the list, so it
 * follows the backups present at that time. The button and Enter share one path, which closes this
 * window and then passes on the name; the reading itself is left to the main window.
 */
#include "ui/restore_form.h"

#include <algorithm>

#include "ui/main_form.h"

namespace kfk {

TFormRestore::TFormRestore(TFormMain& main) : TForm("FormRestore", &main), main_(main) {
    Tag = 2999;
    SetCaption(u"以前の版に戻す");
    SetFont(Font{u"ＭＳ ゴシック", 19});
    Position = FormPosition::OwnerFormCenter;
    MinimizeBox = false;
    MinTrackWidth = 420;
    MinTrackHeight = 300;

    Label1 = MakeControl<TLabel>(this, "Label1");
    Label1->SetBounds(0, 0, 480, 25);
    Label1->SetAlign(Align::Top);
    Label1->Tag = 2861;
    Label1->SetCaption(u"キーファイルの以前の版 (新しい順)(&V)");
    ListBox1 = MakeControl<TListBox>(this, "ListBox1");
    ListBox1->SetBounds(0, 25, 480, 260);
    ListBox1->SetAlign(Align::Client);
    ListBox1->TabOrder = 0;
    Label1->FocusControl = ListBox1;
    Panel1 = MakeControl<TPanel>(this, "Panel1");
    Panel1->SetBounds(0, 285, 480, 40);
    Panel1->SetAlign(Align::Bottom);
    Panel1->TabOrder = 1;
    ButtonRestore = MakeControl<TButton>(Panel1, "ButtonRestore");
    ButtonRestore->SetBounds(10, 7, 220, 25);
    ButtonRestore->Tag = 2862;
    ButtonRestore->SetCaption(u"この版を読み込む(&R)");
    ButtonRestore->TabOrder = 0;
    ButtonRestore->OnClick = [this] { ButtonRestoreClick(); };
    ButtonCancel = MakeControl<TButton>(Panel1, "ButtonCancel");
    ButtonCancel->SetBounds(240, 7, 120, 25);
    ButtonCancel->Tag = 2863;
    ButtonCancel->SetCaption(u"キャンセル");
    ButtonCancel->TabOrder = 1;
    ButtonCancel->OnClick = [this] { Close(); };
    SetClientSize(480, 325);

    OnShow = [this] { FormShow(); };
    OnKeyDown = [this](uint16_t& key, ShiftState shift) {
        // With Shift, Ctrl or Alt held, neither Escape nor Enter is acted on here.
        if ((shift & (ssShift | ssCtrl | ssAlt)) != 0) return;
        if (key == kKeyEscape) Close();
        // Enter in the list reads the version chosen, as the button does.
        if (key == kKeyReturn && ActiveControl() == ListBox1) {
            // Cleared before the click handler runs, so the key press counts as used and is not
            // handled again.
            key = 0;
            ButtonRestoreClick();
        }
    };
}

const std::vector<u16>& TFormRestore::Items() const { return ListBox1->Items(); }

void TFormRestore::FormShow() {
    KeyPreview = true;
    ListBox1->ClearItems();
    std::vector<BackupVersion> versions = main_.Backups().VersionsOf(u"kelbFM.key");
    // The newest must come first, as the label says, and row 0, selected below, is then the latest
    // version.
    std::reverse(versions.begin(), versions.end());
    for (const BackupVersion& v : versions) ListBox1->AddItem(v.Name);
    if (!versions.empty()) ListBox1->SetItemIndex(0);
    // Enter in an empty list still reaches ButtonRestoreClick, whose index check stops it.
    ButtonRestore->SetEnabled(!versions.empty());
    // Without a language file the captions set in the constructor stay.
    main_.ApplyLanguage(*this, main_.LanguageFolder() + u"Restore.txt");
    FocusControl(ListBox1);
}

void TFormRestore::ButtonRestoreClick() {
    const int chosen = ListBox1->ItemIndex();
    if (chosen < 0 || static_cast<size_t>(chosen) >= Items().size()) return;
    // Taken as a copy before Close, so the name does not depend on the list afterwards.
    const u16 name = Items()[static_cast<size_t>(chosen)];
    Close();
    main_.RestoreBackup(name);
}

}  // namespace kfk
