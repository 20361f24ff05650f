// The main window: the key and command views, the buttons that read, save
// and apply the key map, and the key map itself. The window owns the code
// page its files are read and written in.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "model/command_search.h"
#include "model/key_list_export.h"
#include "model/key_map_document.h"
#include "model/upgrade_report.h"
#include "platform/backups.h"
#include "platform/folder_watch.h"
#include "platform/process.h"
#include "platform/string_list.h"
#include "platform/widgets/form.h"
#include "ui/row_painter.h"

namespace kfk {

class TFormKeyboard;
class TFormCompare;
struct OtherKeyMap;
class TFormUpgradeReport;

class TFormMain : public TForm, private KeyMapObserver {
public:
    // location stands for the running executable: its folder is the program
    // folder, its name names the settings file and the language folder.
    // codePage: the code page of the host's files unless the settings file
    // names another one (the system's when null).
    explicit TFormMain(ProgramLocation location, std::shared_ptr<const CodePage> codePage = nullptr);
    ~TFormMain() override;

    // Controls, in creation order (the order the language files search them).
    TPanel* Panel1;
    TButton *ButtonRead, *ButtonInit, *ButtonSave, *ButtonCancel, *ButtonKelbFMExecute, *ButtonKelbFMExit,
        *ButtonSaveChange, *ButtonLoadChange, *ButtonSHowChange, *ButtonShowAll;
    TPanel *Panel2, *Panel4;
    TLabel* Label1;
    TComboBox* ComboBox1;
    TListView* ListView1;
    TPanel *Panel3, *Panel5;
    TLabel* Label2;
    TComboBox* ComboBox2;
    TListView* ListView2;
    TPanel* Panel6;
    TLabel* Label3;
    TListView* ListView3;
    TTimer* Timer1;
    TMainMenu* MainMenu1;
    TMenuItem *MenuFile, *MenuMacro, *MenuSeparator1, *MenuKeyEnable, *MenuKeyDesable, *MenuSeparator2,
        *MenuSystemDirectWriteEnable, *MenuSystemDirectWriteDesable, *MenuSeparator3, *MenuKelbViewDirectWriteEnable,
        *MenuKelbViewDirectWriteDesable, *MenuSeparator4, *MenuDialogFontEnable, *MenuDialogFontDesable,
        *MenuSeparator5, *MenuClose, *MenuHelp, *MenuShowHelp, *MenuJpnEng, *MenuJapanese, *MenuEnglish;
    // The Edit menu, shown between File and Help. ListView1 offers the same
    // items on a right-click.
    TMenuItem *MenuEdit, *MenuFindKey, *MenuFindCommand, *MenuSeparator6, *MenuResetKey, *MenuUnbind,
        *MenuSeparator7, *MenuUndo, *MenuRedo;
    // The Edit menu's swap, just after Unbind.
    TMenuItem* MenuSwapKey;
    // The File menu's export, shown just before Quit with a separator of its own.
    TMenuItem *MenuExportKeyList, *MenuSeparator8;
    // The File menu's Save key map as, just before the export.
    TMenuItem* MenuSaveKeyMapAs;
    // The View menu, after Edit: the keyboard map window (Ctrl+B).
    TMenuItem *MenuView, *MenuKeyboard;
    // The File menu's other key maps, after the host switches with a
    // separator before them: the compare window on a file, the defaults, the
    // key file as last saved, a file with every appliable key checked, and
    // the difference file.
    TMenuItem *MenuOpenKeyMap, *MenuCompareWith, *MenuCompareDefaults, *MenuCompareSaved, *MenuPreviewDifference,
        *MenuSeparator9;
    // The File menu's Restore an earlier version (a group of its own before
    // Save key map as) and the Help menu's host upgrade report.
    TMenuItem *MenuSeparator10, *MenuRestoreBackup, *MenuUpgradeReport;
    // Draws with the system's colours only, as high-contrast mode does (which turns it on by itself).
    TMenuItem* MenuSystemColors;

