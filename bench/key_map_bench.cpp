// Speed of the key-map operations on the sample files, headless backend,
// view refills included.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/key_file.h"
#include "model/key_list_export.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/headless/headless_backend.h"
#include "platform/string_list.h"
#include "sample_data.h"
#include "ui/find_forms.h"
#include "ui/keyboard_form.h"
#include "ui/main_form.h"

using namespace kfk;

namespace {

// A program folder with the sample definition file and a key file with a few changed bindings.
// A definition file with every one of the 768 slots named and a command on
// each line: the largest key map a definition file can hold.
Bytes FullDefinitionBytes() {
    Bytes bytes;
    for (int slot = 0; slot < 768; ++slot) {
        char code[4];
        std::snprintf(code, sizeof code, "%03d", slot);
        const char* prefix = slot < 256 ? "" : slot < 512 ? "Shift+" : "Ctrl+";
        std::string line(110, ' ');
        line.replace(0, 3, code);
        line.replace(7, 3, code);
        const std::string key = std::string(prefix) + "Key" + code;
        line.replace(19, key.size(), key);
        const std::string command = std::string("Command ") + code;
        line.replace(56, command.size(), command);
        bytes += line + "\r\n";
    }
    return bytes;
}

struct Folder {
    std::filesystem::path dir;
    u16 path;
    explicit Folder(bool full = false) {
        dir = std::filesystem::temp_directory_path() /
              ("kelbfmkey-bench-" + std::string(full ? "full-" : "") + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = Utf8ToU16(dir.string()) + u"/";
        Bytes def = full ? FullDefinitionBytes() : sample::DefinitionFileBytes();
        std::ofstream(dir / "kelbFM.ke_", std::ios::binary) << def;
        TStringList key;
        key.SetBytes(def, *CodePage::Get(932));
        key[65] = u"083" + key[65].substr(3);
        key[595] = u"065" + key[595].substr(3);
        std::ofstream(dir / "kelbFM.key", std::ios::binary) << key.GetBytes(*CodePage::Get(932));
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

Folder& TheFolder() {
    static Folder f;
    return f;
}

Folder& TheFullFolder() {
    static Folder f(true);
    return f;
}

struct Started {
    HeadlessBackend& backend = UseHeadlessBackend();
    TFormMain form;
    explicit Started(const Folder& folder = TheFolder())
        : form(ProgramLocation::FromExePath(folder.path + u"kelbFMkey.exe"), CodePage::Get(932)) {
        form.Show();
    }
};

void BM_LoadBothFiles(benchmark::State& state) {
    const u16 dir = TheFolder().path;
    for (auto _ : state) {
        TStringList def, key;
        def.LoadFromFile(dir + u"kelbFM.ke_", *CodePage::Get(932));
        key.LoadFromFile(dir + u"kelbFM.key", *CodePage::Get(932));
        benchmark::DoNotOptimize(def.Lines.data());
        benchmark::DoNotOptimize(key.Lines.data());
    }
}

void BM_ReadOperation(benchmark::State& state) {
    Started s;
    for (auto _ : state) s.form.ButtonReadClick();
}

void BM_SetCurreneKey(benchmark::State& state) {
    Started s;
    for (auto _ : state) s.form.SetCurreneKey();
}

void BM_ListView3Refresh(benchmark::State& state) {
    Started s;
    s.form.ListView2->SelectAndFocusRow(1);
    for (auto _ : state) s.form.ListView2Click();
}

void BM_OneAssignment(benchmark::State& state) {
    Started s;
    s.form.ListView1->SelectAndFocusRow(10);
    s.form.ListView2->SelectAndFocusRow(3);
    for (auto _ : state) s.form.ListView2DblClick();
}

void BM_SetSaveFile(benchmark::State& state) {
    Started s;
    TStringList image;
    for (auto _ : state) s.form.SetSaveFile(image);
}

void BM_SaveKeyFile(benchmark::State& state) {
    Started s;
    TStringList image;
    const u16 path = TheFolder().path + u"bench-out.key";
    for (auto _ : state) {
        s.form.SetSaveFile(image);
        image.SaveToFile(path, *CodePage::Get(932));
    }
}

void BM_CopyKeyFileBytes(benchmark::State& state) {
    const Bytes bytes = ReadFileBytes(TheFolder().path + u"kelbFM.key");
    const u16 path = TheFolder().path + u"bench-copy.key";
    for (auto _ : state) WriteFileAtomic(path, bytes);
}

// The key-list page of the sample's map: three keyboard drawings and the
// tables, written into one string.
void BM_KeyListHtml(benchmark::State& state) {
    Started s;
    for (auto _ : state) benchmark::DoNotOptimize(s.form.ExportKeyListBytes(kExportFormats[0]));
}

// Choosing a category by typing a text that names none, 100,000 characters:
// each keystroke must cost the same, not grow with the text typed so far.
void BM_TypeLongComboText(benchmark::State& state) {
    Started s;
    const u16 text(static_cast<size_t>(state.range(0)), u'x');
    for (auto _ : state) {
        s.form.ComboBox1->NoteTextFromUser(u"");
        for (char16_t ch : text) s.form.ComboBox1->TypeChar(ch);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TypeLongComboText)->Arg(10000)->Arg(100000)->Complexity();

// One keystroke in the find-command prompt: the text as typed so far is
// searched among every command of the sample file and the matches refill the
// prompt's list, as the prompt does on each change of its edit box. "0"
// is in most codes (the widest refill), "ｺﾋﾟｰ" matches a few after folding.
void FindCommandKeystroke(benchmark::State& state, const u16& typed) {
    Started s;
    TFormFindCommand prompt(s.form);
    prompt.Edit1->NoteTextFromUser(typed);   // the folded texts are built on the first search after a read
    state.counters["matches"] = prompt.ListView1->RowCount();
    for (auto _ : state) prompt.Edit1->NoteTextFromUser(typed);
}
void BM_FindCommandKeystroke_0(benchmark::State& state) { FindCommandKeystroke(state, u"0"); }
void BM_FindCommandKeystroke_Kopii(benchmark::State& state) { FindCommandKeystroke(state, u"ｺﾋﾟｰ"); }

// Undo and redo of one binding: the size of the change, not a read.
void BM_UndoRedoOneBinding(benchmark::State& state) {
    Started s;
    s.form.ListView1->SelectAndFocusRow(10);
    s.form.UnbindSelectedKey();
    for (auto _ : state) {
        s.form.Undo();
        s.form.Redo();
    }
}

// One binding, and one undo+redo of it, on the sample or on a full
// definition file, with the keyboard window closed or open on the layer of
// the key: what the open window adds to a change.
void BindingWithKeyboard(benchmark::State& state, bool full, bool keyboardOpen, bool undoRedo) {
    Started s(full ? TheFullFolder() : TheFolder());
    if (keyboardOpen) s.form.MenuKeyboardClick();
    s.form.ListView1->SelectAndFocusRow(10);
    s.form.ListView2->SelectAndFocusRow(3);
    s.form.ListView2DblClick();
    int command = 3;
    for (auto _ : state) {
        if (undoRedo) {
            s.form.Undo();
            s.form.Redo();
        } else {
            command = command == 3 ? 4 : 3;   // another command each time, so that each is a binding
            s.form.ListView2->SelectAndFocusRow(command);
            s.form.ListView2DblClick();
        }
    }
}
void BM_Bind_Sample_Closed(benchmark::State& s) { BindingWithKeyboard(s, false, false, false); }
void BM_Bind_Sample_KeyboardOpen(benchmark::State& s) { BindingWithKeyboard(s, false, true, false); }
void BM_Bind_Full_Closed(benchmark::State& s) { BindingWithKeyboard(s, true, false, false); }
void BM_Bind_Full_KeyboardOpen(benchmark::State& s) { BindingWithKeyboard(s, true, true, false); }
void BM_UndoRedo_Sample_Closed(benchmark::State& s) { BindingWithKeyboard(s, false, false, true); }
void BM_UndoRedo_Sample_KeyboardOpen(benchmark::State& s) { BindingWithKeyboard(s, false, true, true); }
void BM_UndoRedo_Full_Closed(benchmark::State& s) { BindingWithKeyboard(s, true, false, true); }
void BM_UndoRedo_Full_KeyboardOpen(benchmark::State& s) { BindingWithKeyboard(s, true, true, true); }

// One whole paint of the keyboard window at its default size (every key's
// text laid out and drawn into a recording canvas): what a repaint costs.
void BM_KeyboardPaint(benchmark::State& state) {
    Started s;
    s.form.MenuKeyboardClick();
    TFormKeyboard& k = *s.form.KeyboardWindow();
    k.SetClientSize(kKeyboardDefaultWidth, kKeyboardDefaultHeight);
    const int w = k.Keyboard->Width(), h = k.Keyboard->Height();
    for (auto _ : state) {
        TRecordingCanvas canvas;
        k.Keyboard->Paint(canvas, w, h, 96, {0, 0, w, h}, false);
        benchmark::DoNotOptimize(canvas.Ops.data());
    }
}

// A fixed number of iterations (KELB_BENCH_ITERATIONS) lets callgrind give
// instructions per call; without it Google Benchmark picks the count.
void Register() {
    const char* fixed = std::getenv("KELB_BENCH_ITERATIONS");
    struct Entry { const char* name; void (*fn)(benchmark::State&); };
    for (const Entry& e : {Entry{"BM_LoadBothFiles", BM_LoadBothFiles}, Entry{"BM_ReadOperation", BM_ReadOperation},
                           Entry{"BM_SetCurreneKey", BM_SetCurreneKey}, Entry{"BM_ListView3Refresh", BM_ListView3Refresh},
                           Entry{"BM_OneAssignment", BM_OneAssignment}, Entry{"BM_SetSaveFile", BM_SetSaveFile},
                           Entry{"BM_SaveKeyFile", BM_SaveKeyFile}, Entry{"BM_CopyKeyFileBytes", BM_CopyKeyFileBytes},
                           Entry{"BM_KeyListHtml", BM_KeyListHtml},
                           Entry{"BM_FindCommandKeystroke_0", BM_FindCommandKeystroke_0},
                           Entry{"BM_FindCommandKeystroke_Kopii", BM_FindCommandKeystroke_Kopii},
                           Entry{"BM_UndoRedoOneBinding", BM_UndoRedoOneBinding},
                           Entry{"BM_Bind_Sample_Closed", BM_Bind_Sample_Closed},
                           Entry{"BM_Bind_Sample_KeyboardOpen", BM_Bind_Sample_KeyboardOpen},
                           Entry{"BM_Bind_Full_Closed", BM_Bind_Full_Closed},
                           Entry{"BM_Bind_Full_KeyboardOpen", BM_Bind_Full_KeyboardOpen},
                           Entry{"BM_UndoRedo_Sample_Closed", BM_UndoRedo_Sample_Closed},
                           Entry{"BM_UndoRedo_Sample_KeyboardOpen", BM_UndoRedo_Sample_KeyboardOpen},
                           Entry{"BM_UndoRedo_Full_Closed", BM_UndoRedo_Full_Closed},
                           Entry{"BM_UndoRedo_Full_KeyboardOpen", BM_UndoRedo_Full_KeyboardOpen},
                           Entry{"BM_KeyboardPaint", BM_KeyboardPaint}}) {
        auto* b = benchmark::RegisterBenchmark(e.name, e.fn);
        if (fixed) b->Iterations(std::atoi(fixed));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
