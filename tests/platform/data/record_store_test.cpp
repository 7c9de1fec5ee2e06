// The record store's texts share one buffer per column: values replaced by
// shorter, longer and empty texts, rows inserted and deleted around them,
// and nulls, all read back as they were put.
#include <gtest/gtest.h>

#include "platform/data/record_store.h"

using data::TFieldType;
using data::TRecordStore;

namespace {

std::vector<std::string> Texts(const TRecordStore& s) {
    std::vector<std::string> out;
    for (int r = 0; r < s.RowCount(); ++r) out.push_back(s.IsNull(r, 1) ? "NULL" : s.Get(r, 1).AsString());
    return out;
}

TEST(RecordStoreTexts, EditsInsertsAndDeletesKeepEveryValue) {
    TRecordStore s({{"N", TFieldType::ftInteger, 0, false}, {"T", TFieldType::ftString, 20, false}});
    for (const char* t : {"uno", "dos", "tres"}) s.Set(s.AppendRow(), 1, rtl::Variant(std::string(t)));
    s.Set(0, 1, rtl::Variant(std::string("un texto más largo")));  // longer: placed anew
    s.Set(1, 1, rtl::Variant(std::string("d")));                   // shorter: in place
    s.Set(2, 1, rtl::Variant(std::string()));                      // empty, not null
    EXPECT_EQ(Texts(s), (std::vector<std::string>{"un texto más largo", "d", ""}));

    s.InsertRow(1);  // a row of nulls
    EXPECT_EQ(Texts(s), (std::vector<std::string>{"un texto más largo", "NULL", "d", ""}));
    s.Set(1, 1, rtl::Variant(std::string("nuevo")));
    s.DeleteRow(0);
    s.Set(0, 1, rtl::Variant::Null());
    EXPECT_EQ(Texts(s), (std::vector<std::string>{"NULL", "d", ""}));
    s.Set(0, 1, rtl::Variant(std::string("otra vez")));
    s.ShrinkToFit();
    EXPECT_EQ(Texts(s), (std::vector<std::string>{"otra vez", "d", ""}));

    s.Clear();
    EXPECT_EQ(s.RowCount(), 0);
    s.Set(s.AppendRow(), 1, rtl::Variant(std::string("después")));
    EXPECT_EQ(Texts(s), (std::vector<std::string>{"después"}));
}

} // namespace