    // Public state, read by the secondary windows.
    bool BoolKeyMapKey = true;
    TStringList StrListKe_Load;
    u16 StrMsg;
    u16 StrSystemFontNameJpn;
    int32_t IntSystemFontSizeJpn = 14;
    u16 StrSystemFontNameEng;
    int32_t IntSystemFontSizeEng = 12;
    bool BoolJapanese = true;

    const ProgramLocation& Location() const { return location_; }
    // The code page of the host's files: the system's, unless the settings
    // file names another one.
    const CodePage& FileCodePage() const { return *codePage_; }
    u16 ProgramFolder() const { return location_.Folder; }
    u16 LanguageFolder() const;   // program folder + Language\<program name>\ .

    // Event handlers and operations, named after their control and event.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void Timer1Timer();
    void FormResize();
    void FormKeyDown(uint16_t& key, ShiftState shift);
    void FormCloseQuery(bool& canClose);
    void ButtonCancelClick();
    void MenuCloseClick();
    void ButtonReadClick();
    void SetCurreneKey();
    void ComboBox1Click();
    void ComboBox2Click();
    void ComboBox1KeyPress(char16_t& key);
    void ComboBox2KeyPress(char16_t& key);
    void ListViewAdvancedCustomDrawItem(TListView& view, int row, TCanvas& canvas, bool& defaultDraw);
    void ListView2Click();
    void ListView2KeyUp(uint16_t& key, ShiftState shift);
    void ListView2DblClick();
    void SetSaveFile(TStringList& dst);
    void ButtonSaveClick();
    void ButtonInitClick();
    void ButtonSaveChangeClick();
    void ButtonLoadChangeClick();
    void MenuMacroClick();
    void ButtonKelbFMExecuteClick();
    void ButtonKelbFMExitClick();
    bool ExecuteProgramEx(const u16& sExeName, const u16& sOption);
    // The window lists of the last close command, for tests.
    const TStringList& ClosedWindowTitles() const { return StrListWindowName; }
    const TStringList& ClosedWindowHandles() const { return StrListWindowHwnd; }
    const TStringList& SeenWindowTitles() const { return StrListWindowName2; }

    // Language files: applied to this window or a secondary one.
    void SetJapanese(TForm& formThis, const u16& fileName);
    void SetEnglish(TForm& formThis, const u16& fileName);
    bool CheckLanguageFile(const u16& fileName);
    // The language in use applied to a window from its language file.
    void ApplyLanguage(TForm& formThis, const u16& fileName);
    void MenuJapaneseClick();
    void MenuEnglishClick();
    // The secondary windows.
    void ButtonShowAllClick();
    void ButtonSHowChangeClick();
    void MenuShowHelpClick();

    // The Edit menu. Its items open the prompts or change the selected key.
    void MenuFindKeyClick();
    void MenuFindCommandClick();
    void MenuResetKeyClick() { ResetSelectedKey(); }
    void MenuUnbindClick() { UnbindSelectedKey(); }
    // Opens the find-key prompt, whose next key press names the key the
    // selected one swaps its command with.
    void MenuSwapKeyClick();
    void MenuUndoClick() { Undo(); }
    void MenuRedoClick() { Redo(); }
    // What the prompts and the menu items do, for them and for the
    // command-line front end. A key press (virtual-key code, Shift or Ctrl
    // or neither) selects its key's row as a click would and answers its
    // slot code; a key the definition file does not catalogue answers null
    // and sets notCatalogued to the line the prompt shows.
    std::optional<u16> FindKeyByPress(uint16_t key, ShiftState shift, u16* notCatalogued = nullptr);
    // Selects the key of the slot: category in ComboBox1, row in ListView1
    // (scrolled into view), ListView2 and ListView3 as a click on the row leaves them.
    bool SelectKeySlot(int slot);
    // The commands whose code or text contains the text (folded), in the order shown.
    std::vector<CommandMatch> FindCommands(const u16& text) { return document_.FindCommands(text); }
    // Shows the group of the match in ComboBox2 and selects its row in ListView2.
    void ChooseCommand(const CommandMatch& match);
    // The text ComboBox2 shows for a group.
    static u16 GroupText(size_t group) { return kCommandGroupTexts.at(group); }
    // True when the map changed.
    bool ResetSelectedKey();
    bool UnbindSelectedKey();
    // The selected key and the other one exchange their commands as one
    // undoable step. False when they cannot (no key selected, either key one
    // no save can write, the same key, the same command); refused then says
    // why, as the prompt shows it.
    bool SwapSelectedKeyWith(KeyRef other, u16* refused = nullptr);
    // The same with the other key named by a key press, as the prompt takes
    // it; a key the definition file does not catalogue is refused with the
    // line the find-key prompt shows for it.
    bool SwapSelectedKeyWithPress(uint16_t key, ShiftState shift, u16* refused = nullptr);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return document_.CanUndo(); }
    bool CanRedo() const { return document_.CanRedo(); }
    bool KeyChangedFromDefault(size_t category, size_t row) const { return document_.ChangedFromDefault({category, row}); }
    bool KeyUnsaved(size_t category, size_t row) const { return document_.Unsaved({category, row}); }
    bool HasUnsavedChanges() const { return document_.HasUnsavedChanges(); }
    // The marks of a row of ListView1 (none when it shows no category or has no such row).
    RowMarks KeyRowMarks(int row) const;
    const std::optional<Command>& DisplacedCommand() const { return document_.DisplacedCommand(); }
    // The title's note of the command the last binding displaced, while that
    // binding is the last change ("置き換え: 065 コピー — Ctrl+Z で戻す"); "" none.
    u16 DisplacedNote() const;

