// Language files on the main window (headless backend): the input is written
// as Main.txt into a scratch program folder (in memory under /dev/shm where
// there is one), then checked and applied in both languages.
//   - CheckLanguageFile accepts the file exactly when every line of it, read
//     as UTF-16 LE with or without its mark, splits into six fields whose
//     first is a number or the header word "Tag";
//   - applying a file that is not accepted says so once and changes nothing
//     else; applying one that is accepted says nothing, and the window's
//     caption is the text of the last Caption line for Tag 2999...
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "fuzz_support.h"
#include "i18n/line_splitter.h"
#include "platform/file_system.h"
#include "platform/headless/headless_backend.h"
#include "platform/codepage.h"
#include "ui/main_form.h"

using namespace kfk;
using namespace kfk::fuzz;

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path folder;
    HeadlessBackend* backend = nullptr;
    std::unique_ptr<TFormMain> form;
    u16 mainTxt;

    Scratch() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder = base / ("kelbfmkey-fuzz-language-" + std::to_string(::getpid()));
        fs::remove_all(folder, ec);
        fs::create_directories(folder);
        backend = &UseHeadlessBackend();
        const u16 exe = Utf8ToU16(folder.string()) + PathSeparator() + u"kelbFMkey.exe";
        form = std::make_unique<TFormMain>(ProgramLocation::FromExePath(exe), CodePage::Get(932));
        Application().MainForm = form.get();
        mainTxt = form->LanguageFolder() + u"Main.txt";
        backend->Dialogs.clear();
    }
    ~Scratch() {
        form.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// Made once, on the heap, and taken down at exit, so that the folder goes
// when the run ends (a crashing run leaves it for a look).
Scratch* gScratch = nullptr;

bool IsTagWord(const u16& f) {
    if (f.size() != 3) return false;
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
    return lower(f[0]) == u't' && lower(f[1]) == u'a' && lower(f[2]) == u'g';
}

bool AllDigits(const u16& f) {
    for (char16_t c : f)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gScratch = new Scratch;
    std::atexit([] {
        delete gScratch;
        gScratch = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scratch& s = *gScratch;
    const std::string_view bytes = AsBytes(data, size);
    WriteFileAtomic(s.mainTxt, bytes);

    // The file as the program reads it, decoded here on its own.
    std::string_view b = bytes;
    if (b.substr(0, 2) == "\xFF\xFE") b.remove_prefix(2);
    u16 text;
    for (size_t i = 0; i + 1 < b.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8)));
    std::vector<u16> lines;
    SplitTextLines(text, lines);
    bool valid = true;
    std::optional<u16> japaneseCaption, englishCaption;
    for (const u16& line : lines) {
        TStringList fields;
        SplitLineToList(line, fields);
        FUZZ_CHECK(fields.Count() >= 1, "a line gives no field at all: " + Units(line));
        if (fields.Count() != 6 || !(IsTagWord(fields[0]) || AllDigits(fields[0]))) valid = false;
        if (fields.Count() >= 6 && fields[1] == u"1" && fields[3] == u"Caption" && StartsWith(fields[0], u"2999")) {
            japaneseCaption = fields[4];
            englishCaption = fields[5];
        }
    }

    FUZZ_CHECK(s.form->CheckLanguageFile(s.mainTxt) == valid,
               std::string("CheckLanguageFile says ") + (valid ? "invalid" : "valid") + " for " + Hex(bytes));

    const u16 captionBefore = u"caption before";
    for (bool japanese : {true, false}) {
        s.form->SetCaption(captionBefore);
        s.backend->Dialogs.clear();
        if (japanese) s.form->SetJapanese(*s.form, s.mainTxt);
        else s.form->SetEnglish(*s.form, s.mainTxt);
        const char* language = japanese ? " (Japanese)" : " (English)";
        if (!valid) {
            FUZZ_CHECK(s.backend->Dialogs.size() == 1, "an invalid file gives " + std::to_string(s.backend->Dialogs.size()) +
                                                           " messages" + language);
            FUZZ_CHECK(s.form->Caption() == captionBefore, std::string("an invalid file changed the caption") + language);
            continue;
        }
        FUZZ_CHECK(s.backend->Dialogs.empty(), std::string("a valid file gave a message") + language);
        const auto& want = japanese ? japaneseCaption : englishCaption;
        FUZZ_CHECK(s.form->Caption() == (want ? *want : captionBefore),
                   "the caption is " + Units(s.form->Caption()) + language);
    }
    s.backend->Dialogs.clear();
    return 0;
}
