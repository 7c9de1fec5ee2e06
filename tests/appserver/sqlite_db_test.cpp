/*
 * Checks the text form of dates in both directions. Dates are written, read back and written
 * again, which must give the same text; then valid and malformed texts go through both
 * TryStoreTextToDate and rtl::TryIsoToDateTime, which must agree on what they accept and on the
 * value.
 */
#include <gtest/gtest.h>

#include "appserver/sqlite_db.h"

using namespace appserver;

TEST(StoreText, DatesAreWrittenToTheRoundedSecond) {
    struct TCase {
        rtl::TDateTime When;
        const char* Text;
    };
    // Day 0 is 1899-12-30. The third case is 0.4 seconds short of midnight, so rounding carries it
    // into the next day and month, past 29 February.
    const TCase cases[] = {
        {0, "1899-12-30 00:00:00"},
        {rtl::EncodeDate(2024, 1, 31) + (10 * 3600 + 5 * 60 + 7) / 86400.0, "2024-01-31 10:05:07"},
        {rtl::EncodeDate(2024, 2, 29) + (86400 - 0.4) / 86400.0, "2024-03-01 00:00:00"},
        {rtl::EncodeDate(1, 1, 1), "0001-01-01 00:00:00"},
        {rtl::EncodeDate(9999, 12, 31) + 0.5, "9999-12-31 12:00:00"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(DateToStoreText(c.When), c.Text);
        rtl::TDateTime back = 0;
        ASSERT_TRUE(TryStoreTextToDate(c.Text, back)) << c.Text;
        EXPECT_EQ(DateToStoreText(back), c.Text);
    }
}

TEST(StoreText, DatesAreReadAsTheGeneralReadingReadsThem) {
    const char* texts[] = {"2024-01-31 10:05:07", "2024-01-31T10:05:07", "1899-12-29 18:00:00", "1800-06-01 23:59:59",
                           "0001-01-01 00:00:00", "2024-02-30 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
                           "2024-01-01 10:60:00", "2024-01-01 10:00:61", "2024-01-01", "2024-01-01 10:05",
                           "2024-01-01 1a:05:07", "2024/01/01 10:05:07", "-024-01-01 10:05:07", "texto", ""};
    for (const char* text : texts) {
        rtl::TDateTime fast = -1, general = -1;
        const bool read = TryStoreTextToDate(text, fast);
        EXPECT_EQ(read, rtl::TryIsoToDateTime(text, general)) << text;
        if (read) {
            // Compared exactly, with no tolerance: both readings must yield the same double.
            EXPECT_EQ(fast, general) << text;
        }
    }
}
