/*
 * Pins down string and folder helpers that need no logged-in form, so these tests stand outside
 * the module fixture. Most are tables of input and exact expected text, compared character for
 * character, blanks included. The folder test touches the disk instead and therefore changes the
 * process's umask and environment, which it puts back before checking the result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/DMNmRTiCo.h"
#include "engine/UMNmRTiCo.h"
#include "platform/os/winpath.h"
#include "scratch_folder.h"
#include "shell/UGnGeneral.h"

// The text after the last backslash is the file name and stays untouched, inner blanks included.
// The part before it loses leading white space and has doubled backslashes folded, except the pair
// that opens a network path. A bare name gains a backslash in front, while "c:" gains one behind.
TEST(NormalizarRuta, TidiesTheFolderPartOnly) {
    struct Case { const char* in; const char* out; };
    // Folding is one pass over pairs, not repeated until none is left: a run of three backslashes
    // becomes two, and a run of four also becomes two.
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
    // Under this umask an ordinary folder creation would end as 0755, so the 0700 expected below
    // shows that the mode does not come from the default. The umask belongs to the whole process
    // and must be restored.
    const mode_t old = ::umask(022);
    const std::string ruta = UGnGeneral::RutaUsuario("\\MNmDorva\\", true);
    ::umask(old);
    ::unsetenv("MORVEX_DOCUMENTS");
    // The result is a Windows path, so it is mapped back to a native one before comparing; the
    // fixed Tolvane/Morvex levels go between the documents folder and the name given.
    EXPECT_EQ(os::NativePath(ruta), docs + "/Tolvane/Morvex/MNmDorva/");
    for (const char* made : {"docs", "docs/Tolvane", "docs/Tolvane/Morvex", "docs/Tolvane/Morvex/MNmDorva"}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.File(made).c_str(), &st), 0) << made;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << made;
    }
}

// Letters count from 1 without a zero digit: 53 is 2 * 26 + 1, hence BA, and 702 is 26 * 26 + 26,
// hence ZZ. Numbers below 1 give A and numbers above 702 stay at ZZ.
TEST(GetColumnCharacters, BijectiveColumnLetters) {
    struct Case { int n; const char* letters; };
    const Case cases[] = {{0, "A"}, {-5, "A"}, {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
                          {701, "ZY"}, {702, "ZZ"}, {703, "ZZ"}, {100000, "ZZ"}};
    for (const auto& c : cases) EXPECT_EQ(UMNmRTiCo::TFrmNmRTiCo::GetColumnCharacters(c.n), c.letters) << c.n;
}

// The first flag selects the quantity and the second the value. A measure not selected becomes a
// constant 0.00 under the same alias, so both columns exist in the same order in these three
// cases.
TEST(GroupedStatements, MeasureLineKeepsQuantityFirst) {
    EXPECT_EQ(DMNmRTiCo::LineaMedidas(false, true), ", 0.00 AS TOT_CANT, SUM(A.VAL_ACUM) AS TOT_VALO");
    EXPECT_EQ(DMNmRTiCo::LineaMedidas(true, false), ", SUM(A.CAN_ACUM) AS TOT_CANT, 0.00 AS TOT_VALO");
    EXPECT_EQ(DMNmRTiCo::LineaMedidas(true, true), ", SUM(A.CAN_ACUM) AS TOT_CANT, SUM(A.VAL_ACUM) AS TOT_VALO");
}

// The clause runs from WHERE up to GROUP, or up to ORDER when there is no GROUP, which is why an
// ORDER BY standing before GROUP BY survives in the third case. The date range, company and join
// conditions are then appended.
TEST(GroupedStatements, SourceClauseCases) {
    const std::string tail = " and a.fec_acum >= :FEC_INIC and a.fec_acum <= :FEC_FINA and a.cod_empr = 7"
                             " and a.cod_empr = c.cod_empr  and c.cod_gruc = b.cod_gruc";
    struct Case { const char* statement; std::string clause; };
    const Case cases[] = {
        {"SELECT X FROM T A WHERE A.X = 1", "WHERE A.X = 1" + tail},
        {"SELECT X FROM T A WHERE A.X = 1 ORDER BY A.X", "WHERE A.X = 1 " + tail},
        {"SELECT X FROM T A WHERE A.X = 1 ORDER BY A.X GROUP BY A.X", "WHERE A.X = 1 ORDER BY A.X " + tail},
        {"SELECT X FROM T A WHERE A.X = 1\nGROUP BY A.X", "WHERE A.X = 1\n" + tail},
        {"SELECT X FROM T A where A.X = 1",
         "WHERE a.fec_acum >= :FEC_INIC and a.fec_acum <= :FEC_FINA and a.cod_empr = 7 and a.cod_empr = c.cod_empr "
         " and c.cod_gruc = b.cod_gruc"},
        // GROUP and ORDER inside quoted values do not cut.
        {"SELECT X FROM T A WHERE A.N <> 'GROUP'", "WHERE A.N <> 'GROUP'" + tail},
        {"SELECT X FROM T A WHERE A.N = 'ORDER' ORDER BY A.X", "WHERE A.N = 'ORDER' " + tail},
        {"SELECT X FROM T A WHERE A.N = 'it''s GROUP' GROUP BY A.X", "WHERE A.N = 'it''s GROUP' " + tail},
        {"SELECT X FROM T A WHERE A.N IN ('ORDER', 'GROUP BY') AND A.M = '' GROUP BY A.X ORDER BY A.X",
         "WHERE A.N IN ('ORDER', 'GROUP BY') AND A.M = '' " + tail},
        // Outside them the cut stays a plain search: within a name too.
        {"SELECT X FROM T A WHERE A.REGROUPED = 1", "WHERE A.RE" + tail},
    };
    for (const auto& c : cases) EXPECT_EQ(DMNmRTiCo::ClausulaFuente(c.statement, 7), c.clause) << c.statement;
}
