/*
 * Answers where the user's base folders are, from environment variables first and from fixed
 * places below the home folder otherwise. HomeFolder underlies the configuration and data folders,
 * and XdgUserDir reads its file from the configuration folder, so a changed HOME can move them
 * all. An empty string stands for a value that could not be found.
 */
#include "platform/os/xdg.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace os {

namespace {

// A base folder from the environment; relative values are invalid by the
// convention and fall back like an unset one.
std::string AbsoluteFromEnv(const char* name, const std::string& fallback) {
    std::string value = GetEnv(name);
    return !value.empty() && value.front() == '/' ? value : fallback;
}

// One line of user-dirs.dirs: XDG_NAME_DIR="value", the value in double
// quotes with backslash escapes.  Returns false for any other line.
bool ParseUserDirLine(std::string_view line, std::string_view key, std::string& value) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') return false;
    line.remove_prefix(start);
    if (line.substr(0, key.size()) != key) return false;
    line.remove_prefix(key.size());
    std::size_t eq = line.find_first_not_of(" \t");
    // The "=" must follow the key, apart from blanks, so a longer name that merely begins with the
    // key does not match.
    if (eq == std::string_view::npos || line[eq] != '=') return false;
    line.remove_prefix(eq + 1);
    std::size_t quote = line.find_first_not_of(" \t");
    if (quote == std::string_view::npos || line[quote] != '"') return false;
    value.clear();
    for (std::size_t i = quote + 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') return true;
        // The character after a backslash is taken as it is, so an escaped quote does not end the
        // value.
        if (c == '\\' && i + 1 < line.size()) c = line[++i];
        value += c;
    }
    // `value` may hold part of the text by now; the caller must not use it after false.
    return false;  // no closing quote
}

} // namespace

std::string GetEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
    std::string home = GetEnv("HOME");
    if (!home.empty()) return home;
    // The account is that of the effective user id.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string XdgConfigHome() { return AbsoluteFromEnv("XDG_CONFIG_HOME", HomeFolder() + "/.config"); }

std::string XdgDataHome() { return AbsoluteFromEnv("XDG_DATA_HOME", HomeFolder() + "/.local/share"); }

std::string XdgRuntimeDir() { return AbsoluteFromEnv("XDG_RUNTIME_DIR", ""); }

std::string XdgUserDir(std::string_view name) {
    std::ifstream in(XdgConfigHome() + "/user-dirs.dirs");
    if (!in) return {};
    std::string key = "XDG_" + std::string(name) + "_DIR";
    std::string line, value;
    while (std::getline(in, line)) {
        // The first well-formed line for the key decides, even when its value is then refused.
        if (!ParseUserDirLine(line, key, value)) continue;
        // The test of the sixth character keeps "$HOMEwork" from being read as the home folder
        // plus "work".
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            std::string rest = value.substr(5);
            while (!rest.empty() && rest.back() == '/') rest.pop_back();
            // "$HOME/Documents/" has become "/Documents" here, and "$HOME/" an empty rest, which
            // gives the home folder itself.
            return HomeFolder() + rest;
        }
        if (!value.empty() && value.front() == '/') return value;
        return {};
    }
    return {};
}

} // namespace os
