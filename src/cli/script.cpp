/*
 * Turns script text into actions for ActionRunner and writes each finished step back as a line of
 * JSON. Next() pulls one line at a time through ReadLine(), from the stream if there is one and
 * otherwise from the text in memory. Bad input leaves as UsageError with its line number.
 */
#include "cli/script.h"

#include "cli/output.h"

namespace kfk::cli {

bool LineSource::ReadLine(std::string& line) {
    line.clear();
    if (in_) {
        int c;
        bool any = false;
        while ((c = std::getc(in_)) != EOF) {
            any = true;
            if (c == '\n') break;
            // An endless line (a device, a stream that never sends a line
            // break) would grow without end: past the bound it is refused.
            if (line.size() >= kMaxScriptLine)
                throw UsageError("script line " + std::to_string(lineNumber_ + 1) + " is longer than " +
                                 std::to_string(kMaxScriptLine) + " bytes");
            line.push_back(static_cast<char>(c));
        }
        // Tells the end of input from an empty line, and keeps a last line that has no line break.
        if (!any) return false;
    } else {
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string::npos) end = text_.size();
        if (end - pos_ > kMaxScriptLine)
            throw UsageError("script line " + std::to_string(lineNumber_ + 1) + " is longer than " +
                             std::to_string(kMaxScriptLine) + " bytes");
        line = text_.substr(pos_, end - pos_);
        // May land one past the end of the text, which the >= test above takes as the end.
        pos_ = end + 1;
    }
    // Blank lines count too, so error messages match the script's own numbering.
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Editors on Windows like to start a UTF-8 file with a byte-order mark.
    if (lineNumber_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    return true;
}

std::optional<Json> LineSource::Next() {
    std::string line;
    while (ReadLine(line)) {
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        const size_t first = line.find_first_not_of(" \t");
        if (line[first] != '[')
            throw UsageError("script line " + std::to_string(lineNumber_) + ": an action is a JSON array");
        try {
            return ParseAction(line);
        } catch (const JsonError& e) {
            // RunModal() catches only UsageError; a JsonError would unwind through the event
            // handler that opened the window.
            throw UsageError("script line " + std::to_string(lineNumber_) + ": " + e.what());
        }
    }
    return std::nullopt;
}

void JsonLinesSink::Emit(const StepRecord& step) {
    Json line = Json::Object();
    line.Set("step", Json(step.Step));
    line.Set("action", step.Action);
    line.Set("dialogs", step.Dialogs);
    line.Set("result", step.Result);
    line.Set("observations", step.Observations);
    // The line break goes out in the same write, so the flush hands a waiting reader a complete
    // line.
    WriteOutput(out_, WriteJson(line) + "\n");
}

}  // namespace kfk::cli
