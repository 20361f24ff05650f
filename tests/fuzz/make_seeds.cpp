// Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/)
// from the invented sample data: small files, each a few KB at most, in the
// input layout each target reads. Deterministic; run it again after a
// target's input layout changes:
//
//   build-fuzz/make_fuzz_seeds tests/fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "fuzz_support.h"
#include "sample_data.h"

using namespace kfk;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

const CodePage& Cp932() { return *CodePage::Get(932); }

// A definition file that keeps the sample's lines for the given slots and
// leaves every other line up to the last one empty, so that it stays small
// while every category and command group has rows.
std::vector<u16> DefinitionLines(const std::set<int>& slots, int lineCount) {
    std::vector<u16> lines;
    for (int n = 0; n < lineCount; ++n) lines.push_back(slots.count(n) ? sample::DefinitionLine(n) : u16());
    return lines;
}

Bytes Ansi(const std::vector<u16>& lines, const char* lineBreak = "\r\n") {
    Bytes out;
    for (const u16& l : lines) out += Cp932().Encode(l) + lineBreak;
    return out;
}

Bytes Encoded(TextEncoding encoding, const std::vector<u16>& lines) {
    TStringList list;
    list.Encoding = encoding;
    list.Lines = lines;
    return list.GetBytes(Cp932());
}

// The full set used by the model targets: plain, Shift and Ctrl keys, letters
// of each modifier, drive keys, lines longer than 103 bytes, the bare
// modifier names, a borrowed default and a key without a command.
const std::set<int> kSlots = {13, 48, 65, 66, 90, 96, 112, 269, 272, 300, 321, 529, 577, 579, 600, 767};

struct Writer {
    fs::path root;
    int written = 0;
    void operator()(const std::string& target, const std::string& name, const Bytes& bytes) {
        const fs::path dir = root / target;
        fs::create_directories(dir);
        std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
        f << bytes;
        if (!f) throw std::runtime_error("cannot write " + (dir / name).string());
        ++written;
    }
};

// The key file a user's save would give: some slots bound to other commands.
std::vector<u16> KeyFileLines(const std::vector<u16>& definition, const std::vector<std::pair<int, u16>>& bindings) {
    std::vector<u16> lines = definition;
    for (const auto& [slot, code] : bindings)
        lines[static_cast<size_t>(slot)] = code + Cp932().Columns(definition[static_cast<size_t>(slot)], 4, 103);
    return lines;
}

