/*
 * Checks the column-letter conversion and two builders of statement text through direct calls,
 * with no form, store or fixture. Comparisons are exact, so blanks and line breaks in the expected
 * texts matter.
 */
#include <gtest/gtest.h>

#include "engine/DMNmRTiCo.h"
#include "engine/UMNmRTiCo.h"

// Letters count in base 26 without a zero digit: 53 = 2*26 + 1 gives "BA", and 702 = 26*26 + 26
// gives "ZZ". Inputs below 1 stay at "A" and those above 702 at "ZZ".
TEST(GetColumnCharacters, BijectiveColumnLetters) {
    struct Case { int n; const char* letters; };
    const Case cases[] = {{0, "A"}, {-5, "A"}, {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
                          {701, "ZY"}, {702, "ZZ"}, {703, "ZZ"}, {100000, "ZZ"}};
    for (const auto& c : cases) EXPECT_EQ(UMNmRTiCo::TFrmNmRTiCo::GetColumnCharacters(c.n), c.letters) << c.n;
}

// A measure not asked for becomes a constant 0.00 under the same alias, so both columns exist
// whatever the choice.
TEST(GroupedStatements, MeasureLineKeepsQuantityFirst) {
    EXPECT_EQ(DMNmRTiCo::LineaMedidas(false, true), ", 0.00 AS TOT_CANT, SUM(A.VAL_ACUM) AS TOT_VALO");
    EXPECT_EQ(DMNmRTiCo::LineaMedidas(true, false), ", SUM(A.CAN_ACUM) AS TOT_CANT, 0.00 AS TOT_VALO");
    EXPECT_EQ(DMNmRTiCo::LineaMedidas(true, true), ", SUM(A.CAN_ACUM) AS TOT_CANT, SUM(A.VAL_ACUM) AS TOT_VALO");
}

TEST(GroupedStatements, SourceClauseCases) {
    const std::string tail = " and a.fec_acum >= :FEC_INIC and a.fec_acum <= :FEC_FINA and a.cod_empr = 7"
                             " and a.cod_empr = c.cod_empr  and c.cod_gruc = b.cod_gruc";
    struct Case { const char* statement; std::string clause; };
    // GROUP is looked for before ORDER, so an ORDER BY standing ahead of GROUP BY stays in the
    // clause. The cut falls right at the keyword: the blank before it survives and, with the
    // tail's own, makes two. The search for WHERE is case-sensitive; when it finds none, the
    // clause is the tail alone, without its leading "and".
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
