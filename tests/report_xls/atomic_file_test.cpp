// The temporary-then-rename file under the spreadsheet writer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/report/xls/atomic_file.h"
#include "platform/report/xls/xls_error.h"
#include "report_xls/scratch_folder.h"

using namespace report::xls;

namespace {

std::string ReadAll(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so a missing target fails the content
    // comparisons.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    // The span only borrows the text. A temporary string made in the call lives until the end of
    // that statement, long enough for Write but not for a span kept in a variable.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(AtomicFile, AbandonedWriteLeavesThePreviousFileAndNoTemporary) {
    // As when an exception ends a save half-way.
    TScratchFolder folder;
    const std::string target = folder.File("RptNmDORVA.xls");
    std::ofstream(target) << "previous";
    {
        // The inner block ends the object's life without Commit, so its destructor has to remove
        // the temporary before the folder is checked.
        TAtomicFile file(target);
        file.Write(Bytes("half of the new"));
        EXPECT_EQ(folder.Entries().size(), 2u);  // the target and the hidden temporary
        EXPECT_EQ(ReadAll(target), "previous");
    }
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"RptNmDORVA.xls"}));
    EXPECT_EQ(ReadAll(target), "previous");
}

TEST(AtomicFile, CommitReplacesTheTargetWhole) {
    TScratchFolder folder;
    const std::string target = folder.File("RptNmDORVA.xls");
    std::ofstream(target) << "previous";
    {
        TAtomicFile file(target);
        file.Write(Bytes("new "));
        file.Write(Bytes("content"));
        file.Commit();
        // Commit ends the writing: a later Write throws, and the target keeps the committed
        // content.
        EXPECT_THROW(file.Write(Bytes("late")), XlsWriteError);
    }
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"RptNmDORVA.xls"}));
    EXPECT_EQ(ReadAll(target), "new content");
}

TEST(AtomicFile, RefusesPathsThatNameNoFile) {
    TScratchFolder folder;
    // The constructor itself must refuse an empty path, a trailing slash, an existing folder and a
    // missing parent folder, before anything is written.
    for (const std::string& path : {std::string(), folder.Path() + "/", folder.Path(), folder.File("missing/x.xls")})
        EXPECT_THROW(TAtomicFile{path}, XlsWriteError) << path;
    EXPECT_TRUE(folder.Entries().empty());
}

} // namespace
