// The script reader of kelbfmkey-cli: any bytes as a script. Every line is
// either an action (an array of strings and numbers, written back as the
// same values) or refused with a reason; nothing else escapes, nothing hangs,
// and no line is read past the bound.
#include <cstdint>
#include <string>

#include "cli/json.h"
#include "cli/script.h"
#include "fuzz_support.h"

using namespace kfk;
using namespace kfk::cli;
using namespace kfk::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LineSource source{std::string(AsBytes(data, size))};
    for (;;) {
        std::optional<Json> action;
        try {
            action = source.Next();
        } catch (const UsageError& e) {
            FUZZ_CHECK(std::string(e.what()).rfind("script line ", 0) == 0,
                       std::string("a refusal that names no line: ") + e.what());
            return 0;
        }
        if (!action) return 0;
        FUZZ_CHECK(action->IsArray(), "an action that is no array");
        for (const Json& item : action->Items())
            FUZZ_CHECK(item.IsString() || item.IsInt() || item.GetKind() == Json::Kind::Real,
                       "an action holding something other than strings and numbers");
        // Written and read again (as each step echoes it), an action is the
        // same action; a whole real such as 1.0 may come back as the integer.
        const Json again = ParseAction(WriteJson(*action));
        FUZZ_CHECK(again.Items().size() == action->Items().size(), "the echo has other items: " + WriteJson(*action));
        for (size_t i = 0; i < again.Items().size(); ++i) {
            const Json& a = action->Items()[i];
            const Json& b = again.Items()[i];
            const bool same = a == b || (a.GetKind() == Json::Kind::Real && b.IsInt() &&
                                         a.AsReal() == static_cast<double>(b.AsInt()));
            FUZZ_CHECK(same, "an action does not read back as written: " + WriteJson(*action));
        }
    }
}
