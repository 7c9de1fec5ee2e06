#pragma once
// The walk of a report's rows in nested groups, as both report kits print
// them: the template engine's data sections and the banded layouts.
//
// Every row has a key at each group level, outermost first; a group is a run
// of rows whose key at its level and at every level outside it stays the
// same.  The walk enters the rows from the first and, for each one:
//   - opens the groups that start on it, from the outermost whose key
//     changed down to the innermost (all of them on the first row);
//   - prints the row;
//   - reads the next row's keys without moving, and closes the groups that
//     end with this row, innermost first, down to the outermost whose key
//     changes there (all of them on the last row).
// So a group's footer sees the cursor on the last row of its group, and the
// cursor moves once per row: whatever follows its moves runs once per row.
//
// The cursor gives
//   typename Key;
//   bool AtEnd() const;                         past the last row, or no rows
//   void Next();
//   Key CurrentKey(std::size_t level);          the current row's key
//   bool NextKey(std::size_t level, Key& key);  the next row's key, without
//                                               moving; false on the last row
//   bool SameKey(const Key& next, const Key& current) const;
// and the hooks are called as openGroup(level), row(), closeGroup(level).
// The next row's keys are read outermost first and only until one changes.
#include <cstddef>
#include <vector>

namespace pages {

template <class Cursor, class OpenGroup, class Row, class CloseGroup>
void WalkGroups(Cursor& rows, std::size_t levels, OpenGroup&& openGroup, Row&& row, CloseGroup&& closeGroup) {
    using Key = typename Cursor::Key;
    std::vector<Key> keys(levels);
    Key next{};
    std::size_t opening = 0;  // the outermost group that starts on this row
    while (!rows.AtEnd()) {
        for (std::size_t i = 0; i < levels; ++i) keys[i] = rows.CurrentKey(i);
        for (std::size_t i = opening; i < levels; ++i) openGroup(i);
        row();

        std::size_t closing = levels;  // the outermost group that ends with this row
        for (std::size_t i = 0; i < levels && closing == levels; ++i)
            if (!rows.NextKey(i, next) || !rows.SameKey(next, keys[i])) closing = i;
        for (std::size_t i = levels; i-- > closing;) closeGroup(i);

        rows.Next();
        opening = closing;
    }
}

} // namespace pages
