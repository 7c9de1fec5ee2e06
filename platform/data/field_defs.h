#pragma once
// Field definitions: the typed columns of a dataset's rows (name, type,
// size of a text, required).  A client dataset takes them from the data
// packet it receives, or from FieldDefs (declared in code or in a resource)
// when it creates an empty local table.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/db_types.h"

namespace data {

struct TFieldDef {
    std::string Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;  // characters of a text column; 0 otherwise
    bool Required = false;
};

class TFieldDefs {
public:
    int Count() const { return static_cast<int>(defs_.size()); }
    const TFieldDef& operator[](int i) const;
    TFieldDef& Add(std::string name, TFieldType type, int size = 0, bool required = false);
    void Clear() { defs_.clear(); }
    // Position of a name (without regard to case), -1 when absent.
    int IndexOf(std::string_view name) const;
    const std::vector<TFieldDef>& Items() const { return defs_; }
    void Assign(std::vector<TFieldDef> defs) { defs_ = std::move(defs); }

    auto begin() const { return defs_.begin(); }
    auto end() const { return defs_.end(); }

private:
    std::vector<TFieldDef> defs_;
};

} // namespace data
