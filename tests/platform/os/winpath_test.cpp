// Windows paths mapped to native ones and back, and the folder helpers that
// work on Windows paths.
#include <gtest/gtest.h>

#include <filesystem>

#include "os_fixture.h"
#include "platform/os/files.h"
#include "platform/os/winpath.h"
#include "platform/rtl/exceptions.h"

namespace {

class WinPathTest : public TOsTest {
protected:
    WinPathTest() {
        SetEnv("MORVEX_DRIVE_C", "/drives/c");
        SetEnv("MORVEX_DRIVE_D", "/drives/d/");  // a trailing slash is allowed
        SetEnv("MORVEX_UNC_ROOT", "/network");
        SetEnv("XDG_DATA_HOME", "/xdg-data");
    }
};

struct TPathCase {
    const char* windows;
    const char* native;
};

TEST_F(WinPathTest, WindowsPathsMapToTheConfiguredFolders) {
    const TPathCase cases[] = {
        // drives, letter case of the drive letter ignored and of the rest kept
        {R"(c:\Morvex\Version\help.ini)", "/drives/c/Morvex/Version/help.ini"},
        {R"(C:\Morvex\Version\)", "/drives/c/Morvex/Version/"},
        {R"(C:\)", "/drives/c/"},
        {"C:", "/drives/c"},
        {"C:Morvex", "/drives/c/Morvex"},
        {R"(D:\Data\Reporte.XLS)", "/drives/d/Data/Reporte.XLS"},
        {R"(E:\x)", "/xdg-data/morvex/drive_e/x"},
        {R"(z:\home\ana)", "/home/ana"},
        {R"(Z:\)", "/"},
        // separators: both kinds, doubled ones counted once
        {"C:/Morvex/Version", "/drives/c/Morvex/Version"},
        {R"(C:\Morvex\\Version\\\help.ini)", "/drives/c/Morvex/Version/help.ini"},
        // "." and ".." never climb above the root
        {R"(C:\a\.\b\..\c)", "/drives/c/a/c"},
        {R"(C:\..\..\etc\passwd)", "/drives/c/etc/passwd"},
        // rooted without a drive: drive C
        {R"(\Morvex\x.txt)", "/drives/c/Morvex/x.txt"},
        // network paths, kept apart; ".." stops at the share
        {R"(\\server\share\Tolvane\f.xls)", "/network/server/share/Tolvane/f.xls"},
        {R"(\\server\share\)", "/network/server/share/"},
        {R"(\\server\share\..\..\other)", "/network/server/share/other"},
        {R"(\\server)", "/network/server"},
        {R"(\\..\..\x)", "/network/x"},
        // relative paths: only the separators change
        {R"(reports\out.txt)", "reports/out.txt"},
        {R"(.\a\..\b\)", "./a/../b/"},
        {"file.ini", "file.ini"},
        // already native
        {"/tmp/x/y.txt", "/tmp/x/y.txt"},
        {"", ""},
    };
    for (const TPathCase& c : cases) EXPECT_EQ(os::NativePath(c.windows), c.native) << c.windows;
}

TEST_F(WinPathTest, NativeFoldersReadBackInWindowsForm) {
    const TPathCase cases[] = {
        {R"(C:\Morvex\Version\help.ini)", "/drives/c/Morvex/Version/help.ini"},
        {R"(C:\Morvex\)", "/drives/c/Morvex/"},
        {R"(C:\)", "/drives/c"},
        {R"(C:\)", "/drives/c/"},
        {R"(D:\Data)", "/drives/d//Data"},
        {R"(E:\x)", "/xdg-data/morvex/drive_e/x"},
        // a folder that only shares a prefix of the name is not below
        {R"(Z:\drives\cc\x)", "/drives/cc/x"},
        {R"(\\server\share\f.xls)", "/network/server/share/f.xls"},
        {R"(Z:\network)", "/network"},
        {R"(Z:\home\ana\Documents)", "/home/ana/Documents"},
        {R"(Z:\)", "/"},
        {R"(reports\out.txt)", "reports/out.txt"},
    };
    for (const TPathCase& c : cases) EXPECT_EQ(os::WindowsPath(c.native), c.windows) << c.native;
}

TEST_F(WinPathTest, MappingBackAndForthGivesTheNativePathAgain) {
    for (const char* native : {"/drives/c/Morvex/x.ini", "/network/srv/share/a", "/home/ana/Documents", "/"})
        EXPECT_EQ(os::NativePath(os::WindowsPath(native)), native);
}

TEST_F(WinPathTest, WithoutADriveForTheWholeFileSystemANativePathStaysNative) {
    SetEnv("MORVEX_DRIVE_Z", "/drives/z");
    EXPECT_EQ(os::WindowsPath("/home/ana/Documents"), "/home/ana/Documents");
    EXPECT_EQ(os::WindowsPath("/drives/z/a"), R"(Z:\a)");
    EXPECT_EQ(os::NativePath(os::WindowsPath("/home/ana/Documents")), "/home/ana/Documents");
}

TEST_F(WinPathTest, DriveFoldersFollowTheSettings) {
    EXPECT_EQ(os::DriveFolder('c'), "/drives/c");
    EXPECT_EQ(os::DriveFolder('D'), "/drives/d");
    UnsetEnv("MORVEX_DRIVE_C");
    EXPECT_EQ(os::DriveFolder('C'), "/xdg-data/morvex/drive_c");
    EXPECT_EQ(os::UncRoot(), "/network");
    UnsetEnv("MORVEX_UNC_ROOT");
    EXPECT_EQ(os::UncRoot(), "/xdg-data/morvex/unc");
    EXPECT_THROW(os::DriveFolder('1'), rtl::EConvertError);
}

class FolderHelpersTest : public TOsTest {
protected:
    FolderHelpersTest() { SetEnv("MORVEX_DRIVE_C", Scratch("c")); }
};

TEST_F(FolderHelpersTest, ForceDirectoriesCreatesEveryMissingFolder) {
    EXPECT_FALSE(os::DirectoryExists(R"(C:\Morvex\Version)"));
    EXPECT_TRUE(os::ForceDirectories(R"(C:\Morvex\Version\)"));
    EXPECT_TRUE(std::filesystem::is_directory(Scratch("c/Morvex/Version")));
    EXPECT_TRUE(os::DirectoryExists(R"(c:\Morvex\Version)"));
    EXPECT_TRUE(os::ForceDirectories(R"(C:\Morvex\Version)"));  // already there
    EXPECT_FALSE(os::FileExists(R"(C:\Morvex\Version)"));
}

TEST_F(FolderHelpersTest, ForceDirectoriesFailsWhereAFileIsInTheWay) {
    WriteFile(Scratch("c/Morvex"), "a file, not a folder");
    EXPECT_TRUE(os::FileExists(R"(C:\Morvex)"));
    EXPECT_FALSE(os::ForceDirectories(R"(C:\Morvex\Version)"));
    EXPECT_THROW(os::ForceDirectories(""), rtl::EInOutError);
}

TEST_F(FolderHelpersTest, DirectoryExistsCanIgnoreLinks) {
    std::filesystem::create_directories(Scratch("c/real"));
    std::filesystem::create_directory_symlink(Scratch("c/real"), Scratch("c/link"));
    EXPECT_TRUE(os::DirectoryExists(R"(C:\link)"));
    EXPECT_FALSE(os::DirectoryExists(R"(C:\link)", false));
    EXPECT_FALSE(os::DirectoryExists(""));
}

} // namespace
