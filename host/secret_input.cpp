/*
 * Reads one line as a secret from standard input or a file and returns it only after checking it.
 * A file is checked for kind and mode before it is opened; the content checks are shared by both
 * sources.
 */
#include "host/secret_input.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <stdexcept>

namespace host {

std::string ReadSecret(const std::string& source) {
    std::string line;
    if (source == "-") {
        std::getline(std::cin, line);
    } else {
        struct stat st {};
        if (::stat(source.c_str(), &st) != 0) throw std::runtime_error("cannot read the secret file " + source);
        if (!S_ISREG(st.st_mode)) throw std::runtime_error("the secret file " + source + " is not a plain file");
        // Any group or other permission bit refuses the file: 0640 fails, 0400 and 0600 pass.
        if (st.st_mode & (S_IRWXG | S_IRWXO))
            throw std::runtime_error("the secret file " + source + " may be read by others; make it mode 0600");
        std::ifstream in(source);
        if (!in) throw std::runtime_error("cannot read the secret file " + source);
        std::getline(in, line);
    }
    // getline drops only the line feed, so a line ending in CR LF still carries the carriage
    // return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string from = source == "-" ? std::string("standard input") : source;
    if (line.empty()) throw std::runtime_error("the secret in " + from + " is empty");
    // A control character (a NUL byte above all) would cut the secret short
    // on its way to the login.
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7F) throw std::runtime_error("the secret in " + from + " holds a control character");
    return line;
}

} // namespace host
