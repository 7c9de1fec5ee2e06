// A store that grows past its threshold keeps its rows in a temporary file:
// with a threshold of one byte and blocks of a few rows, every value of
// every type, every edit, the cursor, filters, locating and bookmarks give
// what a store held in memory gives, and a folder that cannot take the
// file is an EDatabaseError that leaves nothing half-done.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "data_fixtures.h"
#include "platform/rtl/datetime.h"

using namespace data;
using namespace datatest;

namespace {

namespace fs = std::filesystem;

// Spills every store created while it lives, in blocks of `blockRows`.
struct TTinySpill {
    explicit TTinySpill(std::size_t blockRows = 4, std::string folder = {}) : saved(TRecordStore::SpillSettings()) {
        TRecordStore::SpillSettings() = {1, blockRows, std::move(folder)};
    }
    ~TTinySpill() { TRecordStore::SpillSettings() = saved; }
    TRecordStore::TSpillSettings saved;
};

// Held in memory whatever the threshold: the twin a spilled store is compared with.
struct TInMemory {
    TInMemory() : saved(TRecordStore::SpillSettings()) { TRecordStore::SpillSettings().ThresholdBytes = 0; }
    ~TInMemory() { TRecordStore::SpillSettings() = saved; }
    TRecordStore::TSpillSettings saved;
};

std::vector<TFieldDef> EveryType() {
    using T = TFieldType;
    return {{"SMALL", T::ftSmallint, 0, false}, {"INT", T::ftInteger, 0, false},  {"WORD", T::ftWord, 0, false},
            {"LARGE", T::ftLargeint, 0, false}, {"FLOAT", T::ftFloat, 0, false},  {"CURR", T::ftCurrency, 0, false},
            {"DATE", T::ftDate, 0, false},      {"TIME", T::ftTime, 0, false},    {"STAMP", T::ftDateTime, 0, false},
            {"TEXT", T::ftString, 40, false},   {"FIXED", T::ftFixedChar, 3, false}, {"WIDE", T::ftWideString, 9, false},
            {"MEMO", T::ftMemo, 0, false},      {"FLAG", T::ftBoolean, 0, false}, {"BLOB", T::ftBlob, 0, false}};
}

// Row i's values: extremes, negatives, empty texts and nulls by turns.
std::vector<Variant> ValuesOf(int i) {
    const bool null = i % 5 == 3;
    auto v = [&](Variant x) { return null ? Variant::Null() : x; };
    const long long big = (i % 2 ? -1LL : 1LL) * ((1LL << 62) + i);
    return {v(Variant(std::int16_t(i % 3 == 0 ? -32768 : i))), v(Variant(i % 7 == 0 ? 2147483647 : -i * 1000)),
            v(Variant(i * 3)),
            v(Variant(big)),
            v(Variant(i * -0.125 + 1e-300)),
            v(Variant(i * 100.25)),
            v(Variant::FromDate(rtl::EncodeDate(2000 + i % 20, 1 + i % 12, 1 + i % 28))),
            v(Variant::FromDate(0.25 + i / 1000.0)),
            v(Variant::FromDate(36526.5 + i)),
            v(Variant(i % 4 == 0 ? std::string() : "texto " + std::to_string(i) + " ñandú")),
            v(Variant(std::string(i % 2 ? "I" : "E"))),
            v(Variant(std::string(static_cast<std::size_t>(i % 9), 'w'))),
            v(Variant(std::string(300 + i, 'm'))),
            v(Variant(i % 2 == 0)),
            v(Variant::FromBytes(rtl::TBytes(static_cast<std::size_t>(i % 6), static_cast<std::uint8_t>(i))))};
}

void Fill(TRecordStore& s, int rows) {
    for (int i = 0; i < rows; ++i) {
        const int r = s.AppendRow();
        std::vector<Variant> values = ValuesOf(i);
        for (int c = 0; c < s.ColumnCount(); ++c) s.Set(r, c, values[static_cast<std::size_t>(c)]);
    }
}

// The same value of the same type, or both null.
::testing::AssertionResult SameValue(const TRecordStore& got, const TRecordStore& want, int r, int c) {
    const Variant a = got.Get(r, c), b = want.Get(r, c);
    const bool same = got.IsNull(r, c) == want.IsNull(r, c) && a.VarType() == b.VarType() &&
                      (b.VarType() == rtl::TVarType::Blob ? a.AsBytes() == b.AsBytes() : a.Equals(b) || b.IsNull());
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << r << " column " << c << " differs";
}

// Both stores hold the same rows, values (of the same types) and ids.
void ExpectSame(const TRecordStore& got, const TRecordStore& want) {
    ASSERT_EQ(got.RowCount(), want.RowCount());
    for (int r = 0; r < want.RowCount(); ++r) {
        ASSERT_EQ(got.RowId(r), want.RowId(r)) << "row " << r;
        ASSERT_EQ(got.FindRowId(want.RowId(r), -1), r) << "row " << r;
        for (int c = 0; c < want.ColumnCount(); ++c) ASSERT_TRUE(SameValue(got, want, r, c));
    }
}

} // namespace

