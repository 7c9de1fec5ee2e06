// Whole-file replacement: modes, and nothing left behind on failure.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "os_fixture.h"
#include "platform/os/atomic_file.h"
#include "platform/rtl/exceptions.h"

namespace {

class AtomicFileTest : public TOsTest {};

// An explicit mode wins over the mode of the file being replaced, which in turn wins over the
// default for new files. The umask is fixed so that 0666 gives 0644 on any machine.
TEST_F(AtomicFileTest, ModesOfNewAndReplacedFiles) {
    mode_t old = ::umask(022);
    os::WriteFileAtomically(Scratch("new.txt"), "one");
    EXPECT_EQ(ModeOf(Scratch("new.txt")), 0644u);  // 0666 less the umask
    ::chmod(Scratch("new.txt").c_str(), 0640);
    os::WriteFileAtomically(Scratch("new.txt"), "two");
    EXPECT_EQ(ModeOf(Scratch("new.txt")), 0640u);  // kept
    os::WriteFileAtomically(Scratch("new.txt"), "three", 0600);
    EXPECT_EQ(ModeOf(Scratch("new.txt")), 0600u);  // given
    ::umask(old);
    std::string content;
    ASSERT_TRUE(os::ReadWholeFile(Scratch("new.txt"), content));
    EXPECT_EQ(content, "three");
    // A missing file is an ordinary answer, false, and not an exception.
    EXPECT_FALSE(os::ReadWholeFile(Scratch("missing.txt"), content));
}

TEST_F(AtomicFileTest, AFailedReplacementLeavesNothingBehind) {
    std::filesystem::create_directories(Scratch("target/inside"));  // a folder in the file's place
    try {
        os::WriteFileAtomically(Scratch("target"), "text");
        FAIL() << "no exception";
    } catch (const rtl::EInOutError& e) {
        EXPECT_NE(e.Message().find(Scratch("target")), std::string::npos) << e.Message();
    }
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"home", "target"}));
    EXPECT_THROW(os::WriteFileAtomically(Scratch("no/such/folder/f.txt"), "text"), rtl::EInOutError);
    std::string content;
    EXPECT_THROW(os::ReadWholeFile(Scratch("target"), content), rtl::EInOutError);
}

} // namespace
