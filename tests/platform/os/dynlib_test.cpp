// Loading libraries by their Windows names.
#include <gtest/gtest.h>

#include <filesystem>

#include "os_fixture.h"
#include "platform/os/dynlib.h"

namespace {

using TProbeOrigin = const char* (*)();

// Two builds of the probe library answer with different words, "beside" in the binaries' folder
// and "search-path" in its os-probe subfolder, so a test can tell which file was loaded.
class DynLibTest : public TOsTest {
protected:
    // Loads the probe by name and says which build answered.
    std::string ProbeOriginOf(const std::string& name) {
        os::HMODULE lib = os::LoadLibrary(name);
        if (lib == 0) return "not loaded: " + os::LastLibraryError();
        auto origin = reinterpret_cast<TProbeOrigin>(os::GetProcAddress(lib, "ProbeOrigin"));
        // The text is copied into a string before FreeLibrary, since the returned pointer may lie
        // in memory that goes away with the library.
        std::string said = origin ? origin() : "no ProbeOrigin";
        EXPECT_TRUE(os::FreeLibrary(lib));
        return said;
    }
};

TEST_F(DynLibTest, WindowsNamesMapToNativeFileNames) {
    // A .dll ending, in either case, is replaced by .so and "lib" is put in front. Only the last
    // extension counts: Tools.v2.dll keeps its ".v2".
    struct TCase {
        const char* name;
        const char* file;
    } cases[] = {
        {"MSdError.dll", "libMSdError.so"},
        {"MSdParams.DLL", "libMSdParams.so"},
        {"MSdError", "libMSdError.so"},   // Windows adds ".dll"
        {"libm.so.6", "libm.so.6"},       // another extension: as it is
        {"Tools.v2.dll", "libTools.v2.so"},
    };
    for (const TCase& c : cases) EXPECT_EQ(os::LibraryFileName(c.name), c.file) << c.name;
}

TEST_F(DynLibTest, TheFolderOfThePlatformLibraryIsSearched) {
    EXPECT_EQ(os::PlatformLibraryFolder(), std::filesystem::canonical(MORVEX_BIN_DIR).string());
    EXPECT_EQ(ProbeOriginOf("MorvexOsProbe.dll"), "beside");
}

TEST_F(DynLibTest, TheLibraryPathComesFirstInItsOrder) {
    std::string own = std::string(MORVEX_BIN_DIR) + "/os-probe";
    // The first entry holds no probe and the second is blank; both are passed over. Both remaining
    // folders have one, so the answer depends on their order.
    SetEnv("MORVEX_LIBRARY_PATH", Scratch("empty") + "::" + own + ":" + MORVEX_BIN_DIR);
    EXPECT_EQ(os::FindLibrary("MorvexOsProbe.dll"), own + "/libMorvexOsProbe.so");
    EXPECT_EQ(ProbeOriginOf("MorvexOsProbe.dll"), "search-path");
}

TEST_F(DynLibTest, ANameWithAFolderIsOpenedThereOnly) {
    // Drive C now stands for the binaries' folder, so C:\os-probe leads to the os-probe build.
    SetEnv("MORVEX_DRIVE_C", std::string(MORVEX_BIN_DIR));
    EXPECT_EQ(ProbeOriginOf(R"(C:\os-probe\MorvexOsProbe.dll)"), "search-path");
    EXPECT_EQ(ProbeOriginOf(std::string(MORVEX_BIN_DIR) + "/os-probe/libMorvexOsProbe.so"), "search-path");
    // The bare name would be found in the binaries' folder, but a name with a folder must not fall
    // back to it.
    EXPECT_EQ(os::LoadLibrary(R"(C:\nowhere\MorvexOsProbe.dll)"), 0u);
}

TEST_F(DynLibTest, TheSystemSearchComesLast) {
    os::HMODULE libm = os::LoadLibrary("libm.so.6");
    ASSERT_NE(libm, 0u) << os::LastLibraryError();
    EXPECT_NE(os::GetProcAddress(libm, "cos"), nullptr);
    EXPECT_TRUE(os::FreeLibrary(libm));
}

TEST_F(DynLibTest, FailuresGiveZeroAndNull) {
    EXPECT_EQ(os::LoadLibrary("NoSuchLibrary.dll"), 0u);
    // The error names the native file that was looked for, not the Windows name passed in.
    EXPECT_NE(os::LastLibraryError().find("libNoSuchLibrary.so"), std::string::npos) << os::LastLibraryError();
    EXPECT_EQ(os::LoadLibrary(""), 0u);
    EXPECT_EQ(os::GetProcAddress(0, "GetParams"), nullptr);
    EXPECT_FALSE(os::FreeLibrary(0));

    os::HMODULE params = os::LoadLibrary("MSdParams.dll");
    ASSERT_NE(params, 0u) << os::LastLibraryError();
    EXPECT_NE(os::GetProcAddress(params, "GetParams"), nullptr);
    EXPECT_NE(os::GetProcAddress(params, "SetParams"), nullptr);
    // A name the loaded library does not export gives null, just as the zero handle does above.
    EXPECT_EQ(os::GetProcAddress(params, "PGnMostrarError"), nullptr);
    EXPECT_TRUE(os::FreeLibrary(params));
}

TEST_F(DynLibTest, LoadingAgainGivesTheSameHandle) {
    os::HMODULE first = os::LoadLibrary("MSdParams.dll");
    os::HMODULE second = os::LoadLibrary("MSdParams.dll");
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, second);
    // Every load needs its own free. The first one leaves the library loaded for the other holder,
    // so the second succeeds as well.
    EXPECT_TRUE(os::FreeLibrary(second));
    EXPECT_TRUE(os::FreeLibrary(first));
}

} // namespace
