#include <gtest/gtest.h>

#include "appserver/sqlite_db.h"

using namespace appserver;

TEST(StoreText, DatesAreWrittenToTheRoundedSecond) {
    struct TCase {
        rtl::TDateTime When;
        const char* Text;
    };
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
