#pragma once
// The root of the class hierarchy: every object of the class library and of
// the module derives from TObject, so that class names can be shown and
// tested at run time ("is this a TMSDBQbe?") the way the module expects.
#include <string>
#include <typeinfo>

namespace rtl {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    // The class name as the module knows it ("TfrmFormaReporte"), without
    // any C++ namespace.
    virtual std::string ClassName() const;
};

// Unqualified, demangled name of a C++ type_info.
std::string DemangledClassName(const std::type_info& info);

// The equivalent of "Obj is T".
template <class T, class U>
inline bool Is(const U* obj) { return dynamic_cast<const T*>(obj) != nullptr; }

} // namespace rtl
