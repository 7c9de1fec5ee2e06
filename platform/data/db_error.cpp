/*
 * Builds the message texts of the data-access layer and raises them. The builders only return a
 * string; nothing is thrown until a text is handed to DatabaseError, which adds the component's
 * name.
 */
#include "platform/data/db_error.h"

#include "platform/classes/component.h"
#include "platform/rtl/strings.h"

namespace data {

// A null or unnamed component gives the bare message. The function never returns, so callers need
// no code path after it.
void DatabaseError(const std::string& message, const classes::TComponent* component) {
    if (component && !component->Name().empty()) throw rtl::EDatabaseError(component->Name() + ": " + message);
    throw rtl::EDatabaseError(message);
}

namespace dbmsg {

namespace {
// The name is inserted unchanged: an empty one gives '' and an apostrophe inside it is not
// doubled.
std::string Quoted(const std::string& name) { return "'" + name + "'"; }

// Range limits and values as the class library prints them (%g).
std::string Number(double v) { return rtl::FloatToStr(v); }
} // namespace

std::string FieldNotFound(const std::string& name) { return "Field " + Quoted(name) + " not found"; }
std::string ParameterNotFound(const std::string& name) { return "Parameter " + Quoted(name) + " not found"; }
std::string DuplicateFieldName(const std::string& name) { return "Duplicate field name " + Quoted(name); }
std::string FieldRequired(const std::string& name) { return "Field " + Quoted(name) + " must have a value"; }
std::string FieldReadOnly(const std::string& name) { return "Field " + Quoted(name) + " cannot be modified"; }
std::string FieldNoDataSet(const std::string& name) { return "Field " + Quoted(name) + " has no dataset"; }
std::string LookupInfoIncomplete(const std::string& name) {
    return "Lookup information for field " + Quoted(name) + " is incomplete";
}
// Takes doubles whatever the field's type. A value of 300 for field X with limits 0 and 255 reads:
// 300 is not a valid value for field 'X'. The allowed range is 0 to 255.
std::string FieldRange(double value, const std::string& name, double low, double high) {
    return Number(value) + " is not a valid value for field " + Quoted(name) + ". The allowed range is " +
           Number(low) + " to " + Number(high);
}
std::string DataSetOpen() { return "Cannot perform this operation on an open dataset"; }
std::string DataSetClosed() { return "Cannot perform this operation on a closed dataset"; }
std::string DataSetEmpty() { return "Cannot perform this operation on an empty dataset"; }
std::string NotEditing() { return "Dataset not in edit or insert mode"; }
std::string RecordNotFound() { return "Record not found"; }
std::string FieldIndexError() { return "Field index out of range"; }
std::string MissingDataPacket() { return "Missing data provider or data packet"; }

} // namespace dbmsg

} // namespace data
