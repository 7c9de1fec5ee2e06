// Folders the platform creates are their owner's alone, whatever the umask;
// folders that are already there keep their mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "os_fixture.h"
#include "platform/os/files.h"
#include "platform/os/shell_folders.h"

namespace {

// The umask is cleared for each test so that it cannot hide a mode that is too open: a folder made
// with 0777 would really get 0777. The destructor restores it for the rest of the process.
class FolderModesTest : public TOsTest {
protected:
    FolderModesTest() : saved_(::umask(0)) { SetEnv("MORVEX_DRIVE_C", Scratch("c")); }
    ~FolderModesTest() override { ::umask(saved_); }

    static unsigned Mode(const std::string& path) {
        struct stat st{};
        // A missing path gives 0, which matches none of the expected modes, so a folder that was
        // not made fails the comparison.
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    mode_t saved_;
};

TEST_F(FolderModesTest, NewFoldersAre0700UnderAnOpenUmaskAndOldOnesKeepTheirMode) {
    struct TCase {
        const char* What;
        std::function<void()> Create;
        std::string Existing, Made;  // a parent that is there before, and the folders made below it
    } cases[] = {
        {"CreateNativeFolders", [&] { os::CreateNativeFolders(Scratch("n/a/b"), 0700); }, "n", "n/a/b"},
        {"ForceDirectories", [&] { EXPECT_TRUE(os::ForceDirectories(R"(C:\Morvex\Version)")); }, "c", "c/Morvex/Version"},
        {"the documents folder",
         [&] { EXPECT_FALSE(os::SpecialFolderPath(os::CSIDL_PERSONAL, true).empty()); }, "d", "d/docs/mine"},
    };
    // Set before the loop, since the Create functions run there and not where the table is built.
    SetEnv("MORVEX_DOCUMENTS", Scratch("d/docs/mine"));
    for (const TCase& c : cases) {
        // With the umask at 0 this parent would be 0777; the chmod gives it a mode distinct from
        // 0700, so any change to it is seen.
        std::filesystem::create_directories(Scratch(c.Existing));
        ::chmod(Scratch(c.Existing).c_str(), 0755);
        c.Create();
        EXPECT_EQ(Mode(Scratch(c.Existing)), 0755u) << c.What;
        // Climbs from the deepest folder to the existing parent, which is left out: for n/a/b it
        // checks n/a/b and n/a.
        for (std::filesystem::path p = c.Made; p != c.Existing; p = p.parent_path())
            EXPECT_EQ(Mode(Scratch(p.string())), 0700u) << c.What << ": " << p;
    }
}

TEST_F(FolderModesTest, AFolderThatCannotBeMadeIsNamedWithTheReason) {
    WriteFile(Scratch("file"), "x");
    std::string failedAt;
    // The place reported is the first folder that could not be made, file/sub, and not the full
    // path asked for.
    EXPECT_EQ(os::TryCreateNativeFolders(Scratch("file/sub/deeper"), 0700, &failedAt), "Not a directory");
    EXPECT_EQ(failedAt, Scratch("file/sub"));
    EXPECT_EQ(os::TryCreateNativeFolders(Scratch("file"), 0700, &failedAt), "it is not a folder");
    EXPECT_EQ(failedAt, Scratch("file"));
    // Success is an empty reason. A trailing slash is accepted and the failure output may be left
    // out.
    EXPECT_EQ(os::TryCreateNativeFolders(Scratch("ok/"), 0700), "");
}

} // namespace