TEST(RecordStoreSpill, EveryTypeReadsBackAsPutFromTheFileAndTheLastRows) {
    TRecordStore memory = [] {
        TInMemory m;
        return TRecordStore(EveryType());
    }();
    TTinySpill tiny(4);
    TRecordStore spilled(EveryType());
    Fill(memory, 103);  // 25 sealed blocks and 3 rows in the columns
    Fill(spilled, 103);
    EXPECT_FALSE(memory.Spilled());
    ASSERT_TRUE(spilled.Spilled());
    ExpectSame(spilled, memory);
    // Read backwards, and by columns, over more blocks than are kept decoded.
    for (int c = 0; c < memory.ColumnCount(); ++c)
        for (int r = memory.RowCount() - 1; r >= 0; r -= 7)
            ASSERT_TRUE(SameValue(spilled, memory, r, c));
}

TEST(RecordStoreSpill, EditsInsertsAndDeletesKeepEveryValueAndId) {
    const std::vector<TFieldDef> columns = {{"N", TFieldType::ftInteger, 0, false},
                                            {"T", TFieldType::ftString, 20, false},
                                            {"D", TFieldType::ftDateTime, 0, false}};
    TRecordStore memory = [&] {
        TInMemory m;
        return TRecordStore(columns);
    }();
    TTinySpill tiny(3);
    TRecordStore spilled(columns);
    std::mt19937 random(7);
    auto apply = [&](TRecordStore& s, int op, int row, int n) {
        switch (op) {
        case 0: case 1: {  // append, or insert before a row
            const int r = op == 0 || s.RowCount() == 0 ? s.AppendRow() : s.InsertRow(row % s.RowCount());
            s.Set(r, 0, Variant(n));
            s.Set(r, 1, n % 3 ? Variant("v" + std::to_string(n)) : Variant::Null());
            s.Set(r, 2, Variant::FromDate(40000.5 + n));
            break;
        }
        case 2: if (s.RowCount() > 0) s.DeleteRow(row % s.RowCount()); break;
        default:  // edit a row, sealed or not, longer and shorter texts
            if (s.RowCount() > 0) {
                s.Set(row % s.RowCount(), 1, Variant(std::string(static_cast<std::size_t>(n % 17), 'x')));
                s.Set(row % s.RowCount(), 0, Variant(-n));
            }
        }
    };
    for (int i = 0; i < 60; ++i) apply(memory, 0, 0, i), apply(spilled, 0, 0, i);
    ASSERT_TRUE(spilled.Spilled());
    for (int i = 0; i < 600; ++i) {
        const int op = static_cast<int>(random() % 6), row = static_cast<int>(random() % 1000);
        apply(memory, op, row, i);
        apply(spilled, op, row, i);
    }
    ExpectSame(spilled, memory);
    EXPECT_EQ(spilled.FindRowId(999999, 0), -1);

    // Cleared, it starts again in memory with ids never given before.
    const std::uint32_t lastId = spilled.RowId(spilled.RowCount() - 1);
    spilled.Clear();
    EXPECT_FALSE(spilled.Spilled());
    EXPECT_EQ(spilled.FindRowId(lastId, 0), -1);
    spilled.Set(spilled.AppendRow(), 0, Variant(5));
    EXPECT_GT(spilled.RowId(0), lastId);
    EXPECT_EQ(spilled.Get(0, 0).AsInteger(), 5);
}

TEST(RecordStoreSpill, TheFileHasNoNameAndAFolderThatCannotTakeItIsAnError) {
    const fs::path folder = fs::temp_directory_path() / ("morvex-spill-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        TTinySpill tiny(4, folder.string());
        TRecordStore s(EveryType());
        Fill(s, 40);
        ASSERT_TRUE(s.Spilled());
        EXPECT_TRUE(fs::is_empty(folder));
    }
    fs::remove_all(folder);

    TTinySpill tiny(4, (folder / "missing").string());
    TRecordStore s(EveryType());
    Fill(s, 4);
    try {
        s.AppendRow();
        FAIL() << "no error";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Cannot keep the rows in a temporary file in '" + (folder / "missing").string() +
                                   "': No such file or directory");
    }
    // Nothing was lost: the rows are still in memory and the next append tries again.
    EXPECT_FALSE(s.Spilled());
    EXPECT_EQ(s.RowCount(), 4);
    EXPECT_EQ(s.Get(1, 9).AsString(), "texto 1 ñandú");
}

