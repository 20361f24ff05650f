// What keeping the earlier version costs a save of the key file: the write of
// the key file's bytes (temporary file, flush, rename) with backups off, and
// the same write with the last 20 versions kept (a hard link to the old
// file, the folder listed, the oldest version removed). Each save writes
// other bytes than the one before, so that every save keeps a version.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/backups.h"
#include "platform/file_system.h"
#include "sample_data.h"

using namespace kfk;

namespace {

struct BackupFolder {
    std::filesystem::path dir;
    u16 path;
    Bytes a, b;
    BackupFolder() {
        dir = std::filesystem::temp_directory_path() / ("kelbfmkey-bench-backup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = Utf8ToU16(dir.string()) + u"/";
        a = sample::DefinitionFileBytes();
        b = a;
        b[0] = b[0] == '0' ? '1' : '0';
        WriteFileAtomic(path + u"kelbFM.key", a);
    }
    ~BackupFolder() { std::filesystem::remove_all(dir); }
};

void SaveKeyFile(benchmark::State& state, int keep) {
    BackupFolder f;
    FileBackups backups(f.path + u"Backup/", keep);
    // A stamp a millisecond later each save, as saves seconds apart get:
    // no two saves share a name.
    long long n = 0;
    backups.Clock = [&n] {
        char text[32];
        std::snprintf(text, sizeof text, "20261218-%06lld-%03lld", (n / 1000) % 1000000, n % 1000);
        ++n;
        return Utf8ToU16(text);
    };
    const u16 key = f.path + u"kelbFM.key";
    bool flip = false;
    for (auto _ : state) {
        const Bytes& bytes = (flip = !flip) ? f.b : f.a;
        backups.WriteKeeping(key, [&] { WriteFileAtomic(key, bytes); });
    }
}

void BM_SaveKeyFile_BackupsOff(benchmark::State& state) { SaveKeyFile(state, 0); }
void BM_SaveKeyFile_Keep20(benchmark::State& state) { SaveKeyFile(state, 20); }
BENCHMARK(BM_SaveKeyFile_BackupsOff);
BENCHMARK(BM_SaveKeyFile_Keep20);

}  // namespace
