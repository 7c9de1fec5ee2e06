/*
 * Translates field types, field kinds and parameter types between enumerators and their
 * identifiers, and sorts field types into text, numeric and date-time groups. Lookups scan small
 * constant tables from the top. An unknown identifier raises EReadError, while an enumerator
 * without a table row is treated as the unknown type.
 */
#include "platform/data/db_types.h"

#include <utility>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace data {

namespace {

struct TypeEntry {
    TFieldType type;
    const char* ident;
    const char* name;
};

// The ftUnknown row must stay first, because Entry falls back on it. A field type added to the
// enumeration needs a row here, or it will be reported as Unknown and its identifier refused.
constexpr TypeEntry kTypes[] = {
    {TFieldType::ftUnknown, "ftUnknown", "Unknown"},       {TFieldType::ftString, "ftString", "String"},
    {TFieldType::ftSmallint, "ftSmallint", "Smallint"},    {TFieldType::ftInteger, "ftInteger", "Integer"},
    {TFieldType::ftWord, "ftWord", "Word"},                {TFieldType::ftBoolean, "ftBoolean", "Boolean"},
    {TFieldType::ftFloat, "ftFloat", "Float"},             {TFieldType::ftCurrency, "ftCurrency", "Currency"},
    {TFieldType::ftDate, "ftDate", "Date"},                {TFieldType::ftTime, "ftTime", "Time"},
    {TFieldType::ftDateTime, "ftDateTime", "DateTime"},    {TFieldType::ftBlob, "ftBlob", "Blob"},
    {TFieldType::ftMemo, "ftMemo", "Memo"},                {TFieldType::ftFixedChar, "ftFixedChar", "FixedChar"},
    {TFieldType::ftWideString, "ftWideString", "WideString"}, {TFieldType::ftLargeint, "ftLargeint", "Largeint"},
};

// The table is taken by reference to an array, so its length is deduced and a new row needs no
// other change. The property name serves only the error text: fkFoo for FieldKind gives "Invalid
// property value fkFoo for FieldKind".
template <class E, std::size_t N>
E FromIdent(const std::pair<const char*, E> (&table)[N], std::string_view ident, std::string_view property) {
    for (const auto& [name, value] : table)
        if (rtl::SameText(name, ident)) return value;
    throw rtl::EReadError("Invalid property value " + std::string(ident) + " for " + std::string(property));
}

constexpr std::pair<const char*, TFieldKind> kKinds[] = {
    {"fkData", TFieldKind::fkData}, {"fkCalculated", TFieldKind::fkCalculated}, {"fkLookup", TFieldKind::fkLookup}};

constexpr std::pair<const char*, TParamType> kParamTypes[] = {
    {"ptUnknown", TParamType::ptUnknown}, {"ptInput", TParamType::ptInput},   {"ptOutput", TParamType::ptOutput},
    {"ptInputOutput", TParamType::ptInputOutput}, {"ptResult", TParamType::ptResult}};

const TypeEntry& Entry(TFieldType t) {
    for (const auto& e : kTypes)
        if (e.type == t) return e;
    // Returning a row in every case lets the callers read its strings without a check.
    return kTypes[0];
}

} // namespace

std::string FieldTypeIdent(TFieldType t) { return Entry(t).ident; }
std::string FieldTypeName(TFieldType t) { return Entry(t).name; }

TFieldType FieldTypeFromIdent(std::string_view ident, std::string_view property) {
    // Compares the identifier column only: ftString is found, the plain name String is refused.
    // The rows have three members, so FromIdent, which takes pairs, cannot search them.
    for (const auto& e : kTypes)
        if (rtl::SameText(e.ident, ident)) return e.type;
    throw rtl::EReadError("Invalid property value " + std::string(ident) + " for " + std::string(property));
}

TFieldKind FieldKindFromIdent(std::string_view ident, std::string_view property) {
    return FromIdent(kKinds, ident, property);
}

TParamType ParamTypeFromIdent(std::string_view ident, std::string_view property) {
    return FromIdent(kParamTypes, ident, property);
}

// A memo counts as text, a blob does not.
bool IsTextType(TFieldType t) {
    return t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftWideString ||
           t == TFieldType::ftMemo;
}

bool IsNumericType(TFieldType t) {
    switch (t) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftWord: case TFieldType::ftLargeint:
    // Booleans belong to the numeric group; dates and times do not.
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftBoolean:
        return true;
    default:
        return false;
    }
}

// The three groups do not overlap, and ftUnknown and ftBlob belong to none of them, so code that
// branches on the groups needs a case for the rest.
bool IsDateTimeType(TFieldType t) {
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime;
}

} // namespace data