TEST(DataSetSpill, CursorFiltersLocateBookmarksAndEditsOverSpilledRows) {
    TTinySpill tiny(8);
    constexpr int kRows = 1000;
    using T = TPacketType;
    remote::TDataPacket p = Packet({{"ID", T::Integer}, {"NAME", T::String, 20}, {"KIND", T::SmallInt},
                                    {"VAL", T::Float}, {"AT", T::DateTime}},
                                   {});
    for (int i = 0; i < kRows; ++i)
        p.Rows.push_back({Variant(i), Variant("n" + std::to_string(i)), Variant(std::int16_t(i % 7)), Variant(i * 0.5),
                          Variant::FromDate(36526.0 + i)});
    TOpenDataSet f(std::move(p));
    TClientDataSet& ds = *f.ds;
    TField* id = ds.FieldByName("ID");
    EXPECT_EQ(ds.RecordCount(), kRows);

    // Forward and backward over every row.
    int expected = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) ASSERT_EQ(id->AsInteger(), expected++);
    EXPECT_EQ(expected, kRows);
    for (ds.Last(); !ds.Bof(); ds.Prior()) ASSERT_EQ(id->AsInteger(), --expected);
    EXPECT_EQ(expected, 0);
    ds.SetRecNo(501);
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "n500");
    EXPECT_EQ(ds.FieldByName("AT")->AsDateTime(), 36526.0 + 500);
    EXPECT_EQ(ds.FieldByName("KIND")->AsInteger(), 500 % 7);

    // A bookmark, a locate and a lookup.
    const TBookmark mark = ds.GetBookmark();
    EXPECT_TRUE(ds.Locate("NAME", Variant("N777"), TLocateOption::loCaseInsensitive));
    EXPECT_EQ(ds.RecNo(), 778);
    EXPECT_EQ(ds.Lookup("ID", Variant(12), "VAL").AsDouble(), 6.0);
    ds.GotoBookmark(mark);
    EXPECT_EQ(id->AsInteger(), 500);

    // Edit a sealed row, insert before it, delete after it.
    ds.Edit();
    ds.FieldByName("NAME")->SetAsString("quinientos, más");
    ds.Post();
    ds.Insert();
    id->SetAsInteger(-1);
    ds.FieldByName("KIND")->SetAsInteger(3);
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 501);
    ds.SetRecNo(900);
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), kRows);
    ds.GotoBookmark(mark);
    EXPECT_EQ(ds.RecNo(), 502);
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "quinientos, más");

    // A filter over the spilled rows, the edited and inserted ones included.
    ds.SetFilter("KIND = 3");
    ds.SetFiltered(true);
    int kind3 = 1;  // the inserted row
    for (int i = 0; i < kRows; ++i) kind3 += i % 7 == 3 && i != 898;
    EXPECT_EQ(ds.RecordCount(), kind3);
    std::vector<int> ids;
    for (ds.First(); !ds.Eof(); ds.Next()) ids.push_back(id->AsInteger());
    EXPECT_EQ(ids.front(), 3);
    EXPECT_NE(std::find(ids.begin(), ids.end(), -1), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 898), ids.end());
    EXPECT_TRUE(ds.Locate("ID", Variant(997)));
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), kRows);
}

TEST(DataSetSpill, AFolderThatCannotTakeTheRowsLeavesTheDataSetClosed) {
    TTinySpill tiny(4, "/nonexistent-morvex-folder");
    remote::TDataPacket p = Packet({{"ID", TPacketType::Integer}}, {});
    for (int i = 0; i < 20; ++i) p.Rows.push_back({Variant(i)});
    classes::TComponent owner(nullptr);
    auto* ds = new TClientDataSet(&owner);
    ds->SetName("QryNmFuente");
    try {
        ds->SetDataPacket(std::move(p));
        FAIL() << "no error";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "QryNmFuente: Cannot keep the rows in a temporary file in "
                               "'/nonexistent-morvex-folder': No such file or directory");
    }
    EXPECT_FALSE(ds->Active());
}