    // The key-list export. The menu item asks where with the save dialog
    // and writes the format the chosen name's extension names (the chosen
    // file type's for another extension). The file is written atomically;
    // a failed write throws FileError, which the dispatcher shows.
    void MenuExportKeyListClick();
    // Save key map as: the save dialog picks a file, which gets the bytes a
    // Save would write to the key file, atomically. The saved point stays
    // where it was. SaveKeyMapAs is the write: a file of the program's own
    // is refused (FileError), as is a map a Save could not write.
    void MenuSaveKeyMapAsClick();
    void SaveKeyMapAs(const u16& path);
    // The bytes of the export in the language in force (the CLI's standard output).
    std::string ExportKeyListBytes(ExportFormat format) const;
    // The keyboard map window: opened beside this one, or brought to the
    // front when open. Null until first opened; it is kept when closed.
    void MenuKeyboardClick();
    void MenuSystemColorsClick();
    // The colours in force changed: every window draws again.
    void SystemColorsChanged();
    TFormKeyboard* KeyboardWindow() const { return keyboard_.get(); }
    bool KeyboardWindowOpen() const;
    // The compare window. The menu items read the other map (an error
    // names the file, and nothing changes) and show it there; the file
    // items ask for the file with the system's open dialog.
    void MenuOpenKeyMapClick();
    void MenuCompareWithClick();
    void MenuCompareDefaultsClick();
    void MenuCompareSavedClick();
    void MenuPreviewDifferenceClick();
    // The compare window on a map; checkAll checks every appliable key.
    void OpenComparison(OtherKeyMap other, bool checkAll);
    // The map a file holds (a key file, a difference file, an exported key
    // list), the defaults, the key file as last saved, the difference file.
    OtherKeyMap ReadKeyMapFile(const u16& path) const;
    OtherKeyMap DefaultKeyMap() const;
    OtherKeyMap SavedKeyMap() const;
    OtherKeyMap DifferenceKeyMap() const;
    // Null until first opened; it is kept when closed.
    TFormCompare* CompareWindow() const { return compare_.get(); }
    bool CompareWindowOpen() const;
    // The category ListView1's rows came from, and showing another one as
    // choosing it in ComboBox1 does.
    std::optional<size_t> ShownCategory() const { return listView1Category_; }
    void ShowCategory(size_t category);
    const SavedBindings& Saved() const { return document_.Saved(); }

    // Earlier versions of the key file, the difference file, the host's
    // settings file and the macro file: each write of them keeps the file it
    // replaces in the Backup folder of the program folder, the last
    // [Backup] Keep of each (settings file; 20 unless it names another, 0 for none).
    const FileBackups& Backups() const { return backups_; }
    FileBackups& Backups() { return backups_; }

