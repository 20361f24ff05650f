// Comparing two full key maps (768 slots, every key bound otherwise): reading
// the other map, building the rows, and opening the compare window on it,
// against opening the key-map list window over the same key file (headless
// backend: the windows' own work, without a screen).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "model/key_list_export.h"
#include "model/key_map_compare.h"
#include "platform/codepage.h"
#include "platform/headless/headless_backend.h"
#include "ui/compare_form.h"
#include "ui/key_map_list_form.h"
#include "ui/main_form.h"

using namespace kfk;

namespace {

// Every slot named and a command on every line; the key file binds each
// slot to the next slot's command, so every key differs from the definition.
struct FullMaps {
    std::filesystem::path dir;
    u16 path;
    Bytes definition, keyFile;
    FullMaps() {
        for (int slot = 0; slot < 768; ++slot) {
            char code[4], next[4];
            std::snprintf(code, sizeof code, "%03d", slot);
            std::snprintf(next, sizeof next, "%03d", (slot + 1) % 768);
            const char* prefix = slot < 256 ? "" : slot < 512 ? "Shift+" : "Ctrl+";
            std::string line(110, ' ');
            line.replace(0, 3, code);
            line.replace(7, 3, code);
            const std::string key = std::string(prefix) + "Key" + code;
            line.replace(19, key.size(), key);
            const std::string command = std::string("Command ") + code;
            line.replace(56, command.size(), command);
            definition += line + "\r\n";
            line.replace(0, 3, next);
            keyFile += line + "\r\n";
        }
        dir = std::filesystem::temp_directory_path() / ("kelbfmkey-compare-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = Utf8ToU16(dir.string()) + u"/";
        std::ofstream(dir / "kelbFM.ke_", std::ios::binary) << definition;
        std::ofstream(dir / "kelbFM.key", std::ios::binary) << keyFile;
    }
    ~FullMaps() { std::filesystem::remove_all(dir); }
};

FullMaps& Maps() {
    static FullMaps m;
    return m;
}

// The program on the definition file with the key file as the other map:
// the document holds the defaults (Initialise's map), the key file differs in every key.
struct Started {
    HeadlessBackend& backend = UseHeadlessBackend();
    TFormMain form;
    Started() : form(ProgramLocation::FromExePath(Maps().path + u"kelbFMkey.exe"), CodePage::Get(932)) {
        form.Show();
        TStringList def;
        def.SetBytes(Maps().definition, *CodePage::Get(932));
        form.Document().Read(nullptr, def, def, *CodePage::Get(932));
    }
};

void BM_CompareFullMaps_ReadKeyFile(benchmark::State& state) {
    Started s;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadKeyFileMap(Maps().keyFile, *CodePage::Get(932), u"other.key"));
}

void BM_CompareFullMaps_ReadJson(benchmark::State& state) {
    Started s;
    const OtherKeyMap other = ReadKeyFileMap(Maps().keyFile, *CodePage::Get(932), u"other.key");
    s.form.OpenComparison(other, true);
    s.form.CompareWindow()->ApplyChecked();
    const std::string json = KeyListJson(s.form.Map(), s.form.Saved());
    s.form.Undo();
    for (auto _ : state) benchmark::DoNotOptimize(ReadJsonKeyList(json, u"other.json"));
}

void BM_CompareFullMaps_Rows(benchmark::State& state) {
    Started s;
    const OtherKeyMap other = ReadKeyFileMap(Maps().keyFile, *CodePage::Get(932), u"other.key");
    size_t rows = 0;
    for (auto _ : state) rows = CompareKeyMaps(s.form.Document(), other, s.form.StrListKe_Load).size();
    if (rows != 768) state.SkipWithError("not every key differs");
}

// The File menu's Compare with the key file, the window opened and closed.
void BM_CompareFullMaps_OpenWindow(benchmark::State& state) {
    Started s;
    const u16 keyFile = Maps().path + u"kelbFM.key";
    for (auto _ : state) {
        s.form.OpenComparison(s.form.ReadKeyMapFile(keyFile), false);
        s.form.CompareWindow()->Close();
    }
    if (s.form.CompareWindow()->Comparison().DifferCount() != 768) state.SkipWithError("not every key differs");
}

// The key-map list window over the same key file, opened and closed.
void BM_KeyMapListWindowOpen(benchmark::State& state) {
    Started s;
    for (auto _ : state) {
        TFormKeyMap window(s.form);
        window.Show();
        window.Close();
    }
}

BENCHMARK(BM_CompareFullMaps_ReadKeyFile);
BENCHMARK(BM_CompareFullMaps_ReadJson);
BENCHMARK(BM_CompareFullMaps_Rows);
BENCHMARK(BM_CompareFullMaps_OpenWindow);
BENCHMARK(BM_KeyMapListWindowOpen);

}  // namespace
