// A grouped result of the size a large company gives: every row is reached
// once, in order, and filtering, counting, locating and peeking stay right.
#include <gtest/gtest.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

namespace {

// The size is a multiple of 10, 50 and 100 but not of 7, so the expected counts for the COD_TGRU
// cycle come from the loop formula and not from a plain division.
constexpr int kRows = 300000;

remote::TDataPacket ManyRows() {
    using T = TPacketType;
    remote::TDataPacket p = Packet({{"COD_EMPL", T::Float}, {"COD_GRUC", T::SmallInt}, {"COD_TGRU", T::SmallInt},
                                    {"TIP_CONC", T::String, 1}, {"TOT_VALO", T::Float}, {"COD_CCOS", T::SmallInt}},
                                   {});
    p.Rows.reserve(kRows);
    // Column values follow from i, so a check can work back from a value to its row. i / 10 is
    // integer division, so ten rows in a run share an employee; odd rows are "I", even rows "E".
    for (int i = 0; i < kRows; ++i)
        p.Rows.push_back({Variant(1000.0 + i / 10), Variant(std::int16_t(i % 50)), Variant(std::int16_t(i % 7)),
                          Variant(i % 2 ? "I" : "E"), Variant(i * 0.5), Variant(std::int16_t(i % 100))});
    return p;
}

} // namespace

TEST(LargeDataSet, WalksEveryRowOnceWithOneScrollEach) {
    TOpenDataSet f(ManyRows());
    TClientDataSet& ds = *f.ds;
    EXPECT_EQ(ds.RecordCount(), kRows);
    long scrolls = 0;
    // The handler is attached after the open, so the open's own scroll is not counted. First gives
    // one scroll and the Next calls that land on a row give kRows - 1; the last Next only sets
    // Eof.
    ds.AfterScroll = [&](TDataSet*) { ++scrolls; };
    TField* valor = ds.FieldByName("TOT_VALO");
    TField* tipo = ds.FieldByName("COD_TGRU");
    double sum = 0;
    long rows = 0, tipo3 = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        sum += valor->AsFloat();
        if (tipo->AsInteger() == 3) ++tipo3;
        ++rows;
    }
    EXPECT_EQ(rows, kRows);
    EXPECT_EQ(scrolls, kRows);
    // This is the sum of 0.5 * i for i from 0 to kRows - 1. The cast comes first because 299999 *
    // 300000 would overflow a 32-bit int.
    EXPECT_DOUBLE_EQ(sum, 0.5 * (static_cast<double>(kRows) - 1) * kRows / 2);

    ds.SetFilter("COD_TGRU = 3 AND TIP_CONC = 'I'");
    ds.SetFiltered(true);
    long expected = 0;
    for (int i = 0; i < kRows; ++i) expected += (i % 7 == 3 && i % 2 == 1);
    EXPECT_EQ(ds.RecordCount(), expected);
    ASSERT_GT(tipo3, expected);
    // 299995 leaves 3 when divided by 7 and is odd, so it passes; the next match would be 14 rows
    // later, past the end.
    EXPECT_TRUE(ds.Locate("TOT_VALO", Variant((kRows - 5) * 0.5)));  // i = kRows - 5, the last to pass
    EXPECT_EQ(ds.RecNo(), expected);
    {
        // The fields read the peeked row while peek lives. The inner block ends it, and the check
        // after the block finds the located row again.
        TRecordPeek peek = ds.PeekRecord(1);
        EXPECT_DOUBLE_EQ(valor->AsFloat(), 1.5);  // i = 3
    }
    EXPECT_DOUBLE_EQ(valor->AsFloat(), (kRows - 5) * 0.5);
    ds.SetFiltered(false);
    ds.Last();
    EXPECT_EQ(ds.FieldByName("COD_EMPL")->AsFloat(), 1000.0 + (kRows - 1) / 10);
}
