/*
 * Builds a scratch tree and a redirected environment in the constructor, so both are ready before
 * a derived fixture's SetUp, and takes them down in the destructor. SetEnv and UnsetEnv first
 * record a variable's earlier state in saved_, and the destructor replays that map. A test that
 * calls ::setenv itself bypasses the record, so a name not yet saved keeps its new value
 * afterwards.
 */
#pragma once
// The fixture of the operating-system tests: a fresh folder for each test,
// and an environment in which the user's home, configuration, data and
// run-time folders all lie inside it, so no test reads or writes the real
// ones.  Environment changes are undone when the test ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

class TOsTest : public ::testing::Test {
protected:
    TOsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "os-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so root_ is taken from pattern only afterwards.
        // Folder steps precede the first SetEnv because a throwing constructor gets no destructor
        // call to restore variables.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/home");
        SetEnv("HOME", root_ + "/home");
        SetEnv("XDG_CONFIG_HOME", root_ + "/config");
        SetEnv("XDG_DATA_HOME", root_ + "/data");
        for (const char* name : {"XDG_RUNTIME_DIR", "MORVEX_RUNTIME_DIR", "MORVEX_HKCU", "MORVEX_DOCUMENTS",
                                 "MORVEX_UNC_ROOT", "MORVEX_LIBRARY_PATH", "MORVEX_HOSTNAME_OVERRIDE",
                                 "MORVEX_LAUNCH_ID"})
            UnsetEnv(name);
        for (char d = 'A'; d <= 'Z'; ++d) UnsetEnv(std::string("MORVEX_DRIVE_") + d);
    }
    ~TOsTest() override {
        for (const auto& [name, value] : saved_) {
            // An empty optional means the variable was unset, which differs from one set to "".
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void SetEnv(const std::string& name, const std::string& value) {
        Save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void UnsetEnv(const std::string& name) {
        Save(name);
        ::unsetenv(name.c_str());
    }

    // A native path inside the test's folder.
    std::string Scratch(const std::string& relative = "") const {
        return relative.empty() ? root_ : root_ + "/" + relative;
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void WriteFile(const std::string& path, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static mode_t ModeOf(const std::string& path) {
        // lstat reports on a symbolic link itself, not its target. A missing path gives 0, as does
        // a file of mode 0000.
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0) return 0;
        return st.st_mode & 07777;
    }

private:
    void Save(const std::string& name) {
        // The first record wins: a test changing HOME again must not replace the original value
        // with the constructor's.
        if (saved_.count(name)) return;
        const char* v = std::getenv(name.c_str());
        saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }

    std::string root_;
    std::map<std::string, std::optional<std::string>> saved_;
};
