#pragma once
// A property value as a form resource writes it: a number, a text, an
// identifier (True, clWhite, alClient, a component reference such as
// DtmNmRTiCo.QryNmFuente), a set [a, b], a list of values ( ... ), a
// collection < item ... end > or binary data { hex }.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace classes {

struct TResValue;
using TResProps = std::vector<std::pair<std::string, TResValue>>;

struct TResValue {
    enum class Kind { Integer, Float, String, Ident, Set, List, Collection, Binary };
    Kind kind = Kind::Integer;
    long long integer = 0;
    double real = 0;
    std::string text;                        // String and Ident
    std::vector<std::string> set;            // Set
    std::vector<TResValue> list;             // List
    std::vector<TResProps> items;            // Collection
    std::vector<std::uint8_t> bytes;         // Binary
    int line = 0;                            // where it stood, for messages

    // Declared here and defaulted below, once the type is complete: the
    // implicit ones would be checked while TResProps still names an
    // incomplete TResValue, which some compilers refuse.
    TResValue();
    TResValue(const TResValue&);
    TResValue(TResValue&&) noexcept;
    TResValue& operator=(const TResValue&);
    TResValue& operator=(TResValue&&) noexcept;
    ~TResValue();

    // Conversions; each raises EReadError naming what was expected.
    long long AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    const std::string& AsString() const;
    const std::string& AsIdent() const;
    std::vector<std::string> AsStrings() const;  // a list of texts
    std::string Describe() const;                // for messages
};

inline TResValue::TResValue() = default;
inline TResValue::TResValue(const TResValue&) = default;
inline TResValue::TResValue(TResValue&&) noexcept = default;
inline TResValue& TResValue::operator=(const TResValue&) = default;
inline TResValue& TResValue::operator=(TResValue&&) noexcept = default;
inline TResValue::~TResValue() = default;

} // namespace classes
