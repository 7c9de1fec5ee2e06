// Whole-file replacement: modes, streamed writes, and nothing left behind on
// failure.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "ended_process.h"
#include "os_fixture.h"
#include "platform/os/atomic_file.h"
#include "platform/rtl/exceptions.h"

namespace {

// Runs on the fixture's scratch folder. Most tests end by comparing its full listing, so that a
// forgotten temporary shows up even when the target itself is right.
class AtomicFileTest : public TOsTest {
protected:
    // The names in the scratch folder, sorted ("home" is the fixture's).
    std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
            entries.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order. Sorted by bytes, a hidden name comes before
        // capitals, and those before "home".
        std::sort(entries.begin(), entries.end());
        return entries;
    }
};

TEST_F(AtomicFileTest, ModesOfNewAndReplacedFiles) {
    // The umask is set so that the first mode is predictable: 0666 without 022 is 0644. It belongs
    // to the whole process, so it is put back below.
    mode_t old = ::umask(022);
    os::WriteFileAtomically(Scratch("new.txt"), "one");
    EXPECT_EQ(ModeOf(Scratch("new.txt")), 0644u);  // 0666 less the umask
    ::chmod(Scratch("new.txt").c_str(), 0640);
    os::WriteFileAtomically(Scratch("new.txt"), "two");
    EXPECT_EQ(ModeOf(Scratch("new.txt")), 0640u);  // kept
    // An explicit mode wins over the 0640 the file has by now.
    os::WriteFileAtomically(Scratch("new.txt"), "three", 0600);
    EXPECT_EQ(ModeOf(Scratch("new.txt")), 0600u);  // given
    ::umask(old);
    std::string content;
    ASSERT_TRUE(os::ReadWholeFile(Scratch("new.txt"), content));
    EXPECT_EQ(content, "three");
    // A missing file is a plain false, while a folder in its place raises EInOutError, as the next
    // test shows.
    EXPECT_FALSE(os::ReadWholeFile(Scratch("missing.txt"), content));
}

TEST_F(AtomicFileTest, AFailedReplacementLeavesNothingBehind) {
    // The folder is not empty, so a rename over it cannot succeed and the failure comes after the
    // new text has been prepared.
    std::filesystem::create_directories(Scratch("target/inside"));  // a folder in the file's place
    try {
        os::WriteFileAtomically(Scratch("target"), "text");
        FAIL() << "no exception";
    } catch (const rtl::EInOutError& e) {
        EXPECT_NE(e.Message().find(Scratch("target")), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"home", "target"}));
    // Missing parent folders are not created.
    EXPECT_THROW(os::WriteFileAtomically(Scratch("no/such/folder/f.txt"), "text"), rtl::EInOutError);
    std::string content;
    EXPECT_THROW(os::ReadWholeFile(Scratch("target"), content), rtl::EInOutError);
}

TEST_F(AtomicFileTest, AbandonedWriteLeavesThePreviousFileAndNoTemporary) {
    // As when an exception ends a save half-way.
    const std::string target = Scratch("RptNmDORVA.xls");
    WriteFile(target, "previous");
    {
        // The block ends without Commit, so the destructor must drop the temporary and leave the
        // target alone.
        os::TAtomicFile file(target);
        EXPECT_TRUE(file.Write("half of the new"));
        EXPECT_EQ(Entries().size(), 3u);  // home, the target and the hidden temporary
        EXPECT_EQ(ReadFile(target), "previous");
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"RptNmDORVA.xls", "home"}));
    EXPECT_EQ(ReadFile(target), "previous");
}

