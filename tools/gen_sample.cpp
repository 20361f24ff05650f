// Writes an invented sample of the host's files into a folder: a 768-line
// definition file in code page 932 (key names for the plain, Shift and Ctrl
// ranges, command names, filler columns, some empty slots, a few lines longer
// than 103 bytes) and a small host settings file. Used by the demo folder,
// the tests and the benchmarks. Deterministic: the same bytes on every run.
//
//   gen_sample FOLDER
#include <cstdio>
#include <map>
#include <string>

#include "platform/codepage.h"
#include "platform/file_system.h"
#include "sample_data.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: gen_sample FOLDER\n");
        return 2;
    }
    kfk::u16 folder = kfk::Utf8ToU16(argv[1]);
    if (folder.empty() || folder.back() != kfk::PathSeparator()) folder += kfk::PathSeparator();
    try {
        if (!kfk::ForceDirectories(folder)) throw std::runtime_error("cannot create the folder");
        kfk::WriteFileAtomic(folder + u"kelbFM.ke_", kfk::sample::DefinitionFileBytes());
        kfk::WriteFileAtomic(folder + u"kelbFM.ini", kfk::sample::HostSettingsBytes());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_sample: %s\n", e.what());
        return 1;
    }
    return 0;
}
