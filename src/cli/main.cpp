// kelbfmkey-cli: the main window on the headless backend, driven by a script
// of actions or by one verb. See HelpText() in args.cpp for the interface.
#include <csignal>
#include <cstdio>
#include <cwchar>
#include <exception>
#include <vector>

#include <memory>

#include "cli/args.h"
#include "cli/native_path.h"
#include "cli/output.h"
#include "cli/runner.h"
#include "cli/script.h"
#include "cli/session.h"
#include "cli/usage_error.h"
#include "cli/verbs.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace kfk::cli {
namespace {

std::FILE* OpenForReading(const u16& path) {
#ifdef _WIN32
    return _wfopen(ToNative(path).c_str(), L"rb");
#else
    return std::fopen(ToNative(path).c_str(), "rb");
#endif
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "kelbfmkey-cli: %s\n", why.c_str());
    return kExitUsage;
}

int RunScript(Session& session, const Options& o) {
    JsonLinesSink sink(stdout);
    if (o.Script == u"-") {
        LineSource source(stdin);
        ActionRunner runner(session, source, sink);
        runner.RunAll();
        return runner.ErrorShown() ? kExitErrorShown : kExitOk;
    }
    // Read as a stream, line by line, like standard input: a script that is
    // a device or a pipe has no size to read it whole by.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenForReading(o.Script), std::fclose);
    if (!file || DirectoryExists(o.Script)) throw UsageError("cannot read the script " + U16ToUtf8(o.Script));
    LineSource source(file.get());
    ActionRunner runner(session, source, sink);
    runner.RunAll();
    return runner.ErrorShown() ? kExitErrorShown : kExitOk;
}

int Run(const std::vector<u16>& args) {
    try {
        const Options o = ParseArgs(args);
        if (o.Help) {
            WriteOutput(stdout, HelpText());
            return kExitOk;
        }
        if (!DirectoryExists(o.Dir)) throw UsageError("no such program folder: " + U16ToUtf8(o.Dir));
        Session session(LocationFor(o.Dir, o.ProgramName, o.Exe), o.Yes);
        return o.HasScript ? RunScript(session, o) : RunVerb(session, o, stdout);
    } catch (const UsageError& e) {
        std::fflush(stdout);
        return Fail(e.what());
    } catch (const std::exception& e) {
        std::fflush(stdout);
        return Fail(std::string("cannot go on: ") + e.what());
    }
}

}  // namespace
}  // namespace kfk::cli

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    // JSON Lines and the readable text are UTF-8 with LF line ends, on a
    // console as in a pipe.
    kfk::UseUtf8Console();
    std::vector<kfk::u16> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i], argv[i] + std::wcslen(argv[i]));
    return kfk::cli::Run(args);
}
#else
int main(int argc, char** argv) {
    // A reader that closed its end of the pipe is output that cannot be
    // written, like a full disk: the write fails with EPIPE and WriteOutput
    // reports it (exit status 2), instead of the signal ending the program
    // without a word.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<kfk::u16> args;
    for (int i = 1; i < argc; ++i) args.push_back(kfk::Utf8ToU16(argv[i]));
    return kfk::cli::Run(args);
}
#endif
