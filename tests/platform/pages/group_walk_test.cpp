// The group walk on its own, over rows of keys: each group opens on its first
// row, outermost first, and closes innermost first while the cursor still
// stands on its last row; the cursor moves once per row.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/pages/group_walk.h"

namespace {

using TKeys = std::vector<std::string>;  // a row's key at each level, outermost first

// Rows of keys with a cursor over them; it counts its moves and, as a
// dataset past its end does, keeps the last row current once it has left it.
class TFakeRows {
public:
    using Key = std::string;

    explicit TFakeRows(std::vector<TKeys> rows) : rows_(std::move(rows)) {}

    bool AtEnd() const { return at_ >= rows_.size(); }
    void Next() {
        ++at_;
        ++moves_;
    }
    Key CurrentKey(std::size_t level) { return rows_.at(at_).at(level); }
    bool NextKey(std::size_t level, Key& key) {
        if (at_ + 1 >= rows_.size()) return false;
        key = rows_[at_ + 1].at(level);
        return true;
    }
    bool SameKey(const Key& next, const Key& current) const { return next == current; }

    // The row the cursor stands on, counted from 1.
    std::size_t RowNo() const { return at_ + 1; }
    int Moves() const { return moves_; }

private:
    std::vector<TKeys> rows_;
    std::size_t at_ = 0;
    int moves_ = 0;
};

struct TWalkCase {
    const char* Name;
    std::size_t Levels;
    std::vector<TKeys> Rows;
    // What the hooks saw, with the row the cursor stood on: "open0@1" opens
    // the outermost group on row 1, "row@1" prints row 1, "close1@2" closes
    // the group inside it on row 2.
    std::string Events;
};

void PrintTo(const TWalkCase& c, std::ostream* os) { *os << c.Name; }

class GroupWalkTest : public ::testing::TestWithParam<TWalkCase> {};

TEST_P(GroupWalkTest, FootersSeeTheLastRowOfTheirGroup) {
    const TWalkCase& c = GetParam();
    TFakeRows rows(c.Rows);
    std::string events;
    auto note = [&](const std::string& what) {
        if (!events.empty()) events += ' ';
        events += what + "@" + std::to_string(rows.RowNo());
    };
    pages::WalkGroups(
        rows, c.Levels, [&](std::size_t level) { note("open" + std::to_string(level)); }, [&] { note("row"); },
        [&](std::size_t level) { note("close" + std::to_string(level)); });
    EXPECT_EQ(events, c.Events);
    EXPECT_EQ(rows.Moves(), static_cast<int>(c.Rows.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Walks, GroupWalkTest,
    ::testing::Values(
        TWalkCase{"NoRows", 2, {}, ""},
        TWalkCase{"OneRow", 2, {{"A", "x"}}, "open0@1 open1@1 row@1 close1@1 close0@1"},
        TWalkCase{"NoGroups", 0, {{}, {}}, "row@1 row@2"},
        TWalkCase{"OneGroupOfAllRows", 1, {{"A"}, {"A"}, {"A"}}, "open0@1 row@1 row@2 row@3 close0@3"},
        // The outer key changes with the inner one.
        TWalkCase{"NestedGroupsBreakTogether", 2, {{"A", "x"}, {"B", "y"}},
                  "open0@1 open1@1 row@1 close1@1 close0@1 open0@2 open1@2 row@2 close1@2 close0@2"},
        // An inner group ends with its outer group even where its own key
        // stays the same.
        TWalkCase{"OuterBreakClosesTheInnerGroup", 2, {{"A", "x"}, {"B", "x"}},
                  "open0@1 open1@1 row@1 close1@1 close0@1 open0@2 open1@2 row@2 close1@2 close0@2"},
        TWalkCase{"BreakOnlyInTheInnerGroup", 2, {{"A", "x"}, {"A", "x"}, {"A", "y"}},
                  "open0@1 open1@1 row@1 row@2 close1@2 open1@3 row@3 close1@3 close0@3"},
        // Three levels: the middle key changes, so the middle and inner
        // groups close and open again while the outer one goes on.
        TWalkCase{"BreakInTheMiddleLevel", 3, {{"A", "x", "1"}, {"A", "y", "1"}},
                  "open0@1 open1@1 open2@1 row@1 close2@1 close1@1 open1@2 open2@2 row@2 close2@2 close1@2 "
                  "close0@2"}),
    [](const ::testing::TestParamInfo<TWalkCase>& info) { return std::string(info.param.Name); });

} // namespace
