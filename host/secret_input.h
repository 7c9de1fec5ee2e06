#pragma once
// Reading a login secret: from a file or from standard input, never from the
// command line, and never echoed.
#include <string>

namespace host {

// "-" reads standard input (on a terminal: after a prompt on standard
// error, without echo).  The first line without its line break; raises
// std::runtime_error for a missing or unreadable file, a file others may
// read, a folder or other file that is not plain, and an empty secret or
// one holding a control character.
std::string ReadSecret(const std::string& source);

} // namespace host
