#pragma once
// Runs the command-line readers that judge the tests' output files (poppler's
// tools, xlrd through python3) and returns what they print.
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

// Runs command through the shell and returns its standard output; throws
// when it cannot be started or does not exit with 0, with what it printed.
inline std::string CommandOutput(const std::string& command) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    std::string output;
    std::array<char, 65536> buffer;
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    if (status != 0)
        throw std::runtime_error("command failed (" + std::to_string(status) + "): " + command + "\n" + output);
    return output;
}

// text as one word for the shell, whatever characters it holds.
inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
