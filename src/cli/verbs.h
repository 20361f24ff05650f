// The verbs for people: each a short script of actions, run with the answers
// --yes gives (No to everything without it), printed as readable text
// together with every message the program showed.
#pragma once
#include <cstdio>
#include <vector>

#include "cli/args.h"
#include "cli/session.h"

namespace kfk::cli {

// options.Verb is the verb and its arguments. Returns the exit status (0, or
// 1 when the program showed an error message); throws UsageError.
int RunVerb(Session& session, const Options& options, std::FILE* out);

}  // namespace kfk::cli
