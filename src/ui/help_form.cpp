#include "ui/help_form.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/widgets/application.h"
#include "ui/main_form.h"
#include "ui/secondary_window_design.h"

namespace kfk {

namespace {
// The first line of the help text's English half: its heading, the first line
// written in ASCII alone and underlined with "=" (the Japanese half, which
// comes first, has a heading of its own). 0, the top, when there is none.
int EnglishHalfLine(const std::vector<u16>& lines) {
    auto underline = [](const u16& line) {
        return !line.empty() && line.find_first_not_of(u'=') == u16::npos;
    };
    auto ascii = [](const u16& line) {
        return std::all_of(line.begin(), line.end(), [](char16_t c) { return c < 0x80; });
    };
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (!TrimBlanks(lines[i]).empty() && !underline(lines[i]) && ascii(lines[i]) && underline(lines[i + 1]))
            return static_cast<int>(i);
    return 0;
}
}  // namespace

TFormHelp::TFormHelp(TFormMain& main) : TForm("FormHelp", &main), main_(main) {
    DesignSecondaryWindow(*this, u"ヘルプ表示");

    Memo1 = MakeControl<TMemo>(this, "Memo1");
    Memo1->SetBounds(0, 0, 784, 461);
    Memo1->SetAlign(Align::Client);
    Memo1->ReadOnly = true;
    Memo1->VerticalScrollBar = true;
    Memo1->WantReturns = false;
    Memo1->WantTabs = true;
    Memo1->TabOrder = 0;
    Timer1 = Make<TTimer>("Timer1");
    Timer1->Interval = 100;
    Timer1->OnTimer = [this] { Timer1Timer(); };
    SetClientSize(784, 461);

    OnShow = [this] { FormShow(); };
    OnKeyDown = [this](uint16_t& key, ShiftState shift) { FormKeyDown(key, shift); };
    FormCreate();
}

void TFormHelp::FormCreate() {
    Timer1->SetEnabled(false);
    Memo1->ClearLines();
    const u16 path = main_.ProgramFolder() + kHelpFileName;
    if (!FileExists(path)) return;
    try {
        TStringList lines;
        lines.LoadFromFile(path, main_.FileCodePage());
        Memo1->SetLines(std::move(lines.Lines));
    } catch (const AppError& e) {
        // An unreadable help file: say so, then open empty.
        Application().ReportError(e);
    }
}

void TFormHelp::FormShow() {
    KeyPreview = true;
    BoolJapanese = main_.BoolJapanese;
    StrLanguageFileName = main_.LanguageFolder() + u"Help.txt";
    if (BoolJapanese) main_.SetJapanese(*this, StrLanguageFileName);
    else main_.SetEnglish(*this, StrLanguageFileName);
    // Opened at the half of the text in the language in use.
    Memo1->SetTopLine(BoolJapanese ? 0 : EnglishHalfLine(Memo1->Lines()));
    Timer1->SetEnabled(true);
}

void TFormHelp::Timer1Timer() {
    Timer1->SetEnabled(false);
    Memo1->SetWordWrap(true);
}

void TFormHelp::FormKeyDown(uint16_t& key, ShiftState shift) {
    if (key == kKeyEscape && (shift & (ssShift | ssCtrl | ssAlt)) == 0) Close();
}

}  // namespace kfk
