#pragma once
// The vocabulary of the data-access layer: field types, field kinds, dataset
// states, the events a dataset sends to its data sources, parameter types
// and locate options, with the identifiers that form resources write for
// them (ftSmallint, fkLookup, ptInput, ...).
#include <string>
#include <string_view>

namespace data {

enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftMemo,
    ftFixedChar,
    ftWideString,
    ftLargeint
};

// Data fields read a column of the rows; calculated fields get their value
// from the dataset's OnCalcFields; lookup fields find it in another dataset.
enum class TFieldKind { fkData, fkCalculated, fkLookup };

// dsCalcFields and dsFilter are reported only while OnCalcFields or
// OnFilterRecord runs.
enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter };

// What a dataset tells its data sources, and they their data links.
enum class TDataEvent {
    deFieldChange,      // a field's value was set (the field comes with it)
    deRecordChange,     // the current record changed in place
    deDataSetChange,    // anything may have changed: reread everything
    deDataSetScroll,    // the cursor moved by a distance
    deLayoutChange,     // fields were added, removed or reordered
    deUpdateRecord,     // controls: write pending edits into the fields now
    deUpdateState,      // the dataset's state changed
    deCheckBrowseMode,  // the dataset is about to leave edit or insert state
    deFocusControl      // a control should take the focus for a field
};

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// Locate options: none means exact equality of values.
enum class TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };

class TLocateOptions {
public:
    TLocateOptions() = default;
    TLocateOptions(TLocateOption o) : bits_(static_cast<unsigned>(o)) {}  // NOLINT: a single option reads as a set
    bool Has(TLocateOption o) const { return (bits_ & static_cast<unsigned>(o)) != 0; }
    friend TLocateOptions operator|(TLocateOptions a, TLocateOptions b) {
        TLocateOptions r;
        r.bits_ = a.bits_ | b.bits_;
        return r;
    }

private:
    unsigned bits_ = 0;
};
inline TLocateOptions operator|(TLocateOption a, TLocateOption b) { return TLocateOptions(a) | TLocateOptions(b); }

// Resource identifiers.  The parsers raise EReadError naming the property
// for an identifier they do not know.
std::string FieldTypeIdent(TFieldType t);   // "ftSmallint"
std::string FieldTypeName(TFieldType t);    // "Smallint", as messages name types
TFieldType FieldTypeFromIdent(std::string_view ident, std::string_view property);
TFieldKind FieldKindFromIdent(std::string_view ident, std::string_view property);
TParamType ParamTypeFromIdent(std::string_view ident, std::string_view property);

// Types whose values are texts, numbers or dates.
bool IsTextType(TFieldType t);
bool IsNumericType(TFieldType t);
bool IsDateTimeType(TFieldType t);

} // namespace data
