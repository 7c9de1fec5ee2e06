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
        if (st.st_mode & (S_IRWXG | S_IRWXO))
            throw std::runtime_error("the secret file " + source + " may be read by others; make it mode 0600");
        std::ifstream in(source);
        if (!in) throw std::runtime_error("cannot read the secret file " + source);
        std::getline(in, line);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) throw std::runtime_error("the secret is empty");
    return line;
}

} // namespace host
