// Text of the definition and key files made safe for the exported files.
// Those files are hostile input: any unit may come from them, lone
// surrogates (the code page's escape units for undecodable bytes among them)
// and control characters included. Every writer of the export goes through
// these, so one rule holds for HTML, CSV and JSON alike.
#pragma once
#include <string>

#include "platform/text.h"

namespace kfk {

// UTF-8 that every reader accepts: a surrogate without its partner becomes
// U+FFFD (REPLACEMENT CHARACTER), as it names no character.
std::string CleanUtf8(u16v text);

// Text for an HTML element or a double-quoted attribute: & < > " ' as
// references; C0 control characters and DEL, which HTML forbids in text, as
// the visible Control Pictures (U+2400 + c, U+2421), so the reader sees
// that something odd is there.
std::string HtmlText(u16v text);

// A JSON string with its quotes: " and \ escaped, control characters as \u00XX.
std::string JsonString(u16v text);

// A CSV field as RFC 4180 quotes it: in double quotes, a quote doubled. A
// text a spreadsheet would run as a formula (= + - @ TAB or CR first, with
// more after it) gets a leading apostrophe, so a hostile name cannot start a
// program when the sheet is opened.
std::string CsvField(u16v text);

// Terminal-style columns: East Asian wide and full-width characters take two.
size_t TextColumns(u16v text);
// The longest head of text that fits columns, with "…" (one column) at its
// end when it was cut; a surrogate pair is never cut in two.
u16 ShortenToColumns(u16v text, size_t columns);

}  // namespace kfk
