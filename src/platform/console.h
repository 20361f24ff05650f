// The console of a command-line program: its text is UTF-8 with LF line
// ends, on a console as in a pipe.
#pragma once

namespace kfk {

// Sets standard input and output up for UTF-8 bytes passed unchanged (on
// Windows: the console's output code page and binary mode; elsewhere
// nothing to do).
void UseUtf8Console();

}  // namespace kfk
