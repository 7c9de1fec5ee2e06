// Report variables come from the value callback, asked for by the exact
// name the template writes; system values come from the run.
#include <gtest/gtest.h>

#include "memory_dataset.h"
#include "page_reading.h"
#include "platform/report/engine/report.h"
#include "platform/rtl/datetime.h"

namespace {

// There is no data band, yet the page header and footer still print on one page. A variable may
// stand with angle brackets, as gStNomProg does, or without, as gStCodUsua does; both go to the
// callback.
const char kFooterTemplate[] = R"(object Rpt: TfrxReport
  object Page1: TfrxReportPage
    object PageHeader1: TfrxPageHeader
      Height = 30
      object SysMemo2: TfrxSysMemoView
        Width = 100
        Height = 15
        Text = 'Fecha: [Date]'
      end
      object SysMemo3: TfrxSysMemoView
        Top = 15
        Width = 100
        Height = 15
        Text = 'Hora: [Time]'
      end
    end
    object PageFooter1: TfrxPageFooter
      Height = 15.12
      object Memo3: TfrxMemoView
        Width = 151.18
        Height = 15.12
        HAlign = haRight
        Text = 'MorveX: [<gStNomProg>]'
      end
      object Memo4: TfrxMemoView
        Left = 226.77
        Width = 188.98
        Height = 15.12
        Text = 'Usuario: [gStCodUsua]'
      end
    end
  end
end
)";

// Answers as a data module's callback does: exact names only; anything
// else leaves the value as it came.
struct TCallback {
    // Names in the order they were asked for, repeats included, and also those that got no answer.
    std::vector<std::string> asked;
    void operator()(const std::string& name, rtl::Variant& value) {
        asked.push_back(name);
        // A plain comparison, so a different letter case gets no answer; the test of the unknown
        // name rests on this.
        if (name == "gStNomProg") value = rtl::Variant("MNmDorva");
        if (name == "gStCodUsua") value = rtl::Variant("ADMIN");
    }
};

} // namespace

TEST(ValueCallback, AnswersTheVariablesOfEveryPageByTheirExactNames) {
    report::TReport rpt(nullptr);
    rpt.LoadFromText(kFooterTemplate, "FOOTER");
    TCallback callback;
    // The lambda refers to the local callback, so the requests are recorded in the very object the
    // test reads afterwards.
    rpt.OnGetValue = [&](const std::string& n, rtl::Variant& v) { callback(n, v); };
    ASSERT_TRUE(rpt.PrepareReport(true));
    const auto& page = rpt.PreparedPages().Pages.at(0);
    ASSERT_NE(TextNamed(page, "Memo3"), nullptr);
    EXPECT_EQ(TextNamed(page, "Memo3")->Text, "MorveX: MNmDorva");
    EXPECT_EQ(TextNamed(page, "Memo3")->HAlign, pages::THAlign::Right);
    EXPECT_EQ(TextNamed(page, "Memo4")->Text, "Usuario: ADMIN");
    // One request for each variable, in the order of the memos. Date and Time are missing because
    // the run supplies them itself. This check must stand before the call to Variable, which may
    // ask the callback again.
    EXPECT_EQ(callback.asked, (std::vector<std::string>{"gStNomProg", "gStCodUsua"}));
    // Scripts read variables the same way.
    EXPECT_EQ(rpt.Variable("gStCodUsua").AsString(), "ADMIN");
}

TEST(ValueCallback, ANameTheCallbackDoesNotAnswerIsAnError) {
    report::TReport rpt(nullptr);
    rpt.LoadFromText(kFooterTemplate, "FOOTER");
    TCallback callback;
    rpt.OnGetValue = [&](const std::string& n, rtl::Variant& v) { callback(n, v); };
    // Only the letter case differs from the name the callback knows. Memo3 keeps its valid name,
    // so the error has to point to Memo4.
    rpt.Object<report::TMemoView>("Memo4").Text = "Usuario: [gstcodusua]";
    try {
        rpt.PrepareReport(true);
        ADD_FAILURE() << "no error";
    } catch (const report::EReportError& e) {
        EXPECT_NE(e.Message().find("Memo4: Unknown variable 'gstcodusua'"), std::string::npos) << e.Message();
    }
    // The failing name is the last one asked for: the run stops at it.
    EXPECT_EQ(callback.asked.back(), "gstcodusua");  // passed as written, not folded
    EXPECT_TRUE(rpt.PreparedPages().Pages.empty());
}

TEST(SystemValues, DateAndTimeOfTheRunFollowTheFormatSettings) {
    // These settings are shared by the whole program, so a copy is taken here and put back at the
    // end for the tests that follow.
    rtl::TFormatSettings saved = rtl::FormatSettings();
    rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    rtl::FormatSettings().LongTimeFormat = "hh:nn:ss";
    report::TReport rpt(nullptr);
    rpt.LoadFromText(kFooterTemplate, "FOOTER");
    // Answers every name, since a variable left without a value would stop the run before the date
    // and time could be read.
    rpt.OnGetValue = [](const std::string&, rtl::Variant& v) { v = rtl::Variant(""); };
    // The clock may tick during the run. The printed text must match the time just before or just
    // after it, so a run from 10:15:59 to 10:16:00 may show either.
    rtl::TDateTime before = rtl::Now();
    ASSERT_TRUE(rpt.PrepareReport(true));
    rtl::TDateTime after = rtl::Now();
    const auto& page = rpt.PreparedPages().Pages.at(0);
    std::string date = TextNamed(page, "SysMemo2")->Text;
    std::string time = TextNamed(page, "SysMemo3")->Text;
    EXPECT_TRUE(date == "Fecha: " + rtl::DateToStr(before) || date == "Fecha: " + rtl::DateToStr(after)) << date;
    EXPECT_TRUE(time == "Hora: " + rtl::TimeToStr(before) || time == "Hora: " + rtl::TimeToStr(after)) << time;
    // With hh every part has two digits, so nine in the morning still gives the full length.
    ASSERT_EQ(time.size(), std::string("Hora: 00:00:00").size());
    rtl::FormatSettings() = saved;
}
