/*
 * Hands a parsed property value to setters as the type they ask for. A value of the wrong kind is
 * refused, not converted, except that an integer also serves as a float. The accessors test the
 * kind before reading the matching field, and failures go through Expected, which takes the line
 * and description from the value itself.
 */
#include "platform/classes/resvalue.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace classes {

namespace {
[[noreturn]] void Expected(const TResValue& v, const char* what) {
    throw rtl::EReadError("Line " + std::to_string(v.line) + ": " + what + " expected, found " + v.Describe());
}
} // namespace

long long TResValue::AsInteger() const {
    if (kind == Kind::Integer) return integer;
    Expected(*this, "an integer");
}

double TResValue::AsFloat() const {
    if (kind == Kind::Float) return real;
    // The parser makes 12 an Integer and 12.0 a Float, so a float property written without a point
    // arrives here.
    if (kind == Kind::Integer) return static_cast<double>(integer);
    Expected(*this, "a number");
}

bool TResValue::AsBoolean() const {
    if (kind == Kind::Ident) {
        if (rtl::SameText(text, "True")) return true;
        if (rtl::SameText(text, "False")) return false;
    }
    Expected(*this, "True or False");
}

const std::string& TResValue::AsString() const {
    if (kind == Kind::String) return text;
    Expected(*this, "a text");
}

const std::string& TResValue::AsIdent() const {
    if (kind == Kind::Ident) return text;
    Expected(*this, "an identifier");
}

std::vector<std::string> TResValue::AsStrings() const {
    if (kind != Kind::List) Expected(*this, "a list of texts");
    std::vector<std::string> out;
    // One item of another kind fails the whole list, and the message carries that item's line.
    for (const auto& v : list) out.push_back(v.AsString());
    return out;
}

std::string TResValue::Describe() const {
    switch (kind) {
    case Kind::Integer: return std::to_string(integer);
    case Kind::Float: return rtl::FloatToStr(real);
    case Kind::String: return "'" + text + "'";
    case Kind::Ident: return text;
    case Kind::Set: return "a set";
    case Kind::List: return "a list";
    case Kind::Collection: return "a collection";
    case Kind::Binary: return "binary data";
    }
    return "?";
}

} // namespace classes
