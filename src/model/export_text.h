// Text of the definition and key files made safe for the exported files and
// the command line's JSON lines. Those files are hostile input: any unit may
// come from them, lone surrogates (the code page's escape units for
// undecodable bytes among them) and control characters included. Every
// writer of the export goes through these, so one rule holds for HTML, CSV and
// JSON alike.
#pragma once
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/text_width.h"

namespace kfk {

// UTF-8 that every reader accepts: a surrogate without its partner becomes
// U+FFFD (REPLACEMENT CHARACTER), as it names no character.
std::string CleanUtf8(u16v text);

// Text for an HTML element or a double-quoted attribute: & < > " ' as
// references; C0 control characters and DEL, which HTML forbids in text, as
// the visible Control Pictures (U+2400 + c, U+2421), so the reader sees
// that something odd is there.
std::string HtmlText(u16v text);
// The same, appended to out (the page is written into one string).
void AppendHtmlText(std::string& out, u16v text);

// The two forms of a JSON string the program writes. Both escape " and \ and
// write every character as UTF-8; they differ in what JSON lets either way.
enum class JsonForm {
    // For any reader (the key-list export): control characters as \u00XX, DEL
    // as itself, a unit that is no character as U+FFFD.
    ForReaders,
    // Reads back to the same UTF-16 units (the command line's lines):
    // \b \f \n \r \t, other control characters and DEL as \u00XX, a unit that
    // is no character (a lone surrogate, such as the escape unit of an
    // undecodable byte) as its own \uXXXX.
    SameUnits,
};
// Appends text as a JSON string with its quotes.
void AppendJsonString(std::string& out, u16v text, JsonForm form);
// The key-list export's form.
std::string JsonString(u16v text);

// A CSV field as RFC 4180 quotes it: in double quotes, a quote doubled. A
// text a spreadsheet would run as a formula (= + - @ TAB or CR first, with
// more after it) gets a leading apostrophe, so a hostile name cannot start a
// program when the sheet is opened.
std::string CsvField(u16v text);

// The longest head of text that fits columns (TextColumns), with "…" (one
// column) at its end when it was cut; a surrogate pair is never cut in two.
u16 ShortenToColumns(u16v text, size_t columns);

// The text in lines of at most columns each, at most maxLines of them, the
// last shortened with "…" when text is left over. A line that would end
// inside a word ends after the last blank of its second half instead, unless
// that leaves text over that plain breaks would show; the blanks at a break
// end the line before it (unseen there), so the lines joined are the text.
std::vector<u16> WrapToColumns(u16v text, size_t columns, size_t maxLines);

}  // namespace kfk
