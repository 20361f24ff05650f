#include "platform/ini_file.h"

#include "platform/backups.h"

#include <vector>

#include "platform/codepage.h"
#include "platform/file_system.h"

namespace kfk {

namespace {

// The host's kelbFM.ini is the host's to fill (its own sections may hold
// lists of folders and histories), so it gets more room than the program's
// own files: 16 MiB, still far from what would strain memory.
constexpr uint64_t kMaxIniFileBytes = 16 * 1024 * 1024;

struct LineSpan {
    size_t begin, end;   // the line's text, without its break
    size_t next;         // start of the following line
};

std::vector<LineSpan> Spans(u16v text) {
    std::vector<LineSpan> spans;
    size_t start = 0;
    while (start < text.size()) {
        size_t i = start;
        while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') ++i;
        size_t next = i;
        if (next < text.size()) next += (text[next] == u'\r' && next + 1 < text.size() && text[next + 1] == u'\n') ? 2 : 1;
        spans.push_back({start, i, next});
        start = next;
    }
    return spans;
}

u16v TrimSpaces(u16v s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
    return s;
}

bool SameName(u16v a, u16v b) { return EqualsIgnoringAsciiCase(TrimSpaces(a), TrimSpaces(b)); }

// The name of a section header line, or nothing.
std::optional<u16v> SectionName(u16v line) {
    line = TrimSpaces(line);
    if (line.empty() || line.front() != u'[') return std::nullopt;
    size_t close = line.find(u']');
    if (close == u16v::npos) return std::nullopt;
    return line.substr(1, close - 1);
}

// For a key line: where its value starts (after '=' and blanks).
struct KeyLine {
    u16v name;
    size_t valueStart;
};
std::optional<KeyLine> ParseKeyLine(u16v line) {
    u16v t = TrimSpaces(line);
    if (t.empty() || t.front() == u';') return std::nullopt;
    size_t eq = line.find(u'=');
    if (eq == u16v::npos) return std::nullopt;
    size_t v = eq + 1;
    while (v < line.size() && (line[v] == u' ' || line[v] == u'\t')) ++v;
    return KeyLine{line.substr(0, eq), v};
}

struct Found {
    bool sectionFound = false;
    size_t lastContentLine = 0;   // last non-blank line of the section (header included)
    std::optional<size_t> keyLine;
};

Found Find(u16v text, const std::vector<LineSpan>& spans, u16v section, u16v key) {
    Found f;
    bool inSection = false;
    for (size_t i = 0; i < spans.size(); ++i) {
        u16v line = text.substr(spans[i].begin, spans[i].end - spans[i].begin);
        if (auto name = SectionName(line)) {
            if (f.sectionFound && inSection) break;   // the first section of that name counts
            inSection = SameName(*name, section);
            if (inSection) {
                f.sectionFound = true;
                f.lastContentLine = i;
            }
            continue;
        }
        if (!inSection) continue;
        if (!TrimSpaces(line).empty()) f.lastContentLine = i;
        if (auto kl = ParseKeyLine(line); kl && !f.keyLine && SameName(kl->name, key)) f.keyLine = i;
    }
    return f;
}

u16v LineBreakOf(u16v text, const std::vector<LineSpan>& spans) {
    for (const auto& s : spans)
        if (s.next > s.end) return text.substr(s.end, s.next - s.end);
    return u"\r\n";
}

}  // namespace

std::optional<u16> IniRead(u16v text, u16v section, u16v key) {
    auto spans = Spans(text);
    Found f = Find(text, spans, section, key);
    if (!f.keyLine) return std::nullopt;
    const LineSpan& s = spans[*f.keyLine];
    u16v line = text.substr(s.begin, s.end - s.begin);
    u16v value = TrimSpaces(line.substr(ParseKeyLine(line)->valueStart));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return u16(value);
}

u16 IniWrite(u16v text, u16v section, u16v key, u16v value) {
    auto spans = Spans(text);
    Found f = Find(text, spans, section, key);
    const u16v br = LineBreakOf(text, spans);
    u16 out;
    if (f.keyLine) {
        const LineSpan& s = spans[*f.keyLine];
        u16v line = text.substr(s.begin, s.end - s.begin);
        size_t valueStart = s.begin + ParseKeyLine(line)->valueStart;
        out.append(text.substr(0, valueStart)).append(value).append(text.substr(s.end));
        return out;
    }
    u16 keyLine = u16(TrimSpaces(key)) + u"=" + u16(value);
    if (f.sectionFound) {
        const LineSpan& s = spans[f.lastContentLine];
        // Insert after the section's last line, ending the new line with that
        // line's own break: the next line followed that break before, so it
        // still reads as the same line. (The file's first break could join
        // it: a CR before an empty LF line would make one CR LF and lose the
        // empty line.) A last line without a break gets the file's first one.
        const u16v own = s.next > s.end ? text.substr(s.end, s.next - s.end) : br;
        out.append(text.substr(0, s.end)).append(own).append(keyLine).append(own).append(text.substr(s.next));
        return out;
    }
    out.append(text);
    if (!text.empty() && text.back() != u'\n' && text.back() != u'\r') out.append(br);
    out.append(u"[").append(TrimSpaces(section)).append(u"]").append(br).append(keyLine).append(br);
    return out;
}

TIniFile::TIniFile(u16 path, std::shared_ptr<const CodePage> cp) : path_(std::move(path)), cp_(std::move(cp)) {
    if (FileExists(path_)) file_ = DecodeFileText(ReadFileBytes(path_, kMaxIniFileBytes), *cp_);
}

u16 TIniFile::ReadString(u16v section, u16v key, u16v fallback) const {
    auto v = IniRead(file_.Text, section, key);
    return v ? *v : u16(fallback);
}

int32_t TIniFile::ReadInteger(u16v section, u16v key, int32_t fallback) const {
    auto v = IniRead(file_.Text, section, key);
    if (!v) return fallback;
    auto n = ParseInt32(*v);
    return n ? *n : fallback;
}

bool TIniFile::ReadBool(u16v section, u16v key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteString(u16v section, u16v key, u16v value) {
    WriteEntries({{u16(section), u16(key), u16(value)}});
}

void TIniFile::WriteEntries(const std::vector<IniEntry>& entries) {
    // Re-read first, so that a change another program made since is kept.
    const bool exists = FileExists(path_);
    FileText current = exists ? DecodeFileText(ReadFileBytes(path_, kMaxIniFileBytes), *cp_) : FileText{};
    u16 written = current.Text;
    for (const IniEntry& e : entries) written = IniWrite(written, e.Section, e.Key, e.Value);
    // The value is there already: the file would come back byte for byte,
    // so it is left alone (no flush to disk, no error in a read-only folder).
    if (!exists || written != current.Text) {
        Bytes bytes;
        try {
            bytes = EncodeFileText(current.Encoding, written, *cp_);
        } catch (const UnwritableText& e) {
            throw FileError(FileError::Op::Write, path_, e.Text(true), e.Text(false));
        }
        if (backups_) backups_->WriteKeeping(path_, [&] { WriteFileAtomic(path_, bytes); });
        else WriteFileAtomic(path_, bytes);
    }
    current.Text = std::move(written);
    file_ = std::move(current);
}

void TIniFile::WriteInteger(u16v section, u16v key, int32_t value) { WriteString(section, key, IntToU16(value)); }

void TIniFile::WriteBool(u16v section, u16v key, bool value) { WriteString(section, key, value ? u"1" : u"0"); }

}  // namespace kfk
