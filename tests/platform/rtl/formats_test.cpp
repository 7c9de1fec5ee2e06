/*
 * Checks how numbers, dates and times are turned into text and back. A date is one floating-point
 * number, with the days in the whole part and the time of day in the fraction. Most tests fill a
 * local TFormatSettings and pass it to each call, so they neither depend on the shared settings
 * nor change them.
 */
#include <gtest/gtest.h>

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numfmt.h"

using namespace rtl;

TEST(FormatFloat, ReportPatterns) {
    struct Case { const char* format; double value; const char* text; };
    // Halves round away from zero by the decimal digits: 2.675 gives 2.68 although its binary
    // value lies slightly below. Rounding can carry into a new thousands group (999.995), and a
    // negative that rounds to zero loses its sign (-0.001). A second section after the semicolon
    // takes the negatives and replaces the minus sign.
    const Case cases[] = {
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0.00", 0, "0.00"},
        {"#,##0.00", -1234.567, "-1,234.57"},
        {"(#,##0.00)", 130, "(130.00)"},
        {"(#,##0.00)", 0, "(0.00)"},
        {"#,##0.00;(#,##0.00)", -130, "(130.00)"},
        {"#,##0.00;(#,##0.00)", 1e6, "1,000,000.00"},
        {"#,##0.00", 2.675, "2.68"},
        {"#,##0.00", 0.125, "0.13"},
        {"#,##0.00", -0.001, "0.00"},
        {"0", 7.5, "8"},
        {"#.##", 0.5, ".5"},
        {"000", 7, "007"},
        {"#,##0.00", 999.995, "1,000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(FormatFloat, SeparatorsComeFromTheSettings) {
    TFormatSettings fs;
    // The comma and point in a pattern are fixed marks for grouping and decimals; only the output
    // uses the characters set here.
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, fs), "1.234,50");
}

TEST(DateTime, EncodesDaysSince1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2019, 7, 5), 43651.0);
    int y, m, d;
    // The .75 is 18:00 and must not push the date to the next day.
    DecodeDate(43651.75, y, m, d);
    // Packs the three parts into one number, so a single comparison covers them all.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20190705);
    EXPECT_THROW(EncodeDate(2019, 2, 29), EConvertError);
    // Days of the week count from Sunday as 1.
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 26)), 7);  // a Saturday
}

TEST(DateTime, FormatsWithTheRuntimeTokens) {
    TFormatSettings fs;
    fs.ShortDateFormat = "dd/mm/yyyy";
    TDateTime dt = EncodeDate(2019, 7, 5) + EncodeTime(14, 3, 9, 0);
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd", dt, fs), "2019/07/05");
    EXPECT_EQ(FormatDateTime("d/m/yy hh:nn:ss", dt, fs), "5/7/19 14:03:09");
    // Directly after hours, mm means minutes; in the date patterns it is the month. nn means
    // minutes in either place.
    EXPECT_EQ(FormatDateTime("hh:mm", dt, fs), "14:03");
    EXPECT_EQ(DateTimeToStr(dt, fs), "05/07/2019 14:03:09");
    // At midnight the time is left out altogether.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2019, 7, 5), fs), "05/07/2019");
    EXPECT_EQ(FormatDateTime("'Fecha: 'dd", dt, fs), "Fecha: 05");
    // The slash in a pattern stands for the date separator and is not copied as it is.
    fs.DateSeparator = '-';
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd", dt, fs), "2019-07-05");
}

TEST(DateTime, ParsesInTheOrderOfTheShortFormat) {
    TFormatSettings dmy, ymd, mdy;
    dmy.ShortDateFormat = "dd/mm/yyyy";
    ymd.ShortDateFormat = "yyyy/mm/dd";
    mdy.ShortDateFormat = "m/d/yyyy";
    EXPECT_EQ(StrToDate("05/07/2019", dmy), EncodeDate(2019, 7, 5));
    EXPECT_EQ(StrToDate("2019/07/05", ymd), EncodeDate(2019, 7, 5));
    EXPECT_EQ(StrToDate("7/5/2019", mdy), EncodeDate(2019, 7, 5));
    EXPECT_EQ(StrToDateTime("05/07/2019 14:03:09", dmy), EncodeDate(2019, 7, 5) + EncodeTime(14, 3, 9, 0));
    // The order and the digits are right, but February has no 31st: the date is refused, not moved
    // into March.
    EXPECT_THROW(StrToDate("31/02/2019", dmy), EConvertError);
    EXPECT_THROW(StrToDate("hoy", dmy), EConvertError);
    try {
        StrToDate("x", dmy);
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'x' is not a valid date");
    }
    TDateTime iso;
    ASSERT_TRUE(TryIsoToDateTime("2019-07-05 10:00:00", iso));
    EXPECT_EQ(DateTimeToIso(iso), "2019-07-05 10:00:00");
}

TEST(DateTime, ATimeOnADateBefore1899KeepsItsDay) {
    // Days count down before 1899-12-30 while the time of day counts up.
    TFormatSettings dmy;
    dmy.ShortDateFormat = "dd/mm/yyyy";
    struct Case { const char* iso; const char* text; };
    // By this rule 1899-12-29 06:00 is -1.25, day -1 with a quarter day beside it; plain addition
    // would give -0.75. Day zero and a modern date are here to show that the usual case is
    // unharmed.
    const Case cases[] = {
        {"1012-03-29 10:30:00", "29/03/1012 10:30:00"},
        {"1899-12-29 06:00:00", "29/12/1899 06:00:00"},
        {"1899-12-30 18:00:00", "30/12/1899 18:00:00"},
        {"2019-07-05 10:00:00", "05/07/2019 10:00:00"},
    };
    for (const auto& c : cases) {
        TDateTime iso, text;
        ASSERT_TRUE(TryIsoToDateTime(c.iso, iso)) << c.iso;
        EXPECT_EQ(DateTimeToIso(iso), c.iso);
        ASSERT_TRUE(TryStrToDateTime(c.text, text, dmy)) << c.text;
        EXPECT_EQ(DateTimeToStr(text, dmy), c.text);
        // Both parsers must reach the same number, not just values that print alike.
        EXPECT_EQ(text, iso) << c.text;
    }
}
