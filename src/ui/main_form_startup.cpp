// Start-up of the main window: settings, language folders, list-view
// columns, the first read; the missing-file notice; the release.
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/widgets/application.h"
#include "ui/main_form.h"

namespace kfk {

namespace {
// Column captions and widths of the three views, in Japanese and English.
struct ColumnDesign {
    const char16_t* Japanese;
    const char16_t* English;
    int Width;
};
const std::vector<ColumnDesign> kListView1Columns = {
    {u"No", u"No", 40}, {u"キー", u"Key", 190}, {u"No", u"No", 44}, {u"コマンド", u"Command", 180}, {u"", u"", 10}};
const std::vector<ColumnDesign> kListView2Columns = {{u"No", u"No", 40}, {u"コマンド", u"Command", 180}, {u"", u"", 10}};
// A font size from the settings file in points: 1 to 400, or the default
// (a size beyond would overflow the pixel height and show nothing readable).
int32_t FontSizeOr(int32_t points, int32_t fallback) { return points >= 1 && points <= 400 ? points : fallback; }

const std::vector<ColumnDesign> kListView3Columns = {{u"No", u"No", 40}, {u"キー", u"Key", 180}, {u"", u"", 10}};
}  // namespace

void TFormMain::FormCreate() {
    Timer1->SetEnabled(false);
    backups_ = FileBackups(location_.Folder + u"Backup" + PathSeparator(), FileBackups::kDefaultKeep);
    for (const auto& c : kKeyCategories) ComboBox1->AddItem(c.ComboText);
    ComboBox1->SetItemIndex(0);
    for (const char16_t* g : kCommandGroupTexts) ComboBox2->AddItem(g);
    ComboBox2->SetItemIndex(0);

    // The settings file: read, then write the font values back so that the
    // user finds them there to edit. A file that cannot be read or written
    // must not stop the program: the defaults serve.
    try {
        TIniFile ini(location_.SettingsPath(), codePage_);
        BoolJapanese = ini.ReadBool(u"Language", u"Japanese", true);
        StrSystemFontNameJpn = ini.ReadString(u"SystemFontJpn", u"Name", u"ＭＳ ゴシック");
        StrSystemFontNameEng = ini.ReadString(u"SystemFontEng", u"Name", u"Courier New");
        IntSystemFontSizeJpn = FontSizeOr(ini.ReadInteger(u"SystemFontJpn", u"Size", 14), 14);
        IntSystemFontSizeEng = FontSizeOr(ini.ReadInteger(u"SystemFontEng", u"Size", 12), 12);
        ReadKeyboardSettings(ini);
        backups_ = FileBackups(backups_.Folder(), ini.ReadInteger(u"Backup", u"Keep", FileBackups::kDefaultKeep));
        if (auto cp = ParseInt32(ini.ReadString(u"Options", u"CodePage", u"")); cp && *cp > 0) {
            try {
                codePage_ = CodePage::Get(static_cast<unsigned>(*cp));
            } catch (const std::exception&) {
                // An unknown code page leaves the system's in force.
            }
        }
        try {
            // In the code page now in force, like every later write.
            TIniFile out(location_.SettingsPath(), codePage_);
            out.WriteEntries({{u"SystemFontJpn", u"Name", StrSystemFontNameJpn},
                              {u"SystemFontEng", u"Name", StrSystemFontNameEng},
                              {u"SystemFontJpn", u"Size", IntToU16(IntSystemFontSizeJpn)},
                              {u"SystemFontEng", u"Size", IntToU16(IntSystemFontSizeEng)}});
        } catch (const FileError&) {
            // A read-only program folder: the values read are used as they
            // are. Only this echo of what was read stays silent; a write the
            // user asked for (a language, the keyboard window's place) tells
            // its failure.
        }
    } catch (const FileError&) {
        BoolJapanese = true;
        StrSystemFontNameJpn = u"ＭＳ ゴシック";
        StrSystemFontNameEng = u"Courier New";
        IntSystemFontSizeJpn = 14;
        IntSystemFontSizeEng = 12;
    }
    MenuJapanese->SetChecked(BoolJapanese);
    MenuEnglish->SetChecked(!BoolJapanese);

    const u16 languageRoot = location_.Folder + u"Language" + PathSeparator();
    if (!ForceDirectories(languageRoot))
        Notice(u"Error : フォルダが作成できませんでした\r\n", u"Error : Folder can not make.\r\n[OK]\r\n", languageRoot);
    if (!ForceDirectories(LanguageFolder()))
        Notice(u"Error : フォルダが作成できませんでした\r\n", u"Error : Folder can not make.\r\n[OK]\r\n", LanguageFolder());
}

void TFormMain::FormShow() {
    KeyPreview = true;
    auto addColumns = [this](TListView* view, const std::vector<ColumnDesign>& columns) {
        for (const auto& c : columns) view->AddColumn(BoolJapanese ? c.Japanese : c.English, c.Width);
    };
    addColumns(ListView1, kListView1Columns);
    addColumns(ListView2, kListView2Columns);
    addColumns(ListView3, kListView3Columns);
    for (TListView* view : {ListView1, ListView2, ListView3}) {
        view->ReportStyle = true;
        view->RowSelect = true;
        view->MultiSelect = false;
        view->ReadOnly = true;
        view->OptionsChanged();
    }
    StrLanguageFileName = LanguageFolder() + u"Main.txt";
    if (BoolJapanese) SetJapanese(*this, StrLanguageFileName);
    else SetEnglish(*this, StrLanguageFileName);
    // Watched from before the first read, so that no change after it goes unseen.
    if (!watch_) watch_ = std::make_unique<FolderWatch>(location_.Folder);
    ButtonReadClick();
}

void TFormMain::Timer1Timer() {
    Timer1->SetEnabled(false);
    for (TControl* c : std::initializer_list<TControl*>{ComboBox1, ComboBox2, ListView1, ListView2, ButtonSave,
                                                        ButtonInit, ButtonSaveChange, ButtonLoadChange, ButtonShowAll,
                                                        ButtonSHowChange})
        c->SetEnabled(false);
    MenuSaveKeyMapAs->SetEnabled(false);   // as Save: there is no key map to write
    // No key map to compare or apply to.
    for (TMenuItem* item : {MenuOpenKeyMap, MenuCompareWith, MenuCompareDefaults, MenuCompareSaved, MenuPreviewDifference})
        item->SetEnabled(false);
    // The keyboard window binds as the key list does: not while it is disabled.
    document_.SetEditable(false);
    Notice(u"Information : キー設定ファイルがありません\r\n", u"Information : Key Map File is not exist.\r\n[OK]\r\n",
           PathOf(u"kelbFM.ke_"));
}

void TFormMain::FormDestroy() {
    for (TStringList* l : {&StrListKeyRead, &StrListKeyClose, &StrListKeySave, &StrListKe_Load, &StrListWindowName,
                           &StrListWindowHwnd, &StrListWindowName2, &StrListWindowHwnd2})
        l->Clear();
    document_.Clear();
}

}  // namespace kfk
