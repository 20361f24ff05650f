/*
 * Shows a report as read-only lines and writes it to a file the user picks. text_ holds the report
 * as it was handed in, the memo only its lines, and the export works from text_. SetText replaces
 * both together, so what is shown and what is exported agree. The constructor sets Japanese
 * captions; the language folder's texts are applied at each show.
 */
#include "ui/upgrade_report_form.h"

#include "platform/desktop.h"
#include "platform/file_system.h"
#include "ui/main_form.h"
#include "ui/own_files.h"

namespace kfk {

TFormUpgradeReport::TFormUpgradeReport(TFormMain& main, u16 text)
    : TForm("FormUpgradeReport", &main), main_(main), text_(std::move(text)) {
    Tag = 2999;
    SetCaption(u"定義ファイルの更新の報告");
    SetFont(Font{u"ＭＳ ゴシック", 19});
    Position = FormPosition::OwnerFormCenter;
    MinimizeBox = false;
    MinTrackWidth = 480;
    MinTrackHeight = 320;

    Label1 = MakeControl<TLabel>(this, "Label1");
    Label1->SetBounds(0, 0, 640, 25);
    Label1->SetAlign(Align::Top);
    Label1->Tag = 2851;
    Label1->SetCaption(u"キーファイルを保存したときの定義ファイルとの違い(&R)");
    Memo1 = MakeControl<TMemo>(this, "Memo1");
    Memo1->SetBounds(0, 25, 640, 340);
    Memo1->SetAlign(Align::Client);
    Memo1->ReadOnly = true;
    Memo1->VerticalScrollBar = true;
    Memo1->WantReturns = false;
    Memo1->TabOrder = 0;
    Label1->FocusControl = Memo1;
    Panel1 = MakeControl<TPanel>(this, "Panel1");
    Panel1->SetBounds(0, 365, 640, 40);
    Panel1->SetAlign(Align::Bottom);
    Panel1->TabOrder = 1;
    ButtonExport = MakeControl<TButton>(Panel1, "ButtonExport");
    ButtonExport->SetBounds(10, 7, 180, 25);
    ButtonExport->Tag = 2852;
    ButtonExport->SetCaption(u"テキストに書き出す(&X)...");
    ButtonExport->TabOrder = 0;
    ButtonExport->OnClick = [this] { ButtonExportClick(); };
    ButtonClose = MakeControl<TButton>(Panel1, "ButtonClose");
    ButtonClose->SetBounds(200, 7, 120, 25);
    ButtonClose->Tag = 2853;
    ButtonClose->SetCaption(u"閉じる(&C)");
    ButtonClose->TabOrder = 1;
    ButtonClose->OnClick = [this] { Close(); };
    SetClientSize(640, 405);

    // Fills Memo1, so it has to come after the controls are made. SetText takes its argument by
    // value, so text_ is copied before it is assigned again.
    SetText(text_);
    OnShow = [this] { FormShow(); };
    OnKeyDown = [this](uint16_t& key, ShiftState shift) {
        if (key == kKeyEscape && (shift & (ssShift | ssCtrl | ssAlt)) == 0) Close();
    };
}

void TFormUpgradeReport::SetText(u16 text) {
    text_ = std::move(text);
    std::vector<u16> lines;
    // Splits at CR LF and keeps blank lines, but a final CR LF adds no empty line: "a", CR LF,
    // "b", CR LF gives a at 0 and b at 3, then at is 6, the size, and the loop ends. An empty
    // report gives no lines.
    for (size_t at = 0; at < text_.size();) {
        const size_t end = text_.find(u"\r\n", at);
        lines.push_back(text_.substr(at, end == u16::npos ? u16::npos : end - at));
        at = end == u16::npos ? text_.size() : end + 2;
    }
    Memo1->SetLines(std::move(lines));
}

void TFormUpgradeReport::FormShow() {
    KeyPreview = true;
    main_.ApplyLanguage(*this, main_.LanguageFolder() + u"Upgrade.txt");
    FocusControl(Memo1);
}

void TFormUpgradeReport::ExportTo(const u16& path) const {
    // Comes before the write, so that a refusal thrown here leaves the file at path as it was.
    RefuseOwnFile(path, main_.Location(), main_.LanguageFolder());
    WriteFileAtomic(path, "\xEF\xBB\xBF" + U16ToUtf8(text_));
}

void TFormUpgradeReport::ButtonExportClick() {
    SaveFileRequest request;
    request.Title = main_.BoolJapanese ? u"報告を書き出す" : u"Export the report";
    request.Filters = {{main_.BoolJapanese ? u"テキスト ファイル (*.txt)" : u"Text file (*.txt)", u"*.txt"}};
    request.FileName = u"kelbFMkey-upgrade.txt";
    request.Folder = main_.ProgramFolder();
    const std::optional<SaveFileAnswer> answer = TheDesktop().AskSaveFile(this, request);
    // A cancelled dialog or an empty path ends the export without a message.
    if (!answer || answer->Path.empty()) return;
    // The notice follows only when this returns; an exception from the check or the write skips
    // it.
    ExportTo(answer->Path);
    main_.Notice(u"Information : 報告を書き出しました\r\n", u"Information : Report exported.\r\n[OK]\r\n", answer->Path);
}

}  // namespace kfk
