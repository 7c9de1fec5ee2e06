// The launch-parameter library, loaded by name as the module loads it, and
// the pending launch text it hands out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "libs/MSdParams/MSdParams.h"
#include "os_fixture.h"
#include "platform/os/dynlib.h"
#include "platform/os/pending_launch.h"
#include "platform/rtl/bstr.h"
#include "platform/rtl/exceptions.h"

namespace {

class MSdParamsTest : public TOsTest {
protected:
    MSdParamsTest() {
        SetEnv("MORVEX_RUNTIME_DIR", Scratch("run"));
        library_ = os::LoadLibrary("MSdParams.dll");
        getParams_ = reinterpret_cast<TGetParams>(os::GetProcAddress(library_, "GetParams"));
        setParams_ = reinterpret_cast<TSetParams>(os::GetProcAddress(library_, "SetParams"));
    }
    ~MSdParamsTest() override { os::FreeLibrary(library_); }

    void SetUp() override {
        ASSERT_NE(library_, 0u) << os::LastLibraryError();
        ASSERT_NE(getParams_, nullptr);
        ASSERT_NE(setParams_, nullptr);
    }

    // GetParams as the module calls it: a fresh out argument.
    std::string Get() {
        rtl::TBstr text;
        getParams_(text.out());
        return text.str();
    }
    void Set(const std::string& text) {
        rtl::TBstr wide(text);
        setParams_(wide.get());
    }

    std::string Folder() const { return Scratch("run/morvex"); }
    std::string File() const { return Scratch("run/morvex/launch-params"); }

    os::HMODULE library_ = 0;
    TGetParams getParams_ = nullptr;
    TSetParams setParams_ = nullptr;
};

TEST_F(MSdParamsTest, TheTextIsSetReadAndClearedWithPrivateModes) {
    EXPECT_EQ(Get(), "");
    EXPECT_FALSE(std::filesystem::exists(Folder()));  // reading makes nothing

    Set("sesión=42;ñ");
    EXPECT_EQ(Get(), "sesión=42;ñ");
    EXPECT_EQ(Get(), "sesión=42;ñ");  // reading does not consume
    EXPECT_EQ(ModeOf(Folder()), 0700u);
    EXPECT_EQ(ModeOf(File()), 0600u);
    EXPECT_EQ(ReadFile(File()), "sesión=42;ñ");

    Set("second");
    EXPECT_EQ(Get(), "second");

    Set("");
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(Get(), "");
    setParams_(nullptr);  // a null text is empty too
    EXPECT_EQ(Get(), "");
}

TEST_F(MSdParamsTest, NoTextIsANullString) {
    rtl::BSTR text = rtl::BstrFromUtf8("left over");
    rtl::BSTR keep = text;
    getParams_(&text);
    EXPECT_EQ(text, nullptr);  // overwritten, not freed: the caller still owns the old one
    rtl::SysFreeString(keep);
    getParams_(nullptr);  // tolerated
}

TEST_F(MSdParamsTest, TheLauncherSetsTheTextThroughThePlatform) {
    os::SetPendingLaunchText("from-the-launcher");
    EXPECT_EQ(os::PendingLaunchFile(), File());
    EXPECT_EQ(Get(), "from-the-launcher");
    Set("");
    EXPECT_EQ(os::ReadPendingLaunchText(), "");
}

TEST_F(MSdParamsTest, NamedLaunchesEachFindTheirOwnTextOnce) {
    os::SetPendingLaunchText("unnamed");
    for (const char* name : {"run-1", "run-2"}) {
        SetEnv("MORVEX_LAUNCH_ID", name);
        os::SetPendingLaunchText(std::string("token of ") + name);
        EXPECT_EQ(os::PendingLaunchFile(), File() + "." + name);
    }
    SetEnv("MORVEX_LAUNCH_ID", "run-1");
    EXPECT_EQ(Get(), "token of run-1");
    Set("");  // the module spends its token
    EXPECT_EQ(Get(), "");
    SetEnv("MORVEX_LAUNCH_ID", "run-2");
    EXPECT_EQ(Get(), "token of run-2");  // the other launch still finds its own
    UnsetEnv("MORVEX_LAUNCH_ID");
    EXPECT_EQ(Get(), "unnamed");
    EXPECT_FALSE(std::filesystem::exists(File() + ".run-1"));

    // A name that could lead out of the folder names no file.
    const std::string badNames[] = {"../x", "a/b", ".", "a b", "x\n", std::string(65, 'a')};
    for (const std::string& name : badNames) {
        SetEnv("MORVEX_LAUNCH_ID", name);
        EXPECT_THROW(os::SetPendingLaunchText("x"), rtl::EInOutError) << name;
        EXPECT_EQ(Get(), "") << name;
    }
}

TEST_F(MSdParamsTest, TheFolderFollowsTheSettings) {
    EXPECT_EQ(os::PendingLaunchFolder(), Folder());
    UnsetEnv("MORVEX_RUNTIME_DIR");
    SetEnv("XDG_RUNTIME_DIR", Scratch("xdg-run"));
    EXPECT_EQ(os::PendingLaunchFolder(), Scratch("xdg-run/morvex"));
    UnsetEnv("XDG_RUNTIME_DIR");
    EXPECT_EQ(os::PendingLaunchFolder(), "/tmp/morvex-" + std::to_string(::geteuid()));
}

TEST_F(MSdParamsTest, AnOpenFolderOfTheUsersIsMadePrivate) {
    std::filesystem::create_directories(Folder());
    ::chmod(Folder().c_str(), 0755);
    Set("x");
    EXPECT_EQ(ModeOf(Folder()), 0700u);
    EXPECT_EQ(Get(), "x");
}

TEST_F(MSdParamsTest, PlantedTextsAreNotTrusted) {
    // A text that others may read or write.
    std::filesystem::create_directories(Folder());
    ::chmod(Folder().c_str(), 0700);
    WriteFile(File(), "planted");
    ::chmod(File().c_str(), 0644);
    EXPECT_EQ(Get(), "");
    EXPECT_THROW(os::ReadPendingLaunchText(), rtl::EInOutError);

    // A link in place of the file.
    std::filesystem::remove(File());
    WriteFile(Scratch("elsewhere"), "planted");
    ::chmod(Scratch("elsewhere").c_str(), 0600);
    std::filesystem::create_symlink(Scratch("elsewhere"), File());
    EXPECT_EQ(Get(), "");

    // A link in place of the folder.
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Scratch("other"));
    ::chmod(Scratch("other").c_str(), 0700);
    std::filesystem::create_directory_symlink(Scratch("other"), Folder());
    EXPECT_EQ(Get(), "");
    EXPECT_THROW(os::SetPendingLaunchText("x"), rtl::EInOutError);
    Set("x");  // refused without raising
    EXPECT_FALSE(std::filesystem::exists(Scratch("other/launch-params")));
}

TEST_F(MSdParamsTest, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs the super-user";
    std::filesystem::create_directories(Folder());
    ::chmod(Folder().c_str(), 0700);
    WriteFile(File(), "planted");
    ::chmod(File().c_str(), 0600);
    ASSERT_EQ(::chown(File().c_str(), 65534, 65534), 0);
    EXPECT_THROW(os::ReadPendingLaunchText(), rtl::EInOutError);  // the file is another user's
    ASSERT_EQ(::chown(Folder().c_str(), 65534, 65534), 0);
    EXPECT_THROW(os::ReadPendingLaunchText(), rtl::EInOutError);  // and so is the folder
    EXPECT_THROW(os::SetPendingLaunchText("x"), rtl::EInOutError);
    EXPECT_EQ(Get(), "");
}

} // namespace
