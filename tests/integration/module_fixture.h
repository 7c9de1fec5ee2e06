#pragma once
// A fixture that gives every test its own folder: a demo store registered
// for this computer, a private registry, launch-token folder and documents
// folder, the scripted driver installed, and the real module library ready
// to load through its entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "appserver/admin.h"
#include "appserver/demo.h"
#include "host/module_library.h"
#include "platform/vcl/scripted_driver.h"

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');  // parameterised tests: "Name/Case"
        dir_ = fs::temp_directory_path() / ("morvex-it-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Set("MORVEX_REGISTRY", dir_ / "servers.json");
        Set("MORVEX_HKCU", dir_ / "hkcu.json");
        Set("MORVEX_RUNTIME_DIR", dir_ / "run");
        Set("MORVEX_DOCUMENTS", dir_ / "docs");
        Set("XDG_DATA_HOME", dir_ / "data");
        Set("MORVEX_LIBRARY_PATH", MORVEX_BIN_DIR);
        fs::create_directories(dir_ / "docs");
        store_ = appserver::CreateDemoStore((dir_ / "store.db").string(), "tiny", 7);
        appserver::TServerRegistrationRequest r;
        r.StorePath = store_.StorePath;
        appserver::RegisterServer(r);
        std::ifstream in(store_.SecretPath);
        std::getline(in, secret_);
        scope_ = std::make_unique<vcl::TUiDriverScope>(driver_);
        module_ = std::make_unique<host::TModuleLibrary>(std::string(MORVEX_BIN_DIR) + "/libMNmDORVA.so");
    }
    void TearDown() override {
        module_.reset();
        scope_.reset();
        std::filesystem::remove_all(dir_);
    }
    static void Set(const char* name, const std::filesystem::path& value) { ::setenv(name, value.c_str(), 1); }

    // The nine launch arguments of the demo user for a company and type text.
    std::vector<std::string> Args(const std::string& empresaTipo = "1DSSSSS", const std::string& usuario = "DEMO",
                                  const std::string& protocolo = "DCOM") const {
        return {"", protocolo, "", "", usuario, secret_, empresaTipo, "", "Reporte;05/07/2019 10:30:00"};
    }

    std::filesystem::path dir_;
    appserver::TDemoStore store_;
    std::string secret_;
    vcl::TScriptedDriver driver_;
    std::unique_ptr<vcl::TUiDriverScope> scope_;
    std::unique_ptr<host::TModuleLibrary> module_;
};
