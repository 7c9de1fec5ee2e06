/*
 * Turns parsed resource values into colours and alignments, raising EReadError for what does not
 * fit, and finds the class whose module carries a named resource.
 */
#include "platform/vcl/resource_values.h"

#include "platform/classes/classinfo.h"

namespace vcl {

TColor ColorValue(const classes::TResValue& v) {
    if (v.kind == classes::TResValue::Kind::Integer) return static_cast<TColor>(v.integer);
    TColor c = 0;
    // A name IdentToColor does not know falls through to the same error as a value of the wrong
    // kind.
    if (v.kind == classes::TResValue::Kind::Ident && IdentToColor(v.text, c)) return c;
    throw rtl::EReadError("Invalid property value " + v.Describe() + " for a colour");
}

TAlignment AlignmentValue(const classes::TResValue& v, const char* property) {
    static const std::vector<std::pair<const char*, TAlignment>> names = {
        {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
    return EnumValue(v, names, property);
}

const rtl::TResourceModule& ResourcesWith(const classes::TReader& reader, std::string_view name,
                                          std::string_view kind) {
    const classes::TClassInfo* info = classes::ClassInfoOf(reader.Root());
    // Climbs from the root object's class to its ancestors, so a descendant's resource hides an
    // inherited one of the same name.
    for (const classes::TClassInfo* c = info; c; c = c->Parent)
        if (c->Resources && c->Resources->Find(name, kind)) return *c->Resources;
    throw rtl::EResNotFound("Resource " + std::string(name) + " not found");
}

} // namespace vcl
