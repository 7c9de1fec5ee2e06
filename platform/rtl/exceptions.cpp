/*
 * Supplies the root exception's destructor and class name, and the runtime's message texts with
 * the offending value put in unchanged.
 */
#include "platform/rtl/exceptions.h"

namespace rtl {

Exception::~Exception() = default;

// The declaring macro overrides this with each class's own name; a class derived without it
// reports its base's name.
std::string Exception::ClassName() const { return "Exception"; }

namespace msg {
std::string InvalidInteger(const std::string& t) { return "'" + t + "' is not a valid integer value"; }
std::string InvalidFloat(const std::string& t) { return "'" + t + "' is not a valid floating point value"; }
std::string InvalidDate(const std::string& t) { return "'" + t + "' is not a valid date"; }
std::string InvalidDateTime(const std::string& t) { return "'" + t + "' is not a valid date and time"; }
std::string ListIndexError(long index) { return "List index out of bounds (" + std::to_string(index) + ")"; }
std::string VarArrayBounds() { return "Variant or safe array index out of bounds"; }
std::string OutOfMemory() { return "Out of memory"; }
} // namespace msg

} // namespace rtl
