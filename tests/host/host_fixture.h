#pragma once
// The host program run as a child process: a test gets a folder of its own
// with a private registry, launch-token folder, current-user registry and
// documents folder (inherited by every run), demo stores made through the
// administration, and the runs' exit status, output and error lines.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "appserver/admin.h"
#include "appserver/demo.h"
#include "scratch_folder.h"

extern char** environ;

struct THostRun {
    int Status = -1;  // the exit status; -1 when it did not exit
    std::string Out, Err;
    std::vector<std::string> ErrLines() const {
        std::vector<std::string> lines;
        std::istringstream in(Err);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::string LastErrLine() const {
        std::vector<std::string> lines = ErrLines();
        return lines.empty() ? std::string() : lines.back();
    }
};

class HostTest : public ::testing::Test {
protected:
    HostTest() {
        for (const char* name : {"MORVEX_LAUNCH_ID", "MORVEX_DRIVE_C", "MORVEX_UNC_ROOT"}) ::unsetenv(name);
        Set("MORVEX_REGISTRY", Folder.File("servers.json"));
        Set("MORVEX_HKCU", Folder.File("hkcu.json"));
        Set("MORVEX_RUNTIME_DIR", Folder.File("run"));
        Set("MORVEX_DOCUMENTS", Folder.File("docs"));
        Set("XDG_DATA_HOME", Folder.File("data"));
        Set("XDG_CONFIG_HOME", Folder.File("config"));
        Set("MORVEX_LIBRARY_PATH", BinDir());
    }

    // The built programs: $MORVEX_BIN_DIR (as ctest sets it), else this build's.
    static std::string BinDir() {
        const char* bin = std::getenv("MORVEX_BIN_DIR");
        return bin && *bin ? bin : MORVEX_BIN_DIR;
    }

    static void Set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

    // A tiny demo store in the test's folder; returns its secret file.
    appserver::TDemoStore DemoStore(const std::string& name, std::uint64_t seed = 1) {
        return appserver::CreateDemoStore(Folder.File(name), "tiny", seed);
    }

    // A secret file of mode 0600.
    std::string SecretFile(const std::string& name, const std::string& content) {
        const std::string path = Folder.File(name);
        std::ofstream(path, std::ios::binary) << content;
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return path;
    }

    // Runs the host with the arguments; `tag` names the files that catch its
    // output (distinct for runs that go on at the same time).
    THostRun Host(const std::vector<std::string>& args, const std::string& tag = "run") const {
        const std::string out = Folder.File(tag + ".out"), err = Folder.File(tag + ".err");
        const std::string program = BinDir() + "/mnmdorva";
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        THostRun run;
        const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            run.Err = "cannot start " + program;
            return run;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
        run.Out = Read(out);
        run.Err = Read(err);
        return run;
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TScratchFolder Folder;
};
