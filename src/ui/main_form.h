// The main window: the key and command views, the buttons that read, save
// and apply the key map, and the key map itself. The window owns the code
// page its files are read and written in.
#pragma once
#include <memory>
#include <optional>

#include "model/command_search.h"
#include "model/edit_history.h"
#include "model/key_list_export.h"
#include "model/key_map.h"
#include "platform/process.h"
#include "platform/string_list.h"
#include "platform/widgets/form.h"

namespace kfk {

class TFormKeyboard;

class TFormMain : public TForm {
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
    // The Edit menu, an addition after the designed ones: created after them,
    // shown between File and Help. ListView1 offers the same items on a right-click.
    TMenuItem *MenuEdit, *MenuFindKey, *MenuFindCommand, *MenuSeparator6, *MenuResetKey, *MenuUnbind,
        *MenuSeparator7, *MenuUndo, *MenuRedo;
    // The File menu's export, an addition too: created last, shown just
    // before Quit with a separator of its own.
    TMenuItem *MenuExportKeyList, *MenuSeparator8;
    // The View menu, after Edit: the keyboard map window (Ctrl+B).
    TMenuItem *MenuView, *MenuKeyboard;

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
    void MenuKeyEnableClick();
    void MenuKeyDesableClick();
    void MenuSystemDirectWriteEnableClick();
    void MenuSystemDirectWriteDesableClick();
    void MenuKelbViewDirectWriteEnableClick();
    void MenuKelbViewDirectWriteDesableClick();
    void MenuDialogFontEnableClick();
    void MenuDialogFontDesableClick();

    // Language files: applied to this window or a secondary one.
    void SetJapanese(TForm& formThis, const u16& fileName);
    void SetEnglish(TForm& formThis, const u16& fileName);
    bool CheckLanguageFile(const u16& fileName);
    static bool IsNumericStr(const u16& str);
    void SetMenuCaption(TForm& formThis, const u16& strTag, const u16& strCaption);
    void SetLabelButtonPanelTabsheetGroupboxCaption(TForm& formThis, const u16& strTag, const u16& strCaption);
    void SetFormCaption(TForm& formThis, const u16& strTag, const u16& strCaption);
    void SetEditText(TForm& formThis, const u16& strTag, const u16& strText);
    void SetListBoxItem(TForm& formThis, const u16& strTag, const u16& strItem);
    void SetListBoxClear(TForm& formThis, const u16& strTag);
    void SetRadioGroupCaption(TForm& formThis, const u16& strTag, const u16& strCaption);
    void SetRadioGroupItem(TForm& formThis, const u16& strTag, const u16& strItem);
    void SetRadioGroupClear(TForm& formThis, const u16& strTag);
    void SetCheckBoxCaption(TForm& formThis, const u16& strTag, const u16& strCaption);
    void SetComboBoxItem(TForm& formThis, const u16& strTag, const u16& strItem);
    void SetComboBoxClear(TForm& formThis, const u16& strTag);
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
    std::vector<CommandMatch> FindCommands(const u16& text);
    // Shows the group of the match in ComboBox2 and selects its row in ListView2.
    void ChooseCommand(const CommandMatch& match);
    // The text ComboBox2 shows for a group.
    static u16 GroupText(size_t group) { return kCommandGroupTexts.at(group); }
    // True when the map changed.
    bool ResetSelectedKey();
    bool UnbindSelectedKey();
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    bool KeyChangedFromDefault(size_t category, size_t row) const;
    bool KeyUnsaved(size_t category, size_t row) const { return saved_.Differs(keyMap_, category, row); }
    bool HasUnsavedChanges() const { return saved_.AnyDiffers(keyMap_); }
    // The command the last change took from its key (not the no-function
    // command), while that change is the last one; null otherwise.
    const std::optional<Command>& DisplacedCommand() const { return displaced_; }

    // The key-list export. The menu item asks where with the save dialog
    // and writes the format the chosen name's extension names (the chosen
    // file type's for another extension). The file is written atomically;
    // a failed write throws FileError, which the dispatcher shows.
    void MenuExportKeyListClick();
    // The bytes of the export in the language in force (the CLI's standard output).
    std::string ExportKeyListBytes(ExportFormat format) const;
    // The keyboard map window: opened beside this one, or brought to the
    // front when open. Null until first opened; it is kept when closed.
    void MenuKeyboardClick();
    TFormKeyboard* KeyboardWindow() const { return keyboard_.get(); }
    bool KeyboardWindowOpen() const;
    // The category ListView1's rows came from, and showing another one as
    // choosing it in ComboBox1 does.
    std::optional<size_t> ShownCategory() const { return listView1Category_; }
    void ShowCategory(size_t category);
    // The keyboard window closed: its place goes into the settings file.
    void KeyboardWindowClosed();
    const SavedBindings& Saved() const { return saved_; }

    // Read-only views of the model, for tests and the command-line front
    // end: the key map, and its catalogues and assignments as text rows.
    const KeyMap& Map() const { return keyMap_; }
    TStringList KeyList(int category) const { return keyMap_.KeyRows(static_cast<size_t>(category)); }
    TStringList CommandList(int group) const { return keyMap_.CommandRows(static_cast<size_t>(group)); }
    TStringList CurrentList(int category) const { return keyMap_.AssignmentRows(static_cast<size_t>(category)); }
    const TStringList& KeyReadImage() const { return StrListKeyRead; }
    const TStringList& KeySaveImage() const { return StrListKeySave; }

private:
    void CreateControls();
    void CreateMenu();
    void CreateEditMenu();
    void CreateExportMenu();
    void CreateViewMenu();
    // The one place the key map or its saved point is announced as changed:
    // the keyboard window repaints the keys whose state changed.
    void KeyMapChanged();
    void ReadKeyboardSettings(const class TIniFile& ini);
    // After every change of the map or its history: the menu items' state,
    // the title's marks and the rows the change touched.
    void EditStateChanged();
    void KeyItemsState();
    void RefreshKeyRows(const std::vector<BindingChange>& changes);
    bool HistoryStepTaken(const std::vector<BindingChange>& changes);
    // Binds through the history; reset and unbind go the same way as a double-click.
    bool BindSelectedKey(const Command& command);
    // The read and the save set the point the unsaved marks count from.
    void MapRead();
    void MapSaved();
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
    void WriteKeyFile(const TStringList& image);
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
    // The key catalogue, the command catalogue and the assignment table.
    KeyMap keyMap_;
    TStringList StrListKeySave;
    TStringList StrListWindowName, StrListWindowHwnd, StrListWindowName2, StrListWindowHwnd2;
    TStringList StrListKeyRead;
    TStringList StrListKeyClose;
    u16 StrLanguageFileName;
    // Where the rows of ListView1 and ListView2 came from: row i of the view
    // is row i of that category's assignments or that group's commands. The
    // combo boxes are editable and typing does not refill a view, so their
    // text may name another category or group by now.
    std::optional<size_t> listView1Category_, listView2Group_;
    // Undo and redo since the last read, the bindings last read or saved,
    // the folded command texts (built on the first search after a read).
    EditHistory history_;
    SavedBindings saved_;
    std::optional<CommandSearch> search_;
    std::optional<Command> displaced_;
    // The caption last given to the window with its marks, and the caption
    // without them; a language file that sets another caption replaces both.
    u16 markedCaption_, plainCaption_;
    std::unique_ptr<TFormKeyboard> keyboard_;
    // The keyboard window's place as the settings file gave it (each value may be missing).
    std::optional<int32_t> keyboardLeft_, keyboardTop_, keyboardWidth_, keyboardHeight_;
};

}  // namespace kfk
