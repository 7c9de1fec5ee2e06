#include "host/secret_input.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <stdexcept>

namespace host {

namespace {

// Standard input's line; on a terminal after a prompt on standard error and
// with the echo off while it is typed (and back on whatever happens).
std::string ReadStandardInput() {
    std::string line;
    termios saved{};
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved) != 0) {
        std::getline(std::cin, line);
        return line;
    }
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    quiet.c_lflag |= ECHONL;
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0)
        throw std::runtime_error("cannot turn off the terminal's echo to read the secret");
    struct TRestore {
        const termios& t;
        ~TRestore() { ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &t); }
    } restore{saved};
    // The prompt once the echo is off, so nothing typed after it shows.
    std::cerr << "Login secret: " << std::flush;
    std::getline(std::cin, line);
    return line;
}

} // namespace

std::string ReadSecret(const std::string& source) {
    std::string line;
    if (source == "-") {
        line = ReadStandardInput();
    } else {
        struct stat st {};
        if (::stat(source.c_str(), &st) != 0) throw std::runtime_error("cannot read the secret file " + source);
        if (!S_ISREG(st.st_mode)) throw std::runtime_error("the secret file " + source + " is not a plain file");
        if (st.st_mode & (S_IRWXG | S_IRWXO))
            throw std::runtime_error("the secret file " + source + " may be read by others; make it mode 0600");
        std::ifstream in(source);
        if (!in) throw std::runtime_error("cannot read the secret file " + source);
        std::getline(in, line);
    }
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
