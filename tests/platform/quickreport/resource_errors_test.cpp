// A report whose resource or bands do not fit together fails with a message
// that names what is wrong, when it is read or when it is prepared.
#include <gtest/gtest.h>

#include "qr_fixture.h"

using namespace qrtest;

TEST(QuickReportErrors, AResourceThatDoesNotFitIsALoadError) {
    struct Case {
        std::string text, message;
    };
    // Each message is a fragment that must occur in the error, usually the name at fault. In the
    // second case the stated size is that of Letter, which contradicts Legal in the same resource;
    // in the third the label stands directly under the report, not within a band.
    const std::vector<Case> cases = {
        {Report("    Page.Bins = 2\n", ""), "Bins does not exist in TQRPage"},
        {Report("    Page.PaperSize = Legal\n    Page.Width = 215.9\n    Page.Length = 279.4\n", ""), "Legal"},
        {Report("", "    object L: TQRLabel\n    end\n"), "must lie in a band"},
        {Report("", Band("B", "rbMiddle", 5)), "rbMiddle"},
        {Report("", "    object B: TQRBand\n      BeforePrint = NoSuchHandler\n    end\n"), "NoSuchHandler"},
        {Report("", "    object B: TQRBand\n      object L: TQRLabel\n        Kerning = 1\n      end\n    end\n"),
         "Kerning"},
    };
    for (const Case& c : cases) {
        TQRTestHost host(nullptr);
        try {
            host.Load(c.text);
            // This line is reached only if Load returns normally. An exception of another type is
            // not caught below and fails the test as well.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const rtl::EReadError& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
    }
}

TEST(QuickReportErrors, ADescendantMayChangeThePaperWithoutStatingItsSizeAgain) {
    TQRTestHost host(nullptr);
    classes::TReader r(&host, "TEST");
    // The base resource states the size of Letter outright. Legal together with these numbers is
    // an error within one resource, but here the paper changes in the derived one, and the
    // inherited numbers must give way to it.
    r.Read(classes::ParseResource(Report("    Page.Width = 215.9\n    Page.Length = 279.4\n", ""), "BASE"));
    r.Read(classes::ParseResource("inherited Host: TQRTestHost\n  inherited Rep: TQuickRep\n"
                                  "    Page.PaperSize = Legal\n    Page.Orientation = poLandscape\n  end\nend\n",
                                  "DERIVED"));
    // Finish comes once, after both resources are read, so the page is judged by the combined
    // result: Legal turned to landscape, 355.6 by 215.9.
    r.Finish();
    EXPECT_DOUBLE_EQ(host.Rep->Page.Width(), 355.6);
    EXPECT_DOUBLE_EQ(host.Rep->Page.Length(), 215.9);
}

TEST(QuickReportErrors, BandsThatDoNotFitTogetherFailThePreparation) {
    struct Case {
        std::string bands, message;
    };
    // The cases go through a second band of a single-use type, a footer without a group, an empty
    // expression, an unknown dataset, an expression that breaks off, a footer reference to a
    // detail band, and one footer shared by two groups.
    const std::vector<Case> cases = {
        {Band("A", "rbPageHeader", 5) + Band("B", "rbPageHeader", 5), "Band B"},
        {Band("F", "rbGroupFooter", 5), "no group has it as its footer"},
        {Group("G", "", "F", 5) + Band("F", "rbGroupFooter", 5), "needs an expression"},
        {Group("G", "Otra.TIPO", "F", 5) + Band("F", "rbGroupFooter", 5), "no dataset Otra"},
        {Group("G", "Qry.TIPO +", "F", 5) + Band("F", "rbGroupFooter", 5), "Qry.TIPO +"},
        {Group("G", "Qry.TIPO", "D", 5) + Band("D", "rbDetail", 5), "is no group footer"},
        {Group("G", "Qry.TIPO", "F", 5) + Group("H", "Qry.EMPL", "F", 5) + Band("F", "rbGroupFooter", 5),
         "closes two groups"},
    };
    for (const Case& c : cases) {
        TQRTestHost host(nullptr);
        host.SetRows({{rtl::Variant(std::int16_t(1)), rtl::Variant(1), rtl::Variant(1.0)}});
        // Load stands outside the try block: these resources are well formed and must be read
        // without error. Only Prepare, which looks at the bands together, may refuse them.
        host.Load(Report("", c.bands));
        try {
            host.Rep->Prepare();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const quickreport::EQuickReportError& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
        EXPECT_EQ(host.Rep->PageCount(), 0);
    }
}

TEST(QuickReportErrors, AnUnknownFieldEndsTheRunAndDropsItsPages) {
    TQRTestHost host(nullptr);
    host.SetRows({{rtl::Variant(std::int16_t(1)), rtl::Variant(1), rtl::Variant(1.0)}});
    host.Load(Report("", "    object D: TQRBand\n      BandType = rbDetail\n      Height = 5\n"
                         "      object T: TQRDBText\n        DataSet = Qry\n        DataField = 'NO_EXISTE'\n"
                         "      end\n    end\n"));
    // The wrong field name passes Load and is noticed only when the report runs. The test asks for
    // the general exception class, not for EQuickReportError.
    EXPECT_THROW(host.Rep->Prepare(), rtl::Exception);
    EXPECT_EQ(host.Rep->PageCount(), 0);
    // The report must not stay marked as running after the exception.
    EXPECT_FALSE(host.Rep->Running());
}
