// The server's SQL scanner: what a text's tokens are, by SQLite's rules for
// literals, quoted names, comments and parameters, and that the tokens
// cover the text whole.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <ostream>

#include <string>
#include <vector>

#include "appserver/sql_text.h"

using namespace appserver;

namespace {

// The tokens as "Kind(text)", an open one as "Kind(text...".
std::string Show(std::string_view text) {
    // The kind's integer value indexes these names, so they must stand in the order of TSqlKind's
    // enumerators; a kind past the eighth would read beyond the array.
    static const char* kNames[] = {"Blank", "Comment", "Word", "Quoted", "Text", "Number", "Param", "Punct"};
    std::string out;
    for (const TSqlToken& t : SqlTokens(text)) {
        if (!out.empty()) out += ' ';
        out += kNames[static_cast<int>(t.Kind)];
        out += '(';
        out += text.substr(t.Begin, t.End - t.Begin);
        out += t.Open ? "..." : ")";
    }
    return out;
}

// Text and Tokens are std::string, not const char*, so that a case can hold a NUL byte. Name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct TCase {
    const char* Name;
    std::string Text;
    std::string Tokens;
};

// googletest finds this by argument-dependent lookup, so it must stay in TCase's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

class SqlTextTest : public testing::TestWithParam<TCase> {};

TEST_P(SqlTextTest, TokensAreSqlitesAndCoverTheText) {
    const TCase& c = GetParam();
    EXPECT_EQ(Show(c.Text), c.Tokens);
    // `at` is where the next token has to begin, so a gap or an overlap fails at the token that
    // makes it. For "a--" the Word is 0 to 1 and the Comment 1 to 3, which leaves `at` at 3, the
    // size of the text.
    std::size_t at = 0;
    for (const TSqlToken& t : SqlTokens(c.Text)) {
        EXPECT_EQ(t.Begin, at);
        // A token holds at least one byte; an empty one would pass the check above without moving
        // the scan forward.
        EXPECT_LT(t.Begin, t.End);
        at = t.End;
    }
    // Catches a tail that no token covers. The empty text has no tokens, and 0 equals its size.
    EXPECT_EQ(at, c.Text.size());
}