    // --- The files on disk over time ----------------------------------
    // An earlier version of the key file (a name in the Backup folder) read
    // as the map's bindings, one undoable step; nothing is written until the
    // user saves. False (and the user told) when there is no such version.
    bool RestoreBackup(const u16& versionName);
    void MenuRestoreBackupClick();
    // The key file and the definition file as the last read or save left
    // them, against the files there now.
    bool KeyFileChangedOnDisk() const;
    bool DefinitionChangedOnDisk() const;
    // The window became active again: a change of either file on disk since
    // it was read, seen by the watch of the program folder, is told once,
    // offering to read it (or, with unsaved bindings, to compare them with it).
    void FormActivate();
    FolderWatch* DiskWatch() const { return watch_.get(); }
    // The copy of the definition file the key file was last saved against.
    u16 SavedDefinitionPath() const { return backups_.Folder() + u"kelbFM.ke_.saved"; }
    // What the definition file there now changes against that copy, for the
    // key file there now; nothing when there is no copy or key file, or the
    // definition file is the copy. Throws AppError when a file cannot be read.
    // definitionNow: the definition file's bytes when they were read a moment
    // ago (by the read operation), or null to read them.
    std::optional<UpgradeReport> UpgradeReportNow(const Bytes* definitionNow = nullptr) const;
    // Shows the report in its window beside this one; the Help menu's item.
    void MenuUpgradeReportClick();
    void ShowUpgradeReport(const u16& text);
    // Null until first shown; kept when closed.
    TFormUpgradeReport* UpgradeReportWindow() const { return upgradeReport_.get(); }
    // The bindings of the key file that the save of image would lose (their
    // commands are no longer listed), without the keys changed since the read.
    std::vector<UpgradeReport::LostBinding> BindingsLostBySave(const TStringList& image) const;