TEST_F(AtomicFileTest, OnlyTheTemporariesOfEndedWritersOfTheTargetAreRemoved) {
    const std::string target = Scratch("RptNmDORVA.xls");
    // The process number of the ended writer is part of its temporary's name, and that is how a
    // leftover is told from a file still being written. _exit skips the destructor, so the
    // temporary stays.
    const std::string ended = std::to_string(RunInProcessThatEnds([&] {
        os::TAtomicFile file(target);  // killed half-way: nothing removes its temporary
        file.Write("half");
        ::_exit(0);
    }));
    std::vector<std::string> left = Entries();
    ASSERT_EQ(left.size(), 2u);  // home and the killed writer's temporary
    // The leading dot sorts it before "home".
    const std::string killed = left[0];
    EXPECT_EQ(killed.rfind(".RptNmDORVA.xls.tmp-" + ended + "-", 0), 0u) << killed;

    os::TAtomicFile running(target);  // this process's own, being written
    // Each name differs from a leftover in one respect, and all must survive. The last carries the
    // number of the parent process, which is still alive.
    const std::vector<std::string> kept = {
        ".RptNmDORVA.xls.tmp-" + ended + "-0",           // not a writer's name
        ".RptNmDORVA.xls.tmp-" + ended + "-0-0-x",
        ".RptNmDORVA.xls.tmp-x" + ended + "-0-0",
        "RptNmDORVA.xls.tmp-" + ended + "-0-0",          // not hidden
        ".RptNmRTiCo.xls.tmp-" + ended + "-0-0",         // another target
        ".RptNmDORVA.xls.tmp-" + std::to_string(::getppid()) + "-0-0",  // a running writer
    };
    for (const std::string& name : kept) WriteFile(Scratch(name), "x");
    // The expected listing is everything present now, the temporary of `running` included, less
    // the killed writer's.
    left = Entries();
    os::RemoveStaleTemporariesOf(target);
    left.erase(std::find(left.begin(), left.end(), killed));
    EXPECT_EQ(Entries(), left);
    // Committing still works, so the removal did not take the temporary from under this open
    // writer.
    running.Write("whole");
    running.Commit();
    EXPECT_EQ(ReadFile(target), "whole");
}

TEST_F(AtomicFileTest, CommitReplacesTheTargetWhole) {
    const std::string target = Scratch("RptNmDORVA.xls");
    WriteFile(target, "previous");
    // A size above the gathered amount makes the file reach the disk in several writes, and the
    // final comparison shows that their order is kept.
    const std::string large(200000, 'x');  // more than is gathered before a write
    {
        os::TAtomicFile file(target);
        EXPECT_TRUE(file.Write("new "));
        EXPECT_TRUE(file.Write(large));
        EXPECT_TRUE(file.Write(std::string_view("content")));
        file.Commit();
        // After Commit a write is refused with false and must not alter the committed file.
        EXPECT_FALSE(file.Write("late"));
        EXPECT_EQ(file.Path(), target);
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"RptNmDORVA.xls", "home"}));
    EXPECT_EQ(ReadFile(target), "new " + large + "content");
}

TEST_F(AtomicFileTest, RefusesPathsThatNameNoFile) {
    // In turn: no name, a trailing slash, an existing folder, and a file in a folder that does not
    // exist. The constructor itself raises, before any byte is written.
    for (const std::string& path : {std::string(), Scratch() + "/", Scratch(), Scratch("missing/x.xls")}) {
        try {
            os::TAtomicFile file(path);
            ADD_FAILURE() << path << ": no exception";
        } catch (const os::EFileWriteError& e) {
            // The error carries the path exactly as it was given, even when empty.
            EXPECT_EQ(e.Path(), path);
            EXPECT_NE(e.Message().find("Cannot write " + path + ": " + e.Reason()), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"home"}));
}

TEST_F(AtomicFileTest, AWriteTheDiskRefusesIsRaisedByCloseAndCommit) {
    // A file size limit makes the disk refuse the bytes beyond it.
    const std::string target = Scratch("nomina.pdf");
    WriteFile(target, "previous");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit also sends SIGXFSZ, which ends the process by default. Ignored, the
    // write fails with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowering just the soft limit lets the process raise it again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        os::TAtomicFile file(target);
        // 200000 bytes exceed both the gathered amount and the limit of 1000, so the failure shows
        // at this call. It is remembered: the short write that follows is refused too.
        EXPECT_FALSE(file.Write(std::string(200000, 'x')));  // reports, never throws
        EXPECT_FALSE(file.Write("more"));
        // Close raises on the first pass and Commit on the second, with the same reason. A failed
        // Close must therefore not clear the error, or Commit could replace the target with a cut
        // file.
        for (int call = 0; call < 2; ++call) {
            try {
                call == 0 ? file.Close() : file.Commit();
                ADD_FAILURE() << "no exception";
            } catch (const os::EFileWriteError& e) {
                EXPECT_EQ(e.Path(), target);
                EXPECT_EQ(e.Reason(), std::strerror(EFBIG));
            }
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler belong to the whole process, so later tests would inherit them.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"home", "nomina.pdf"}));
    EXPECT_EQ(ReadFile(target), "previous");
}

} // namespace
