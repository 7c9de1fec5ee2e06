#pragma once
// Helpers of the application-server tests: scratch folders, the login call,
// and the sqlite3 command-line shell as an independent reader of stores.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "appserver/sqlite_db.h"
#include "platform/remote/appserver_api.h"
#include "platform/rtl/variant.h"

namespace test_appserver {

// A fresh folder for one test's files, removed with everything in it when the
// test ends (ctest runs tests in parallel, each in its own process).
class TScratchFolder {
public:
    TScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "appserver-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
        folder_ = pattern;
    }
    ~TScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_)) names.push_back(e.path().filename());
        return names;
    }

private:
    std::filesystem::path folder_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The login input array as the module builds it.
inline rtl::Variant LoginInput(const std::string& user, const std::string& secret, int company,
                               const std::string& program = "MNmDORVA") {
    rtl::Variant in = rtl::Variant::CreateArray(0, 7);
    in[0] = "MNmDORVA.dll";
    in[1] = user;
    in[2] = secret;
    in[3] = "D";
    in[4] = company;
    in[5] = program;
    in[6] = "192.168.10.20";
    in[7] = "DCOM";
    return in;
}

struct TLoginCall {
    int Result = -1;
    rtl::Variant Output;
    std::string Error;
};

inline TLoginCall CallLogin(remote::IAppServer& server, const rtl::Variant& input) {
    rtl::Variant in = input;
    rtl::Variant out = rtl::Variant::CreateArray(0, -1);
    rtl::Variant err = "";
    TLoginCall call;
    call.Result = server.Invoke("ProgramLogin", {&in, &out, &err}).AsInteger();
    call.Output = out;
    call.Error = err.AsString();
    return call;
}

// Runs the sqlite3 shell, read-only, on a store with `script` on its standard
// input and returns what it prints; fails the test when the shell fails.
inline std::string Sqlite3(const std::string& store, const std::string& script, const std::string& options = "") {
    std::string scriptFile = store + ".script.sql";
    std::ofstream(scriptFile) << script;
    std::string command = "sqlite3 -batch -readonly " + options + " '" + store + "' < '" + scriptFile + "' 2>&1";
    std::string output;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) throw std::runtime_error("cannot run sqlite3");
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    int status = ::pclose(p);
    std::filesystem::remove(scriptFile);
    EXPECT_EQ(status, 0) << output;
    return output;
}

// Overwrites the first page of a store's table with bytes that are no
// b-tree page: reading the table then finds the store damaged.
inline void DamageTable(const std::string& store, const std::string& table) {
    int root = 0, pageSize = 0;
    {
        appserver::TSqliteDb db(store, appserver::TSqliteDb::TMode::ReadOnly);
        appserver::TSqliteStmt q(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                                     "WHERE name = '" + table + "'");
        if (!q.Step()) throw std::runtime_error("no table " + table);
        root = static_cast<int>(q.Int(0));
        pageSize = static_cast<int>(q.Int(1));
    }
    std::fstream f(store, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(root - 1) * pageSize);
    f << std::string(static_cast<std::size_t>(pageSize), '\x7f');
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

} // namespace test_appserver
