/*
 * Holds the typed parameters of a statement and finds their names in its text. ParseSQL gets the
 * names from StatementParamNames and can rebuild the list from them, carrying over what is known
 * of parameters that remain. SetValue stores a value as given, and TypedValue converts it to the
 * declared type on reading. Lookups by name ignore letter case.
 */
#include "platform/data/params.h"

#include <cctype>

#include "platform/classes/resvalue.h"
#include "platform/data/db_error.h"
#include "platform/rtl/strings.h"

namespace data {

// ---------------------------------------------------------------- TParam

void TParam::SetValue(const rtl::Variant& value) {
    // Only an unknown type is inferred, so the first value with a recognised type settles it.
    // After an Integer, setting the text '12' keeps ftInteger, and TypedValue reads it back as the
    // integer 12.
    if (dataType_ == TFieldType::ftUnknown) {
        switch (value.VarType()) {
        case rtl::TVarType::SmallInt: dataType_ = TFieldType::ftSmallint; break;
        case rtl::TVarType::Integer: dataType_ = TFieldType::ftInteger; break;
        case rtl::TVarType::Int64: dataType_ = TFieldType::ftLargeint; break;
        case rtl::TVarType::Double: dataType_ = TFieldType::ftFloat; break;
        case rtl::TVarType::Date: dataType_ = TFieldType::ftDateTime; break;
        case rtl::TVarType::String: dataType_ = TFieldType::ftString; break;
        case rtl::TVarType::Boolean: dataType_ = TFieldType::ftBoolean; break;
        case rtl::TVarType::Blob: dataType_ = TFieldType::ftBlob; break;
        // Other kinds of value leave the type unknown, so a later value can still decide it.
        default: break;
        }
    }
    value_ = value;
}

// Converts on each call and leaves value_ as it was set. A null stays null whatever the declared
// type.
rtl::Variant TParam::TypedValue() const {
    if (IsNull()) return rtl::Variant::Null();
    switch (dataType_) {
    case TFieldType::ftSmallint: return rtl::Variant(value_.AsSmallInt());
    case TFieldType::ftInteger: case TFieldType::ftWord: return rtl::Variant(value_.AsInteger());
    case TFieldType::ftLargeint: return rtl::Variant(value_.AsInt64());
    case TFieldType::ftFloat: case TFieldType::ftCurrency: return rtl::Variant(value_.AsDouble());
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime:
        return rtl::Variant::FromDate(value_.AsDateTime());
    case TFieldType::ftString: case TFieldType::ftFixedChar: case TFieldType::ftWideString: case TFieldType::ftMemo:
        return rtl::Variant(value_.AsString());
    case TFieldType::ftBoolean: return rtl::Variant(value_.AsBoolean());
    case TFieldType::ftBlob:
        if (value_.VarType() == rtl::TVarType::Blob) return value_;
        {
            // A value that is not a blob becomes the bytes of its text: the string AB gives the
            // two bytes 65 and 66.
            std::string s = value_.AsString();
            return rtl::Variant::FromBytes(rtl::TBytes(s.begin(), s.end()));
        }
    case TFieldType::ftUnknown: break;
    }
    return value_;
}

// ---------------------------------------------------------------- TParams

TParam& TParams::operator[](int index) {
    if (index < 0 || index >= Count()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    return items_[static_cast<std::size_t>(index)];
}

const TParam& TParams::operator[](int index) const {
    if (index < 0 || index >= Count()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    return items_[static_cast<std::size_t>(index)];
}

// Returns the first match. CreateParam does not check for duplicates, so a second parameter of the
// same name is reachable only by index.
TParam* TParams::FindParam(std::string_view name) {
    for (TParam& p : items_)
        if (rtl::SameText(p.Name(), name)) return &p;
    return nullptr;
}

const TParam* TParams::FindParam(std::string_view name) const {
    for (const TParam& p : items_)
        if (rtl::SameText(p.Name(), name)) return &p;
    return nullptr;
}

TParam& TParams::ParamByName(std::string_view name) {
    TParam* p = FindParam(name);
    // DatabaseError raises, so the pointer is not null below.
    if (!p) DatabaseError(dbmsg::ParameterNotFound(std::string(name)), owner_);
    return *p;
}

const TParam& TParams::ParamByName(std::string_view name) const {
    const TParam* p = FindParam(name);
    if (!p) DatabaseError(dbmsg::ParameterNotFound(std::string(name)), owner_);
    return *p;
}

TParam& TParams::CreateParam(TFieldType type, std::string name, TParamType paramType) {
    items_.emplace_back(std::move(name), type, paramType);
    // The items sit in a deque, so appending more parameters keeps this reference valid; replacing
    // the whole list does not.
    return items_.back();
}

void TParams::Assign(const TParams& other) {
    // Only the items are copied; owner_ stays, so errors go on naming this list's own owner.
    if (&other != this) items_ = other.items_;
}

// Returns the names in order of first appearance. Without create, the existing parameters are left
// alone.
std::vector<std::string> TParams::ParseSQL(std::string_view statement, bool create) {
    std::vector<std::string> names = StatementParamNames(statement);
    if (create) {
        // Built apart because FindParam still needs the old items during the loop. With parameters
        // A and B, a statement using :b and :c yields b with the type and value of B, then a new
        // c; A is dropped.
        std::deque<TParam> next;
        for (const std::string& n : names) {
            TParam p(n, TFieldType::ftUnknown, TParamType::ptInput);
            if (const TParam* old = FindParam(n)) {
                p.SetDataType(old->DataType());
                p.SetParamType(old->ParamType());
                p.SetValue(old->Value());
            }
            next.push_back(std::move(p));
        }
        items_ = std::move(next);
    }
    return names;
}

void TParams::ReadResource(const classes::TResValue& value) {
    if (value.kind != classes::TResValue::Kind::Collection) throw rtl::EReadError("Params: a collection expected");
    // Filled apart and moved in at the end, so a failed read leaves the current parameters
    // unchanged.
    std::deque<TParam> read;
    for (const classes::TResProps& item : value.items) {
        TParam p;
        for (const auto& [name, v] : item) {
            if (rtl::SameText(name, "Name")) p.SetName(v.AsString());
            else if (rtl::SameText(name, "DataType")) p.SetDataType(FieldTypeFromIdent(v.AsIdent(), "DataType"));
            else if (rtl::SameText(name, "ParamType")) p.SetParamType(ParamTypeFromIdent(v.AsIdent(), "ParamType"));
            else if (rtl::SameText(name, "Value")) {
                switch (v.kind) {
                case classes::TResValue::Kind::Integer: p.SetValue(rtl::Variant(v.integer)); break;
                case classes::TResValue::Kind::Float: p.SetValue(rtl::Variant(v.real)); break;
                case classes::TResValue::Kind::String: p.SetValue(rtl::Variant(v.text)); break;
                default: p.SetValue(rtl::Variant(v.AsBoolean()));
                }
            } else if (!rtl::SameText(name, "Size")) {
                // Size is accepted but its value is not kept; any other unknown property stops the
                // read.
                throw rtl::EReadError("Property " + name + " does not exist in a parameter");
            }
        }
        if (p.Name().empty()) throw rtl::EReadError("A parameter without Name");
        read.push_back(std::move(p));
    }
    items_ = std::move(read);
}

// ---------------------------------------------------------------- markers

std::vector<std::string> StatementParamNames(std::string_view s) {
    std::vector<std::string> names;
    // Keeps the first spelling of a name: :Id followed by :ID yields just Id. The empty name left
    // by a colon with no name after it is dropped.
    auto add = [&names](std::string name) {
        if (name.empty()) return;
        for (const std::string& n : names)
            if (rtl::SameText(n, name)) return;
        names.push_back(std::move(name));
    };
    auto nameChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
               static_cast<unsigned char>(c) >= 0x80;
    };
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (c == '\'' || c == '"') {  // a literal or a quoted identifier
            // A doubled quote needs no special case: 'it''s' is skipped as two adjacent literals.
            // An unclosed quote skips the rest of the text.
            std::size_t close = s.find(c, i + 1);
            i = close == std::string_view::npos ? n : close + 1;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {  // a comment to the end of the line
            std::size_t eol = s.find('\n', i);
            i = eol == std::string_view::npos ? n : eol + 1;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            std::size_t close = s.find("*/", i + 2);
            i = close == std::string_view::npos ? n : close + 2;
        } else if (c == ':') {
            if (i + 1 < n && s[i + 1] == ':') {
                // Both colons are passed over together; otherwise a cast such as x::int would
                // yield a parameter named int.
                i += 2;
            } else if (i + 1 < n && s[i + 1] == '"') {
                std::size_t close = s.find('"', i + 2);
                // Without a closing quote the name runs to the end of the text, and i then lands
                // past n, which ends the loop.
                if (close == std::string_view::npos) close = n;
                add(std::string(s.substr(i + 2, close - i - 2)));
                i = close + 1;
            } else {
                // Steps over the colon, then takes the longest run of name characters: :id, gives
                // id and stops at the comma.
                std::size_t b = ++i;
                while (i < n && nameChar(s[i])) ++i;
                add(std::string(s.substr(b, i - b)));
            }
        } else {
            ++i;
        }
    }
    return names;
}

} // namespace data
