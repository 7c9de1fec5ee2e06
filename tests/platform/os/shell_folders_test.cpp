// The documents folder as the shell reports it.
#include <gtest/gtest.h>

#include <filesystem>

#include "os_fixture.h"
#include "platform/os/shell_folders.h"
#include "platform/os/winpath.h"
#include "platform/rtl/strings.h"

namespace {

class ShellFoldersTest : public TOsTest {
protected:
    ShellFoldersTest() { SetEnv("MORVEX_DRIVE_C", Scratch("c")); }
};

TEST_F(ShellFoldersTest, TheDocumentsFolderComesFromTheOverrideTheUserDirsOrTheHome) {
    // No user-dirs.dirs: ~/Documents.
    EXPECT_EQ(os::DocumentsFolder(), Scratch("home/Documents"));
    // user-dirs.dirs, "$HOME" expanded.
    WriteFile(Scratch("config/user-dirs.dirs"),
              "# written by xdg-user-dirs-update\n"
              "XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n");
    EXPECT_EQ(os::DocumentsFolder(), Scratch("home/Documentos"));
    WriteFile(Scratch("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"" + Scratch("papeles") + "\"\n");
    EXPECT_EQ(os::DocumentsFolder(), Scratch("papeles"));
    WriteFile(Scratch("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"relative/is/ignored\"\n");
    EXPECT_EQ(os::DocumentsFolder(), Scratch("home/Documents"));
    // The override wins, native or in Windows form.
    SetEnv("MORVEX_DOCUMENTS", Scratch("docs"));
    EXPECT_EQ(os::DocumentsFolder(), Scratch("docs"));
    SetEnv("MORVEX_DOCUMENTS", R"(C:\Users\ana\Documents)");
    EXPECT_EQ(os::DocumentsFolder(), Scratch("c/Users/ana/Documents"));
}

TEST_F(ShellFoldersTest, TheShellGivesTheWindowsFormWithoutTrailingBackslash) {
    SetEnv("MORVEX_DOCUMENTS", Scratch("c/Users/ana/Documents/"));
    char16_t buffer[os::MAX_PATH] = {};
    ASSERT_TRUE(os::SHGetSpecialFolderPathW(0, buffer, os::CSIDL_PERSONAL, false));
    EXPECT_EQ(rtl::Utf16ToUtf8(buffer), R"(C:\Users\ana\Documents)");
    EXPECT_FALSE(std::filesystem::exists(Scratch("c/Users/ana/Documents")));  // not asked to create

    // Outside every drive folder the whole file system is drive Z.
    SetEnv("MORVEX_DOCUMENTS", "/srv/papeles");
    EXPECT_EQ(os::SpecialFolderPath(os::CSIDL_PERSONAL, false), R"(Z:\srv\papeles)");
    // A documents folder on a network share keeps its leading pair.
    SetEnv("MORVEX_UNC_ROOT", Scratch("unc"));
    SetEnv("MORVEX_DOCUMENTS", R"(\\server\users\ana)");
    EXPECT_EQ(os::SpecialFolderPath(os::CSIDL_PERSONAL, false), R"(\\server\users\ana)");
}

TEST_F(ShellFoldersTest, CreateMakesTheFolder) {
    SetEnv("MORVEX_DOCUMENTS", Scratch("c/Users/ana/Documents"));
    EXPECT_EQ(os::SpecialFolderPath(os::CSIDL_PERSONAL, true), R"(C:\Users\ana\Documents)");
    EXPECT_TRUE(std::filesystem::is_directory(Scratch("c/Users/ana/Documents")));
    EXPECT_EQ(os::NativePath(os::SpecialFolderPath(os::CSIDL_PERSONAL, false)), Scratch("c/Users/ana/Documents"));
}

TEST_F(ShellFoldersTest, TheCallFailsAndLeavesTheBufferAlone) {
    char16_t buffer[os::MAX_PATH] = {u'x', 0};
    EXPECT_FALSE(os::SHGetSpecialFolderPathW(0, buffer, 0x001a, false));  // a folder id unknown here
    EXPECT_EQ(rtl::Utf16ToUtf8(buffer), "x");
    EXPECT_EQ(os::SpecialFolderPath(0x001a, false), "");

    // A folder that cannot be created: a file is in the way.
    WriteFile(Scratch("c/Users"), "not a folder");
    SetEnv("MORVEX_DOCUMENTS", Scratch("c/Users/ana"));
    EXPECT_FALSE(os::SHGetSpecialFolderPathW(0, buffer, os::CSIDL_PERSONAL, true));
    // A path that does not fit in MAX_PATH characters.
    SetEnv("MORVEX_DOCUMENTS", "/" + std::string(300, 'd'));
    EXPECT_FALSE(os::SHGetSpecialFolderPathW(0, buffer, os::CSIDL_PERSONAL, false));
    EXPECT_EQ(rtl::Utf16ToUtf8(buffer), "x");
}

} // namespace
