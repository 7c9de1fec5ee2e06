/*
 * Checks two path helpers of UGnGeneral: one rewrites a path purely as text and is run through a
 * table, the other creates the user's folder tree, which is inspected on disk inside a scratch
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/os/winpath.h"
#include "scratch_folder.h"
#include "shell/UGnGeneral.h"

TEST(NormalizarRuta, TidiesTheFolderPartOnly) {
    struct Case { const char* in; const char* out; };
    // Pairs of backslashes are halved in a single pass: two become one, but three or four still
    // leave two. The double backslash that opens a server path is kept.
    const Case cases[] = {
        {"", "\\"},
        {"archivo.xls", "\\archivo.xls"},
        {"  c:\\Docs\\   a.txt", "c:\\Docs\\   a.txt"},
        {"\t c:\\Docs\\ \\  b.txt", "c:\\Docs\\ \\  b.txt"},
        {"c:\\Docs\\\\Tolvane\\\\x.xls", "c:\\Docs\\Tolvane\\x.xls"},
        {"c:\\a\\\\\\b\\", "c:\\a\\\\b\\"},
        {"c:\\a\\\\\\\\b\\", "c:\\a\\\\b\\"},
        {"\\\\servidor\\docs\\\\Tolvane\\", "\\\\servidor\\docs\\Tolvane\\"},
        {"c:\\dir\\ file name .txt", "c:\\dir\\ file name .txt"},
        {"c:", "c:\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(UGnGeneral::NormalizarRuta(c.in), c.out) << c.in;
}

TEST(RutaUsuario, TheFoldersItMakesAreTheUsersAlone) {
    TScratchFolder folder;
    const std::string docs = folder.File("docs");
    ::setenv("MORVEX_DOCUMENTS", docs.c_str(), 1);
    // Under this mask, folders made with the default mode would end up 0755, so finding 0700 shows
    // the mode was restricted on purpose.
    const mode_t old = ::umask(022);
    const std::string ruta = UGnGeneral::RutaUsuario("\\MNmDorva\\", true);
    ::umask(old);
    ::unsetenv("MORVEX_DOCUMENTS");
    EXPECT_EQ(os::NativePath(ruta), docs + "/Tolvane/Morvex/MNmDorva/");
    for (const char* made : {"docs", "docs/Tolvane", "docs/Tolvane/Morvex", "docs/Tolvane/Morvex/MNmDorva"}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.File(made).c_str(), &st), 0) << made;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << made;
    }
}
