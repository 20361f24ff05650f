// The main window and its files over time: earlier versions of the key file
// (restore), the key file and the definition file changed by another
// program while this one runs, and what a new definition file of the host
// changes for the key map (the upgrade report, and the question before a
// save loses bindings).
#include "model/key_file.h"
#include "model/key_map_compare.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/widgets/application.h"
#include "ui/main_form.h"
#include "ui/restore_form.h"
#include "ui/upgrade_report_form.h"

namespace kfk {

void TFormMain::CreateBackupMenus() {
    MenuRestoreBackup = MakeMenuItem(MenuFile, "MenuRestoreBackup", 1050, u"以前の版に戻す(&R)...",
                                     &TFormMain::MenuRestoreBackupClick);
    // A group of its own before the one of Save key map as.
    MenuSeparator10 = MakeMenuItem(MenuFile, "MenuSeparator10", 0, u"-");
    const auto& items = MenuFile->Items();
    size_t separator5 = 0;
    while (separator5 < items.size() && items[separator5] != MenuSeparator5) ++separator5;
    MenuFile->MoveItem(MenuSeparator10, separator5);
    MenuFile->MoveItem(MenuRestoreBackup, separator5 + 1);
    MenuUpgradeReport = MakeMenuItem(MenuHelp, "MenuUpgradeReport", 1102, u"定義ファイルの更新の報告(&U)",
                                     &TFormMain::MenuUpgradeReportClick);
}

// --- Earlier versions ----------------------------------------------------

void TFormMain::MenuRestoreBackupClick() {
    if (document_.Empty()) {
        NoticeNoKeyMap();
        return;
    }
    TFormRestore window(*this);
    window.ShowModal();
}

bool TFormMain::RestoreBackup(const u16& versionName) {
    const std::optional<BackupVersion> version = backups_.VersionNamed(versionName);
    if (!version || BackupStampOf(version->Name, u"kelbFM.key") == std::nullopt) {
        Notice(u"Information : ファイルがありません\r\n", u"Information : File is not exist.\r\n[OK]\r\n",
               backups_.Folder() + versionName);
        return false;
    }
    if (document_.Empty()) {
        NoticeNoKeyMap();
        return false;
    }
    TStringList lines;
    lines.LoadFromFile(version->Path, *codePage_);
    std::vector<std::pair<u16, u16>> unknown;
    const size_t changed = document_.ApplyBindings(lines, &unknown);
    u16 list;
    for (const auto& [slot, code] : unknown) list += u"\r\n" + slot + u": " + code;
    if (!unknown.empty())
        Notice(u"Information : 次のキーはコードに当たるコマンドが定義ファイルにないため、そのままです" + list + u"\r\n",
               u"Information : These keys were left as they are: the definition file has no command of their code." +
                   list + u"\r\n[OK]\r\n",
               version->Path);
    Notice(u"Information : 以前の版の割り当てを読み込みました (" + IntToU16(static_cast<long long>(changed)) +
               u" キー)。保存するとキーファイルに書き込まれます。Ctrl+Z で戻せます\r\n",
           u"Information : The bindings of the earlier version were read (" +
               IntToU16(static_cast<long long>(changed)) +
               u" keys). Save writes them to the key file; Ctrl+Z takes them back.\r\n[OK]\r\n",
           version->Path);
    return true;
}

// --- Changed on disk -----------------------------------------------------

bool TFormMain::KeyFileChangedOnDisk() const { return ChangedSince(PathOf(u"kelbFM.key"), keyStamp_); }
bool TFormMain::DefinitionChangedOnDisk() const { return ChangedSince(PathOf(u"kelbFM.ke_"), definitionStamp_); }

void TFormMain::FormActivate() {
    // The question below activates this window again when it closes.
    if (checkingDisk_ || !watch_ || !watch_->TakeChange()) return;
    const u16 keyPath = PathOf(u"kelbFM.key"), definitionPath = PathOf(u"kelbFM.ke_");
    // Each change is told once: a file is told again only when it changed again.
    const bool keyChanged = KeyFileChangedOnDisk() && !(StampOf(keyPath) == toldKey_);
    const bool definitionChanged = DefinitionChangedOnDisk() && !(StampOf(definitionPath) == toldDefinition_);
    if (!keyChanged && !definitionChanged) return;
    if (keyChanged) toldKey_ = StampOf(keyPath);
    if (definitionChanged) toldDefinition_ = StampOf(definitionPath);
    checkingDisk_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checkingDisk_};
    u16 files;
    if (keyChanged) files += u"\r\n" + keyPath;
    if (definitionChanged) files += u"\r\n" + definitionPath;
    if (!HasUnsavedChanges()) {
        if (Ask(u"次のファイルが他のプログラムによって変更されました。読み込みますか？" + files,
                u"Another program changed these files. Read them ?" + files + u"\r\n[OK] / [NO]"))
            ButtonReadClick();
        return;
    }
    // Unsaved bindings are not dropped by the offer: they are compared with the file instead.
    if (Ask(u"次のファイルが他のプログラムによって変更されました。保存していない割り当てがあります。"
            u"ファイルと比較しますか？" + files,
            u"Another program changed these files, and there are unsaved bindings. Compare them with the file ?" +
                files + u"\r\n[OK] / [NO]"))
        OpenComparison(ReadKeyMapFile(keyPath), false);
}