Bytes Utf16Le(const u16& text, bool mark) {
    Bytes out = mark ? "\xFF\xFE" : "";
    for (char16_t u : text) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

void WriteAll(Writer& w) {
    const std::vector<u16> sampleTen = {sample::DefinitionLine(13), sample::DefinitionLine(65), sample::DefinitionLine(21),
                                        u"", sample::DefinitionLine(600), sample::DefinitionLine(48)};
    const std::vector<u16> definition = DefinitionLines(kSlots, 768);
    const Bytes definitionBytes = Ansi(definition);
    const Bytes definitionLf = Ansi(definition, "\n");

    // String lists: each encoding, and the line breaks a file may mix.
    w("fuzz_string_list", "ansi", Ansi(sampleTen));
    w("fuzz_string_list", "utf8-mark", Encoded(TextEncoding::Utf8Bom, sampleTen));
    w("fuzz_string_list", "utf16le-mark", Encoded(TextEncoding::Utf16LeBom, sampleTen));
    w("fuzz_string_list", "utf16be-mark", Encoded(TextEncoding::Utf16BeBom, sampleTen));
    w("fuzz_string_list", "mixed-breaks", "a\rb\nc\r\n\r\n\x82\r\x82\xA0\n\xEF\xBB" "d");
    w("fuzz_string_list", "utf16-odd-tail", "\xFF\xFE" "a\0\r\0\n\0\r\0b\0c"s);

    // Code pages: sample text, every high byte, lead bytes with bad trail bytes.
    w("fuzz_codepage", "sample-line", Ansi({sample::DefinitionLine(13), sample::DefinitionLine(600)}));
    Bytes high;
    for (int b = 0x80; b <= 0xFF; ++b) high += static_cast<char>(b);
    w("fuzz_codepage", "high-bytes", high);
    w("fuzz_codepage", "bad-pairs", "\x81\x20\x81\x7F\x81\xFD\x85\x40\xEB\x40\xFC\xFC\x82\xA0\xA1\xDF\x80\xA0\x81");
    w("fuzz_codepage", "utf16-units", Utf16Le(u"キー設定 ｶﾅ €‚ƒ \xDC81\xDCFF\xD800 A\U0001F600", false));

    // Column cuts: mode, count, (gap, length) pairs, then the text.
    auto columns = [](uint8_t mode, std::vector<std::pair<uint8_t, uint8_t>> ranges, const Bytes& text) {
        Bytes out;
        out += static_cast<char>(mode);
        out += static_cast<char>(ranges.size());
        for (auto [gap, length] : ranges) {
            out += static_cast<char>(gap);
            out += static_cast<char>(length);
        }
        return out + text;
    };
    const Bytes line13 = Cp932().Encode(sample::DefinitionLine(13));
    const Bytes line600 = Cp932().Encode(sample::DefinitionLine(600));
    w("fuzz_columns", "definition-fields", columns(0, {{7, 3}, {9, 22}, {15, 29}}, line600));
    w("fuzz_columns", "every-byte", columns(0, {{19, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}, line13));
    w("fuzz_columns", "code-page-1252", columns(1, {{0, 3}, {3, 0}, {60, 40}}, "abc\x80\x81\xFF" + line13));
    w("fuzz_columns", "utf16-units", columns(2, {{0, 2}, {1, 5}, {200, 20}}, Utf16Le(sample::DefinitionLine(300), false)));

    // Catalogues: the small definition in each form, and one past line 768.
    w("fuzz_catalogue", "definition-crlf", definitionBytes);
    w("fuzz_catalogue", "definition-lf", definitionLf);
    w("fuzz_catalogue", "definition-utf16le",
      Encoded(TextEncoding::Utf16LeBom, DefinitionLines({13, 48, 65, 272, 321, 529, 577}, 600)));
    std::vector<u16> longer = definition;
    longer.push_back(sample::DefinitionLine(65));
    longer.push_back(sample::DefinitionLine(577));
    w("fuzz_catalogue", "past-768", Ansi(longer, "\n"));

    // Assignments: key file, then definition.
    const std::vector<u16> keyFile = KeyFileLines(definition, {{65, u"066"}, {321, u"577"}, {579, u"000"}, {13, u"999"}});
    w("fuzz_assignments", "bound-keys", fuzz::JoinTwo(Ansi(keyFile, "\n"), definitionLf));
    std::vector<u16> keyLonger = keyFile;
    keyLonger.insert(keyLonger.end(), {u"065 extra", u"12", u"1"});
    std::vector<u16> shortDefinition(definition.begin(), definition.begin() + 330);
    w("fuzz_assignments", "key-file-longer", fuzz::JoinTwo(Ansi(keyLonger, "\n"), Ansi(shortDefinition, "\n")));
    w("fuzz_assignments", "no-key-file", fuzz::JoinTwo("", definitionLf));
    w("fuzz_assignments", "short-key-lines", fuzz::JoinTwo("\n6\n06\n065\n\x82\xA0\n", definitionLf));

    // Key-file images: definition, then a key file whose TAB lines are rows.
    w("fuzz_key_file", "bound-keys", fuzz::JoinTwo(definitionLf, Ansi(keyFile, "\n")));
    w("fuzz_key_file", "raw-rows",
      fuzz::JoinTwo(definitionLf, "065\tA\t066\tcommand\n321\tShift+A\t\t\n577\tCtrl+A\t1\tshort code\n"));
    w("fuzz_key_file", "unknown-slot", fuzz::JoinTwo(definitionLf, "999\tnone\t065\tx\nabc\t\t\t\n"));
    w("fuzz_key_file", "utf8-definition",
      fuzz::JoinTwo(Encoded(TextEncoding::Utf8Bom, DefinitionLines({65, 66, 300}, 310)), "066\tB\t065\tswap\n"));

    // The export: a read definition, bindings picked by the key file's first
    // bytes, and names that would be markup, escapes or undecodable bytes.
    w("fuzz_export", "sample", fuzz::JoinTwo(definitionLf, "\x00\x00\x05\x01\x00\x07"));
    std::vector<u16> hostile = definition;
    hostile[65] = Cp932().Decode(Cp932().Encode(hostile[65]).substr(0, 19) + "<b>&\"'\x1B[2J,\x81\x20");
    w("fuzz_export", "hostile-names", fuzz::JoinTwo(Ansi(hostile, "\n"), "\x00\x00\x00"));
    w("fuzz_export", "utf8-definition",
      fuzz::JoinTwo(Encoded(TextEncoding::Utf8Bom, DefinitionLines({65, 66, 300}, 310)), ""));

    // Difference files: definition, then the change lines.
    std::vector<u16> changes;
    for (const auto& [slot, code] : std::vector<std::pair<int, u16>>{{65, u"066"}, {321, u"577"}, {65, u"090"}})
        changes.push_back(code + Cp932().Columns(definition[static_cast<size_t>(slot)], 4, 103));
    w("fuzz_apply_diff", "changes", fuzz::JoinTwo(definitionLf, Ansi(changes)));
    w("fuzz_apply_diff", "beyond-the-file", fuzz::JoinTwo(Ansi(shortDefinition, "\n"), Ansi({changes[0], changes[1]})));
    w("fuzz_apply_diff", "empty-diff", fuzz::JoinTwo(definitionLf, ""));
    w("fuzz_apply_diff", "short-lines", fuzz::JoinTwo(definitionLf, "1\r\nabcdefg065\r\n12 K0  65\r\n"));

    // Language files: UTF-16 LE, six TAB fields.
    const u16 language = u"Tag\tSwitch\tNote\tProperty\tJapanese\tEnglish\r\n"
                         u"2999\t1\tFormMain\tCaption\tキー設定\tKey settings\r\n"
                         u"1000\t1\tMenuFile\tCaption\tファイル(&F)\t&File\r\n"
                         u"2001\t1\tLabel1\tCaption\tキー(&K)\t&Key\r\n"
                         u"2201\t0\tButtonRead\tCaption\t読込\tRead\r\n"
                         u"7001\t1\tComboBox\tItem\t一\tone\r\n"
                         u"7001\t1\tComboBox\tItem\t二\ttwo\r\n"
                         u"8001\t1\tEdit\tText\t文\ttext\r\n";
    w("fuzz_language", "main-txt", Utf16Le(language, true));
    w("fuzz_language", "no-mark", Utf16Le(language, false));
    w("fuzz_language", "five-fields", Utf16Le(u"Tag\tSwitch\tNote\tProperty\tJapanese\r\n", true));
    w("fuzz_language", "quoted", Utf16Le(u"\"2999\",\"1\",\"Form\",\"Caption\",\"窓\",\"Window\"\r\n"
                                         u"1000,1,MenuFile,Caption,ファイル,File\r\n", true));

    // The splitter: each of its three forms, and their edges.
    w("fuzz_splitter", "tabs", "2999\t1\tFormMain\tCaption\t\xE3\x82\xAD\xE3\x83\xBC\tKey\n\t\n");
    w("fuzz_splitter", "commas", "1000,1,MenuFile,Caption,,File\n,\n");
    w("fuzz_splitter", "quoted", "\"a\",\"b\",\"c\"\n\"one\"\n\"\n\"\"\n\"a\",\"\n\"x\"y\n");

    // INI writes: section, key, value lines, then the file's text.
    const Bytes settings = sample::HostSettingsBytes();
    w("fuzz_ini", "replace", "Boot\nInitReadKeyMap\n0\n" + settings);
    w("fuzz_ini", "add-key", "System\nNewKey\non\n" + settings);
    w("fuzz_ini", "add-section", "Setting\nDialogFont\n1\n" + settings);
    w("fuzz_ini", "breaks-and-comments",
      " boot \ninitreadkeymap\n2\n; c\r[Boot]\n\n;InitReadKeyMap=9\r\ninitReadKeyMap = \"1\" \r[X]\n[Boot]\nA=1");
    w("fuzz_ini", "no-break-at-end", "A\nb\nc\n[A]\r\nx=1\r\n\r\n[B]");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    try {
        Writer w{argv[1]};
        WriteAll(w);
        std::printf("%d seed files written under %s\n", w.written, argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
