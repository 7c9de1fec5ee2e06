// The published property that every component has: Tag.  Registering the
// component class here gives every registered class that derives from it
// (controls, menus, dialogs, datasets, report objects) the Tag a resource
// may set.
#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"

namespace classes {

namespace {
struct TComponentDescription {
    static void DescribeClass(TClassBuilder<TComponent>& b) { b.Prop("Tag", &TComponent::Tag); }
};
struct TComponentRegistrar {
    TComponentRegistrar() {
        detail::Register({"TComponent", typeid(TComponent), typeid(TComponent),
                          [](TClassInfo& info) {
                              TClassBuilder<TComponent> b(info);
                              TComponentDescription::DescribeClass(b);
                          },
                          detail::FactoryFor<TComponent>(), nullptr});
    }
    ~TComponentRegistrar() { detail::Unregister(typeid(TComponent)); }
} gComponentRegistrar;
} // namespace

} // namespace classes
