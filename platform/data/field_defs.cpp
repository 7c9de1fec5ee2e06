/*
 * Stores column definitions in order and keeps names added through Add unique without regard to
 * case.
 */
#include "platform/data/field_defs.h"

#include "platform/data/db_error.h"
#include "platform/rtl/strings.h"

namespace data {

const TFieldDef& TFieldDefs::operator[](int i) const {
    if (i < 0 || i >= Count()) throw rtl::EListError(rtl::msg::ListIndexError(i));
    return defs_[static_cast<std::size_t>(i)];
}

TFieldDef& TFieldDefs::Add(std::string name, TFieldType type, int size, bool required) {
    if (IndexOf(name) >= 0) DatabaseError(dbmsg::DuplicateFieldName(name));
    defs_.push_back({std::move(name), type, size, required});
    // The reference points into the vector, so a later Add may invalidate it; finish using it
    // before adding another definition.
    return defs_.back();
}

int TFieldDefs::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (rtl::SameText(defs_[i].Name, name)) return static_cast<int>(i);
    return -1;
}

} // namespace data