    // The key map every window shows and edits.
    KeyMapDocument& Document() { return document_; }
    const KeyMapDocument& Document() const { return document_; }
    // Read-only views of the model, for tests and the command-line front
    // end: the key map, and its catalogues and assignments as text rows.
    const KeyMap& Map() const { return document_.Map(); }
    TStringList KeyList(int category) const { return Map().KeyRows(static_cast<size_t>(category)); }
    TStringList CommandList(int group) const { return Map().CommandRows(static_cast<size_t>(group)); }
    TStringList CurrentList(int category) const { return Map().AssignmentRows(static_cast<size_t>(category)); }
    const TStringList& KeyReadImage() const { return StrListKeyRead; }
    const TStringList& KeySaveImage() const { return StrListKeySave; }

private:
    void CreateControls();
    void CreateMenu();
    void CreateEditMenu();
    void CreateExportMenu();
    void CreateSaveAsMenu();
    void CreateViewMenu();
    void CreateCompareMenu();
    TFormCompare& EnsureCompareWindow();
    // The open dialog for a key map to compare with; empty when cancelled.
    u16 AskKeyMapFile(const TMenuItem& item);
    void CreateBackupMenus();
    // After a read: the upgrade report when the definition file is not the
    // one the key file was saved against (once per definition file); the
    // copy is made when there is none.
    void CheckHostUpgrade();
    // After a write of the key file: the definition file read is the one it was saved against.
    void KeepSavedDefinition();
    bool AskBeforeLosingBindings(const TStringList& image);
    // Every change of the key map, the saved point or the user's choice:
    // the rows it touched, the menu items' state and the title's marks.
    void KeyMapChanged(const KeyMapChange& change) override;
    void ReadKeyboardSettings(const class TIniFile& ini);
    // The keyboard window closed, or closes with this one: its place is kept
    // and written into the settings file.
    void KeyboardWindowClosed();
    void EditStateChanged();
    void KeyItemsState();
    void RefreshKeyRows(const std::vector<KeyRef>& keys);
    // The key of ListView1's selected row, or none.
    std::optional<KeyRef> SelectedKey() const;
    // The key a press names (virtual-key code, Shift or Ctrl or neither), or
    // none with the line that says the definition file does not list it.
    std::optional<KeyRef> KeyOfPress(uint16_t key, ShiftState shift, u16* notCatalogued) const;
    // ListView1's and ListView2's selections as the document's current key and chosen command.
    void TellCurrentKey();
    void TellChosenCommand();
    // Selects the document's current key in ListView1, switching the category as ComboBox1 does.
    void ShowCurrentKey();
    // A binding asked for while no definition file is read: the user is told.
    void NoticeNoKeyMap();
    // After a read: the keys no save can write, told once.
    void NoticeUneditableKeys();
    TButton* MakeButton(const char* name, int left, int top, int width, int tag, const u16& caption,
                        void (TFormMain::*handler)());
    TMenuItem* MakeMenuItem(TMenuItem* parent, const char* name, int tag, const u16& caption,
                            void (TFormMain::*handler)() = nullptr);
    // The key category the text of ComboBox1 names, the command group the
    // text of ComboBox2 names; nothing for any other text.
    std::optional<size_t> CategoryOfCombo() const;
    std::optional<size_t> GroupOfCombo() const;
    // The command of ListView2's selected row, or null.
    const Command* SelectedCommand() const;
    // SetCurreneKey's work: the assignments from the key file (or the
    // definition file) as they are on disk now. justRead: the definition
    // file's bytes as the read operation decoded them into StrListKe_Load a
    // moment ago, or null.
    void ReadAssignmentTable(const Bytes* justRead);
    // False when the key file changed on disk since it was read and the
    // user chose not to overwrite it.
    bool WriteKeyFile(const TStringList& image);
    void WriteHostSwitchOf(size_t index);
    // The notice that a file the action needs is missing, when it is; true when it exists.
    bool RequireFile(const u16& path);
    void ApplyLanguageFile(TForm& formThis, const u16& fileName, bool japaneseColumn);
    void SwitchLanguage(bool japanese);
    void ShowKeyMap(bool keyFile);

public:
    // Messages: built in StrMsg in the language in force, then shown.
    void Notice(const u16& japanese, const u16& english, const u16& path = u16());

private:
    bool Ask(const u16& japanese, const u16& english);
    u16 PathOf(const char16_t* fileName) const { return location_.Folder + fileName; }

    ProgramLocation location_;
    std::shared_ptr<const CodePage> codePage_;
    FileBackups backups_;
    std::unique_ptr<FolderWatch> watch_;
    // The files as read or saved (stamps), the bytes of the definition file
    // read, and the changes already told.
    FileStamp keyStamp_, definitionStamp_, toldKey_, toldDefinition_;
    Bytes definitionBytes_;
    std::optional<uint64_t> reportShownFor_;
    bool checkingDisk_ = false;
    // The key catalogue, the command catalogue, the assignment table and their history.
    KeyMapDocument document_;
    TStringList StrListKeySave;
    TStringList StrListWindowName, StrListWindowHwnd, StrListWindowName2, StrListWindowHwnd2;
    TStringList StrListKeyRead;
    // The key-read image before the last one, and the key file's lines as
    // the last read decoded them: kept for their lines' buffers only.
    TStringList spareKeyRead_, keyFileLines_;
    TStringList StrListKeyClose;
    u16 StrLanguageFileName;
    // Where the rows of ListView1 and ListView2 came from: row i of the view
    // is row i of that category's assignments or that group's commands. The
    // combo boxes are editable and typing does not refill a view, so their
    // text may name another category or group by now.
    std::optional<size_t> listView1Category_, listView2Group_;
    // The caption last given to the window with its marks, and the caption
    // without them; a language file that sets another caption replaces both.
    u16 markedCaption_, plainCaption_;
    std::unique_ptr<TFormKeyboard> keyboard_;
    std::unique_ptr<TFormCompare> compare_;
    std::unique_ptr<TFormUpgradeReport> upgradeReport_;
    // The keyboard window's place as the settings file gave it (each value may be missing).
    std::optional<int32_t> keyboardLeft_, keyboardTop_, keyboardWidth_, keyboardHeight_;
};

}  // namespace kfk
