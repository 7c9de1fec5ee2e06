#pragma once
// Errors of the data-access layer: EDatabaseError with the class library's
// message texts, prefixed by the name of the component concerned
// ("QryAgrupado: Field 'COD_X' not found") when it has one.
#include <string>

#include "platform/rtl/exceptions.h"

namespace classes {
class TComponent;
}

namespace data {

[[noreturn]] void DatabaseError(const std::string& message, const classes::TComponent* component = nullptr);

namespace dbmsg {
std::string FieldNotFound(const std::string& name);         // Field 'X' not found
std::string ParameterNotFound(const std::string& name);     // Parameter 'X' not found
std::string DuplicateFieldName(const std::string& name);    // Duplicate field name 'X'
std::string FieldRequired(const std::string& name);         // Field 'X' must have a value
std::string FieldReadOnly(const std::string& name);         // Field 'X' cannot be modified
std::string FieldNoDataSet(const std::string& name);        // Field 'X' has no dataset
std::string LookupInfoIncomplete(const std::string& name);  // Lookup information for field 'X' is incomplete
std::string FieldRange(double value, const std::string& name, double low, double high);
std::string DataSetOpen();     // Cannot perform this operation on an open dataset
std::string DataSetClosed();   // Cannot perform this operation on a closed dataset
std::string DataSetEmpty();    // Cannot perform this operation on an empty dataset
std::string NotEditing();      // Dataset not in edit or insert mode
std::string RecordNotFound();  // Record not found
std::string FieldIndexError(); // Field index out of range
std::string MissingDataPacket(); // Missing data provider or data packet
} // namespace dbmsg

} // namespace data
