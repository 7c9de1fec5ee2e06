#pragma once
// A fixture for the module's units linked into the test: every test gets
// its own folder with a tiny demo store registered for this computer, a
// private registry, launch-token folder, documents folder and drive C:, the
// scripted driver installed, and the module loaded through its wide load
// entry point as the demo user of company 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "appserver/admin.h"
#include "appserver/demo.h"
#include "engine/UMNmRTiCo.h"
#include "platform/vcl/scripted_driver.h"
#include "entry/MNmDORVA.h"

class ModuleSession : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("morvex-module-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "docs");
        fs::create_directories(dir_ / "c");
        Set("MORVEX_REGISTRY", dir_ / "servers.json");
        Set("MORVEX_HKCU", dir_ / "hkcu.json");
        Set("MORVEX_RUNTIME_DIR", dir_ / "run");
        Set("MORVEX_DOCUMENTS", dir_ / "docs");
        Set("MORVEX_DRIVE_C", dir_ / "c");
        Set("MORVEX_LIBRARY_PATH", MORVEX_BIN_DIR);
        store_ = appserver::CreateDemoStore((dir_ / "store.db").string(), "tiny", Seed());
        appserver::TServerRegistrationRequest r;
        r.StorePath = store_.StorePath;
        appserver::RegisterServer(r);
        std::getline(std::ifstream(store_.SecretPath), secret_);
        scope_ = std::make_unique<vcl::TUiDriverScope>(driver_);
        std::u16string a[9] = {u"", u"DCOM", u"", u"", u"DEMO", rtl::Utf8ToUtf16(secret_), u"1DSSSSS", u"",
                               u"Texto;05/07/2019 10:30:00"};
        handle_ = MSdLoadDllW(a[0].c_str(), a[1].c_str(), a[2].c_str(), a[3].c_str(), a[4].c_str(), a[5].c_str(),
                              a[6].c_str(), a[7].c_str(), a[8].c_str());
        form_ = UMNmRTiCo::FrmNmRTiCo;
        ASSERT_NE(form_, nullptr);
    }
    void TearDown() override {
        MSdUnLoadDll();
        scope_.reset();
        ::unsetenv("MORVEX_DRIVE_C");
        std::filesystem::remove_all(dir_);
    }
    virtual std::uint64_t Seed() const { return 5; }
    static void Set(const char* name, const std::filesystem::path& value) { ::setenv(name, value.c_str(), 1); }

    std::filesystem::path dir_;
    appserver::TDemoStore store_;
    std::string secret_;
    vcl::TScriptedDriver driver_;
    std::unique_ptr<vcl::TUiDriverScope> scope_;
    std::uintptr_t handle_ = 0;
    UMNmRTiCo::TFrmNmRTiCo* form_ = nullptr;
};