// --- Host upgrades -------------------------------------------------------

void TFormMain::KeepSavedDefinition() {
    if (definitionBytes_.empty() && !FileExists(PathOf(u"kelbFM.ke_"))) return;
    const u16 path = SavedDefinitionPath();
    try {
        if (FileExists(path) && ReadFileBytes(path) == definitionBytes_) return;
        if (!ForceDirectories(backups_.Folder()))
            throw FileError(FileError::Op::CreateFolder, backups_.Folder(), u"フォルダを作成できません",
                            u"the folder cannot be made");
        WriteFileAtomic(path, definitionBytes_);
    } catch (const FileError& e) {
        // The key file is saved; only the next upgrade report lacks its base.
        Application().ReportError(e);
    }
}

std::optional<UpgradeReport> TFormMain::UpgradeReportNow(const Bytes* definitionNow) const {
    const u16 copyPath = SavedDefinitionPath(), keyPath = PathOf(u"kelbFM.key"),
              definitionPath = PathOf(u"kelbFM.ke_");
    if (!FileExists(copyPath) || !FileExists(keyPath) || (!definitionNow && !FileExists(definitionPath)))
        return std::nullopt;
    const Bytes copy = ReadFileBytes(copyPath);
    Bytes reread;
    if (!definitionNow) reread = ReadFileBytes(definitionPath);
    const Bytes& now = definitionNow ? *definitionNow : reread;
    if (copy == now) return std::nullopt;
    TStringList oldDefinition, newDefinition, keyFile;
    oldDefinition.SetBytes(copy, *codePage_);
    newDefinition.SetBytes(now, *codePage_);
    keyFile.LoadFromFile(keyPath, *codePage_);
    return CompareDefinitions(oldDefinition, newDefinition, keyFile, *codePage_, definitionPath);
}

void TFormMain::CheckHostUpgrade() {
    // The first read with a key file: the definition file read is taken as
    // the one it was saved against, so that the next upgrade is seen. A
    // folder that takes no file only leaves that report out.
    if (!FileExists(SavedDefinitionPath())) {
        if (keyStamp_.Exists && !definitionBytes_.empty()) {
            try {
                if (ForceDirectories(backups_.Folder())) WriteFileAtomic(SavedDefinitionPath(), definitionBytes_);
            } catch (const FileError&) {
            }
        }
        return;
    }
    // The definition file is the one the read has just read.
    const std::optional<UpgradeReport> report = UpgradeReportNow(&definitionBytes_);
    if (!report || report->Empty() || reportShownFor_ == definitionStamp_.Hash) return;
    reportShownFor_ = definitionStamp_.Hash;
    ShowUpgradeReport(UpgradeReportText(*report, BoolJapanese));
}

void TFormMain::ShowUpgradeReport(const u16& text) {
    if (!upgradeReport_) upgradeReport_ = std::make_unique<TFormUpgradeReport>(*this, text);
    else upgradeReport_->SetText(text);
    if (upgradeReport_->IsOpen()) Application().GetBackend().ShowForm(*upgradeReport_);   // to the front
    else upgradeReport_->Show();
}

void TFormMain::MenuUpgradeReportClick() {
    const std::optional<UpgradeReport> report = UpgradeReportNow();
    u16 text;
    if (!report)
        text = BoolJapanese ? u"定義ファイルは、キーファイルを保存したときのままです。\r\n"
                            : u"The definition file is the one the key file was saved with.\r\n";
    else
        text = UpgradeReportText(*report, BoolJapanese);
    ShowUpgradeReport(text);
}

std::vector<UpgradeReport::LostBinding> TFormMain::BindingsLostBySave(const TStringList& image) const {
    std::vector<UpgradeReport::LostBinding> lost;
    if (!keyStamp_.Exists) return lost;   // no key file: nothing of the user's to lose
    std::optional<TStringList> oldDefinition;
    try {
        if (FileExists(SavedDefinitionPath())) {
            oldDefinition.emplace();
            oldDefinition->LoadFromFile(SavedDefinitionPath(), *codePage_);
        }
    } catch (const FileError&) {
        oldDefinition.reset();   // the names of the lost commands are left out
    }
    for (auto& l : LostBindings(StrListKeyRead, image, StrListKe_Load, oldDefinition ? &*oldDefinition : nullptr,
                                *codePage_)) {
        // A key the user bound anew since the read is no loss the save hides.
        const auto slot = ParseInt32(l.SlotCode);
        const auto key = slot ? document_.KeyOfSlot(*slot) : std::nullopt;
        if (key && document_.Unsaved(*key)) continue;
        lost.push_back(std::move(l));
    }
    return lost;
}

bool TFormMain::AskBeforeLosingBindings(const TStringList& image) {
    const auto lost = BindingsLostBySave(image);
    if (lost.empty()) return true;
    u16 list;
    for (const auto& l : lost) {
        list += u"\r\n" + l.SlotCode + u" " + l.KeyName + u": " + l.Code;
        if (!l.OldCommand.empty()) list += u" " + l.OldCommand;
        list += u" -> " + l.Written;
    }
    return Ask(u"定義ファイルにないコマンドの割り当ては、保存すると失われます。保存しますか？" + list,
               u"The definition file no longer lists these commands: saving loses their bindings. Save ?" + list +
                   u"\r\n[OK] / [NO]");
}

}  // namespace kfk
