#include <gtest/gtest.h>

#include <map>

#include "platform/report/engine/expression.h"
#include "platform/report/engine/report_error.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"

using report::TExpression;
using report::TTextTemplate;

namespace {

// Answers fields as "DataSet.FIELD" keys and names from a table, and
// records what it was asked.
class TTableScope : public report::IExpressionScope {
public:
    std::map<std::string, rtl::Variant> values;
    std::vector<std::string> asked;

    rtl::Variant FieldValue(const std::string& ds, const std::string& field) override {
        asked.push_back(ds + "." + field);
        return Lookup(ds + "." + field);
    }
    rtl::Variant NameValue(const std::string& name) override {
        asked.push_back(name);
        return Lookup(name);
    }
    rtl::Variant RowCount(const std::string& band) override {
        asked.push_back("COUNT " + band);
        return Lookup("COUNT " + band);
    }

private:
    rtl::Variant Lookup(const std::string& key) {
        auto it = values.find(key);
        if (it == values.end()) throw report::EReportError("nothing for " + key);
        return it->second;
    }
};

} // namespace

TEST(MemoText, EvaluatesFieldsNamesFunctionsAndLiteralTextAroundThem) {
    TTableScope scope;
    scope.values = {{"Q.COD_EMPL", rtl::Variant("0042")},
                    {"Emp.NOM_EMPL", rtl::Variant("  Ana María ")},
                    {"Emp.APE_EMPL", rtl::Variant(" Pérez")},
                    {"gStNomProg", rtl::Variant("MNmDorva")},
                    {"Page#", rtl::Variant(3)},
                    {"COUNT MasterData1", rtl::Variant(17)},
                    {"Q.TOT_VALO", rtl::Variant(1234.5)},
                    {"Q.NULO", rtl::Variant::Null()},
                    {"gBoMuestra", rtl::Variant(true)}};
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"no expressions at all", "no expressions at all"},
        {"Página: [Page#]", "Página: 3"},
        {"[Q.\"COD_EMPL\"] [Trim(<Emp.\"NOM_EMPL\">)] [Trim(<Emp.\"APE_EMPL\">)]", "0042 Ana María Pérez"},
        {"MorveX: [<gStNomProg>]", "MorveX: MNmDorva"},
        {"MorveX: [gStNomProg]", "MorveX: MNmDorva"},
        {"Número de Registros de Detalle: [COUNT(MasterData1)]", "Número de Registros de Detalle: 17"},
        {"[Q.COD_EMPL + ' - ' + Trim(Emp.\"NOM_EMPL\")]", "0042 - Ana María"},
        {"[Page# + 1]", "4"},
        {"[FormatFloat('#,##0.00', Q.\"TOT_VALO\")]", "1,234.50"},
        {"[FormatFloat('#,##0.00', Q.\"NULO\")]|[Q.\"NULO\"]|", "||"},
        {"[<gBoMuestra>]", "True"},
        {"[ 'it''s' ]", "it's"},
        {"a ] stays", "a ] stays"},
    };
    for (const auto& c : cases) EXPECT_EQ(TTextTemplate::Parse(c.text).Evaluate(scope), c.expected) << c.text;
}

TEST(MemoText, NamesReachTheScopeExactlyAsWritten) {
    TTableScope scope;
    scope.values = {{"gStCodUsua", rtl::Variant("ADMIN")}};
    EXPECT_EQ(TTextTemplate::Parse("[gStCodUsua]").Evaluate(scope), "ADMIN");
    EXPECT_THROW(TTextTemplate::Parse("[gstcodusua]").Evaluate(scope), report::EReportError);
    EXPECT_EQ(scope.asked, (std::vector<std::string>{"gStCodUsua", "gstcodusua"}));
}

TEST(MemoText, ReportsWhatItRefersTo) {
    auto refs = TTextTemplate::Parse("[Q.\"A\"] [Trim(<B.\"C\">)] [<v>] [COUNT(MasterData1)]").References();
    ASSERT_EQ(refs.size(), 4u);
    EXPECT_EQ(refs[0].kind, report::TExprReference::Kind::Field);
    EXPECT_EQ(refs[0].name, "Q");
    EXPECT_EQ(refs[0].field, "A");
    EXPECT_EQ(refs[1].name, "B");
    EXPECT_EQ(refs[1].field, "C");
    EXPECT_EQ(refs[2].kind, report::TExprReference::Kind::Name);
    EXPECT_EQ(refs[3].kind, report::TExprReference::Kind::Count);
    EXPECT_EQ(refs[3].name, "MasterData1");
}

TEST(MemoText, MalformedExpressionsAreErrorsThatSayWhy) {
    struct Case { const char* text; const char* mention; };
    const Case cases[] = {
        {"Página: [Page#", "']' expected"},
        {"[Q.\"COD]", "closing \" expected"},
        {"[NoSuchFunction(1)]", "unknown function NoSuchFunction"},
        {"[Trim(1, 2)]", "Trim takes 1 argument"},
        {"[FormatFloat(1)]", "FormatFloat takes 2 arguments"},
        {"[]", "an expression expected"},
        {"[Page# + ]", "an expression expected"},
        {"[<gStTitulo1]", "'>' expected"},
        {"[a b]", "']' expected"},
        {"[COUNT('x')]", "a name expected"},
    };
    for (const auto& c : cases) {
        try {
            TTextTemplate::Parse(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const report::EReportError& e) {
            EXPECT_NE(e.Message().find(c.mention), std::string::npos) << c.text << ": " << e.Message();
        }
    }
    EXPECT_THROW(TExpression::Parse("Q.\"A\" extra"), report::EReportError);
}

TEST(DisplayText, DatesAndTimesFollowTheFormatSettings) {
    rtl::TFormatSettings saved = rtl::FormatSettings();
    rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    rtl::FormatSettings().LongTimeFormat = "hh:nn:ss";
    rtl::TDateTime day = rtl::EncodeDate(2024, 2, 29);
    rtl::TDateTime time = rtl::EncodeTime(7, 5, 9, 0);
    EXPECT_EQ(report::DisplayText(rtl::Variant::FromDate(day)), "29/02/2024");
    EXPECT_EQ(report::DisplayText(rtl::Variant::FromDate(time)), "07:05:09");
    EXPECT_EQ(report::DisplayText(rtl::Variant::FromDate(day + time)), "29/02/2024 07:05:09");
    rtl::FormatSettings().ShortDateFormat = "yyyy-mm-dd";
    EXPECT_EQ(report::DisplayText(rtl::Variant::FromDate(day)), "2024-02-29");
    EXPECT_EQ(report::DisplayText(rtl::Variant::Null()), "");
    EXPECT_EQ(report::DisplayText(rtl::Variant(2.5)), "2.5");
    rtl::FormatSettings() = saved;
}
