#pragma once
// Reading the class library's property values out of form resources: colours
// written as names or numbers, sets written [a, b], and pictures named by
// resource (GlyphResource = 'NOTAS'), which are looked up in the resources
// of the module whose class is being read.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classes/reader.h"
#include "platform/classes/resvalue.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/resources.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/colors.h"
#include "platform/vcl/control.h"
#include "platform/vcl/set.h"

namespace vcl {

// clBtnFace, $00FF00 or a decimal number.
TColor ColorValue(const classes::TResValue& v);

// taLeftJustify, taRightJustify or taCenter; anything else raises EReadError
// naming the property.
TAlignment AlignmentValue(const classes::TResValue& v, const char* property);

// A set [a, b] whose names come from the table; an unknown name raises
// EReadError naming it.
template <class E>
TSet<E> SetValue(const classes::TResValue& v, const std::vector<std::pair<const char*, E>>& names) {
    if (v.kind != classes::TResValue::Kind::Set)
        throw rtl::EReadError("a set expected, found " + v.Describe());
    TSet<E> s;
    for (const std::string& n : v.set) {
        bool found = false;
        for (const auto& [name, e] : names)
            if (rtl::SameText(name, n)) {
                s.Include(e);
                found = true;
            }
        if (!found) throw rtl::EReadError("Invalid set element " + n);
    }
    return s;
}

// An enumeration written as one of the table's identifiers; anything else
// raises EReadError naming the property.
template <class E>
E EnumValue(const classes::TResValue& v, const std::vector<std::pair<const char*, E>>& names, const char* property) {
    for (const auto& [name, e] : names)
        if (rtl::SameText(name, v.AsIdent())) return e;
    throw rtl::EReadError("Invalid property value " + v.AsIdent() + " for " + property);
}

// The resources that carry `name` (of `kind`, when given) among those of the
// classes of the object being read, the most-derived class first; raises
// EResNotFound "Resource NAME not found" when none has it.
const rtl::TResourceModule& ResourcesWith(const classes::TReader& reader, std::string_view name,
                                          std::string_view kind = {});

} // namespace vcl
