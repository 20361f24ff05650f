// The command line of kelbfmkey-cli: the program folder it stands in for,
// then either a script of actions or one verb for people.
#pragma once
#include <string>
#include <vector>

#include "platform/text.h"

namespace kfk::cli {

struct Options {
    bool Help = false;
    u16 Dir;                           // the program folder, absolute, as the platform writes paths
    u16 ProgramName = u"kelbFMkey";
    u16 Exe;                           // empty: the program folder + program name + ".exe"
    bool HasScript = false;
    u16 Script;                        // a file, or "-" for standard input
    bool Yes = false;                  // verbs: answer Yes to every question
    std::vector<u16> Verb;             // the verb and its arguments
    u16 Format;                        // export: --format
    bool HasOutput = false;
    u16 Output;                        // export: --output FILE (standard output without it)
    bool HasWith = false;
    u16 With;                          // compare: --with FILE|defaults|saved
    bool HasFrom = false;
    u16 From;                          // merge: --from FILE
    std::vector<u16> Slots;            // merge: --slot CODE, any number of times
    bool DryRun = false;               // merge: --dry-run
};

// Throws UsageError for a command line that does not fit. Does not look at the disk.
Options ParseArgs(const std::vector<u16>& args);

std::string HelpText();

}  // namespace kfk::cli
