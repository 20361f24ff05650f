// Script mode's input and output: one action per line as a JSON array in,
// one JSON object per action out (JSON Lines).
#pragma once
#include <cstdio>
#include <string>

#include "cli/runner.h"

namespace kfk::cli {

// No action comes near this; a longer line is refused (exit status 2).
inline constexpr size_t kMaxScriptLine = 1 << 20;

class LineSource : public ActionSource {
public:
    // Reads line by line as the actions are asked for, so a driver on the
    // other end of a pipe can wait for each answer before it sends more.
    explicit LineSource(std::FILE* in) : in_(in) {}
    // A whole script held in memory.
    explicit LineSource(std::string text) : text_(std::move(text)) {}

    std::optional<Json> Next() override;   // empty lines are skipped

private:
    bool ReadLine(std::string& line);
    std::FILE* in_ = nullptr;
    std::string text_;
    size_t pos_ = 0;
    int lineNumber_ = 0;
};

class JsonLinesSink : public StepSink {
public:
    explicit JsonLinesSink(std::FILE* out) : out_(out) {}
    void Emit(const StepRecord& step) override;   // one line, flushed at once

private:
    std::FILE* out_;
};

}  // namespace kfk::cli