// Each case gives the text and what Show must make of it. In 0x1e-5 the e is a hexadecimal digit
// and starts no exponent, so the minus and the 5 are tokens of their own, unlike in 1e-5. In 'a''
// the last two quotes are one doubled quote, so the literal stays open. The NUL case passes its
// lengths, 3 and 24, because a string built from the bare literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, SqlTextTest,
    testing::Values(
        TCase{"Empty", "", ""},
        TCase{"BlanksOfEveryKindAreOneToken", " \t\r\n\f\v", "Blank( \t\r\n\f\v)"},
        TCase{"DoubledQuoteStaysInTheLiteral", "SELECT 'it''s', ''", "Word(SELECT) Blank( ) Text('it''s') Punct(,) Blank( ) Text('')"},
        TCase{"QuotedNamesOfThreeKinds", "\"a\"\"b\" `c``d` [e f]",
              "Quoted(\"a\"\"b\") Blank( ) Quoted(`c``d`) Blank( ) Quoted([e f])"},
        TCase{"BracketsKnowNoDoubling", "[x]]y]", "Quoted([x]) Punct(]) Word(y) Punct(])"},
        TCase{"CommentsHideQuotesAndParameters", "a -- it's :P\nb /* 'x' :Q */c",
              "Word(a) Blank( ) Comment(-- it's :P) Blank(\n) Word(b) Blank( ) Comment(/* 'x' :Q */) Word(c)"},
        TCase{"ALineCommentMayEndTheText", "a--", "Word(a) Comment(--)"},
        TCase{"NamedParameters", "= :P_COD_EMPL AND @x<$y", "Punct(=) Blank( ) Param(:P_COD_EMPL) Blank( ) Word(AND) Blank( ) Param(@x) Punct(<) Param($y)"},
        TCase{"NumberedParameters", "?1,?", "Param(?1) Punct(,) Param(?)"},
        TCase{"DoubleColonIsNoParameter", "a::b", "Word(a) Punct(:) Param(:b)"},
        TCase{"AColonBeforeABlankIsNoParameter", "a : b", "Word(a) Blank( ) Punct(:) Blank( ) Word(b)"},
        TCase{"AColonInAStringIsNoParameter", "'x :P y'", "Text('x :P y')"},
        TCase{"ATimeLiteralIsOneText", "TIME '10:30:00'", "Word(TIME) Blank( ) Text('10:30:00')"},
        TCase{"ATimeWithoutQuotesIsANumberAndAParameter", "10:30", "Number(10) Param(:30)"},
        TCase{"NamesHoldDollarsDigitsAndWideBytes", "a$1 _b \xc3\xb1o :p$q",
              "Word(a$1) Blank( ) Word(_b) Blank( ) Word(\xc3\xb1o) Blank( ) Param(:p$q)"},
        TCase{"Numbers", "1e-5 .5 3.14 0x1e-5", "Number(1e-5) Blank( ) Number(.5) Blank( ) Number(3.14) Blank( ) Number(0x1e) Punct(-) Number(5)"},
        TCase{"AliasAndColumn", "A.COD_EMPR", "Word(A) Punct(.) Word(COD_EMPR)"},
        TCase{"OperatorsOfTwoCharacters", "a<=b||c<>d==e", "Word(a) Punct(<=) Word(b) Punct(||) Word(c) Punct(<>) Word(d) Punct(==) Word(e)"},
        TCase{"UnterminatedLiteral", "SELECT 'abc", "Word(SELECT) Blank( ) Text('abc..."},
        TCase{"UnterminatedQuotedNames", "\"a ``b [c", "Quoted(\"a ``b [c..."},
        TCase{"UnterminatedBracket", "[a \"b", "Quoted([a \"b..."},
        TCase{"AQuoteDoubledAtTheEndLeavesItOpen", "'a''", "Text('a''..."},
        TCase{"UnterminatedBlockComment", "a /* b", "Word(a) Blank( ) Comment(/* b..."},
        TCase{"ANulIsPunctuation", std::string("a\0b", 3), std::string("Word(a) Punct(\0) Word(b)", 24)}),
    [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

// The parameters the scanner finds are those SQLite binds, however they are
// hidden in literals, quoted names and comments or written next to them.
TEST(SqlText, ParametersAreThoseSqliteBinds) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Five parameters are real; :z, :x, @y, $w, :v, :u and the :30 of the time are hidden in
    // names, literals or comments. The \n matters: it ends the line comment, so that the rest is
    // still read as SQL.
    const std::string text = "SELECT :a AS [:z], ':x' || \"@y\" AS `$w`, :c$d, @e, $f -- :v\n"
                             "/* :u */ WHERE '10:30' = :g";
    sqlite3_stmt* s = nullptr;
    // Preparing is enough, since SQLite numbers the parameters while it parses; the statement is
    // never stepped.
    ASSERT_EQ(sqlite3_prepare_v2(db, text.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::vector<std::string> sqlite, scanned;
    // SQLite counts parameters from 1 and gives a name used twice a single index, while the
    // scanner gives a token for each use. The lists can be compared because every name occurs
    // once. A bare ? has a null name, which could not become a string here.
    for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) sqlite.emplace_back(sqlite3_bind_parameter_name(s, i));
    for (const TSqlToken& t : SqlTokens(text))
        if (t.Kind == TSqlKind::Param) scanned.push_back(text.substr(t.Begin, t.End - t.Begin));
    EXPECT_EQ(scanned, sqlite);
    // The fixed list keeps the test from passing when both sides are wrong in the same way, such
    // as both being empty.
    EXPECT_EQ(scanned, (std::vector<std::string>{":a", ":c$d", "@e", "$f", ":g"}));
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(s);
    sqlite3_close(db);
}

} // namespace
