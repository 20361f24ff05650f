// Writing the key map: the full save, initialising, the check before
// closing, and the difference file (saved and applied).
#include "model/key_file.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/widgets/application.h"
#include "ui/main_form.h"

namespace kfk {

void TFormMain::SetSaveFile(TStringList& dst) {
    dst = BuildKeyFileImage(StrListKe_Load, document_.Map(), *codePage_, PathOf(u"kelbFM.ke_"));
}

bool TFormMain::WriteKeyFile(const TStringList& image) {
    const u16 path = PathOf(u"kelbFM.key");
    // Another program (an editor, the host) wrote the file since it was
    // read: its bytes are not replaced unasked.
    if (KeyFileChangedOnDisk() &&
        !Ask(u"キーファイルは読み込んだ後に他のプログラムによって変更されています。上書きしますか？\r\n" + path,
             u"The key file was changed by another program after it was read. Over write it ?\r\n" + path +
                 u"\r\n[OK] / [NO]"))
        return false;
    backups_.WriteKeeping(path, [&] { image.SaveToFile(path, *codePage_); });
    keyStamp_ = toldKey_ = StampOf(path);
    KeepSavedDefinition();
    return true;
}

void TFormMain::ButtonSaveClick() {
    if (!Ask(u"ファイルを保存しますか？", u"Over write file ?\r\n[OK] / [NO]")) return;
    SetSaveFile(StrListKeySave);
    if (!AskBeforeLosingBindings(StrListKeySave)) return;
    if (!WriteKeyFile(StrListKeySave)) return;   // throws before the baseline below moves
    StrListKeyRead.Assign(StrListKeySave);
    document_.MarkSaved();
    Notice(u"Information : ファイルを保存しました\r\n", u"Information : File save had done.\r\n[OK]\r\n",
           PathOf(u"kelbFM.key"));
}

void TFormMain::ButtonInitClick() {
    if (!Ask(u"初期化してファイルを保存しますか？", u"After initialize, over write file ?\r\n[OK] / [NO]")) return;
    if (!WriteKeyFile(StrListKe_Load)) return;
    ButtonReadClick();
    Notice(u"Information : 初期化したファイルを保存して、再読み込みを行いました\r\n",
           u"Information : Save initialized file and load it.\r\n[OK]\r\n", PathOf(u"kelbFM.key"));
}

void TFormMain::FormCloseQuery(bool& canClose) {
    bool differs = true;
    try {
        SetSaveFile(StrListKeyClose);
        differs = ImageDiffers(StrListKeyClose, StrListKeyRead);
    } catch (const AppError&) {
        // A definition file the image cannot be built from must not keep the
        // window from ever closing: ask, as for an unsaved change.
        StrListKeyClose.Clear();
    }
    if (!differs) return;
    if (!Ask(u"変更されていますが終了しますか？", u"Items is changed. Exit this ?\r\n[OK] / [NO]")) canClose = false;
}

void TFormMain::ButtonSaveChangeClick() {
    if (!Ask(u"変更分のファイルを上書き保存しますか？", u"Over write different items file ?\r\n[OK] / [NO]")) return;
    SetSaveFile(StrListKeySave);
    const u16 changePath = PathOf(u"kelbFM.ke1");
    const TStringList changes = ChangeLines(StrListKeySave, StrListKe_Load);
    backups_.WriteKeeping(changePath, [&] { changes.SaveToFile(changePath, *codePage_); });
    Notice(u"Information : ファイルを保存しました\r\n", u"Information : File had saved.\r\n[OK]\r\n",
           PathOf(u"kelbFM.ke1"));
}

void TFormMain::ButtonLoadChangeClick() {
    const u16 changePath = PathOf(u"kelbFM.ke1");
    if (!RequireFile(changePath)) return;
    if (!Ask(u"変更分を反映してキーファイルを上書き保存しますか？",
             u"After set different items, over write file ?\r\n[OK] / [NO]"))
        return;
    TStringList changes;
    changes.LoadFromFile(changePath, *codePage_);
    const TStringList applied = ApplyChangeLines(StrListKe_Load, changes, *codePage_, changePath);
    // The key file is written and read as it always was; the read is one
    // step of the document's history, so Ctrl+Z takes the whole difference
    // back (into the map: the file on disk stays as applied until the next save).
    if (!WriteKeyFile(applied)) return;
    ButtonReadClick();
    Notice(u"Information : ファイルを読み込み反映しました\r\n", u"Information : Read file and Update items.\r\n[OK]\r\n",
           PathOf(u"kelbFM.key"));
}

}  // namespace kfk
