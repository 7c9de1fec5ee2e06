#pragma once
// Class information for the resource reader and for binding by name: each
// class that a resource may name registers its factory, its properties, its
// published component fields and its published methods.  Lookups walk from
// the object's most-derived class to its bases, so a descendant's handler of
// a name replaces the base one.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/classes/resvalue.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/resources.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

namespace classes {

class TReader;

struct TCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

using TPropSetter = std::function<void(rtl::TObject* obj, const TResValue& v, TReader& reader)>;
// A property that holds an object with properties of its own (Font,
// Constraints, ...): "Font.Name" is looked up on the object it yields.
using TNestedGetter = std::function<rtl::TObject*(rtl::TObject* obj)>;

struct TPublishedMethod {
    std::type_index signature = typeid(void);
    // Makes a std::function of the event's type bound to the instance.
    std::function<std::any(rtl::TObject* self)> bind;
};

class TClassInfo {
public:
    std::string Name;
    const TClassInfo* Parent = nullptr;
    std::type_index Type = typeid(void);
    std::function<TComponent*(TComponent* owner)> Factory;  // empty for abstract classes
    const rtl::TResourceModule* Resources = nullptr;       // where the class's own resource lives

    std::map<std::string, TPropSetter, TCaseLess> Props;
    std::map<std::string, TNestedGetter, TCaseLess> Nested;
    std::map<std::string, std::function<void(rtl::TObject*, TComponent*)>, TCaseLess> Fields;
    std::map<std::string, TPublishedMethod, TCaseLess> Methods;

    const TPropSetter* FindProp(std::string_view name) const;
    const TNestedGetter* FindNested(std::string_view name) const;
    const TPublishedMethod* FindMethod(std::string_view name) const;
    // The chain from the root-most registered class to this one.
    std::vector<const TClassInfo*> Chain() const;
};

// The registry.  Classes register through MORVEX_REGISTER_CLASS; a module
// that is unloaded takes its classes with it.
const TClassInfo* FindClass(std::string_view name);
const TClassInfo* ClassInfoOf(const rtl::TObject* obj);
const TClassInfo* ClassInfoOf(std::type_index t);
// The published method `name` of obj's class (most-derived first), bound to
// obj as a std::function of the given type; null when absent.  Raises
// EReadError when the method exists with another signature.
template <class Fn>
std::function<Fn> FindPublishedMethod(rtl::TObject* obj, std::string_view name);

namespace detail {
struct Registration {
    std::string name;
    std::type_index type;
    std::type_index parent;
    std::function<void(TClassInfo&)> describe;
    std::function<TComponent*(TComponent*)> factory;
    const rtl::TResourceModule* resources;
};
void Register(Registration r);
void Unregister(std::type_index type);
TClassInfo* Resolve(std::type_index t);
} // namespace detail

// Converts resource values into member types.
template <class V>
V ConvertResValue(const TResValue& v);

template <class T>
class TClassBuilder {
public:
    explicit TClassBuilder(TClassInfo& info) : info_(info) {}

    // A data member set from the resource value (int, long, short, double,
    // bool, std::string).
    template <class V>
    TClassBuilder& Prop(const std::string& name, V T::*member) {
        info_.Props[name] = [member](rtl::TObject* o, const TResValue& v, TReader&) {
            static_cast<T*>(o)->*member = ConvertResValue<V>(v);
        };
        return *this;
    }
    // A property with a setter of its own.
    TClassBuilder& Setter(const std::string& name, std::function<void(T&, const TResValue&, TReader&)> set) {
        info_.Props[name] = [set](rtl::TObject* o, const TResValue& v, TReader& r) { set(*static_cast<T*>(o), v, r); };
        return *this;
    }
    template <class V>
    TClassBuilder& Setter(const std::string& name, void (T::*set)(V)) {
        info_.Props[name] = [set](rtl::TObject* o, const TResValue& v, TReader&) {
            (static_cast<T*>(o)->*set)(ConvertResValue<std::decay_t<V>>(v));
        };
        return *this;
    }
    // An enumeration written as identifiers.
    template <class E>
    TClassBuilder& Enum(const std::string& name, E T::*member, std::vector<std::pair<std::string, E>> values) {
        info_.Props[name] = [member, values, name](rtl::TObject* o, const TResValue& v, TReader&) {
            const std::string& id = v.AsIdent();
            for (const auto& [n, e] : values)
                if (rtl::SameText(n, id)) { static_cast<T*>(o)->*member = e; return; }
            throw rtl::EReadError("Invalid property value " + id + " for " + name);
        };
        return *this;
    }
    // A string list written as ( 'a' 'b' ).
    TClassBuilder& Strings(const std::string& name, std::function<rtl::TStrings&(T&)> get) {
        info_.Props[name] = [get](rtl::TObject* o, const TResValue& v, TReader&) {
            rtl::TStrings& s = get(*static_cast<T*>(o));
            s.BeginUpdate();
            s.Clear();
            for (auto& t : v.AsStrings()) s.Add(t);
            s.EndUpdate();
        };
        return *this;
    }
    // A reference to another component, resolved once the resource (or the
    // form it names) has been read.
    template <class C>
    TClassBuilder& Ref(const std::string& name, std::function<void(T&, C*)> set);
    template <class C>
    TClassBuilder& Ref(const std::string& name, TRef<C> T::*member) {
        return Ref<C>(name, std::function<void(T&, C*)>([member](T& o, C* c) { (o.*member) = c; }));
    }
    // An event, bound to the published method of that name of the root
    // object being read (its most-derived class first).
    template <class... A>
    TClassBuilder& Event(const std::string& name, TEvent<A...> T::*member);
    // An object-valued property whose own properties follow a dot.
    TClassBuilder& Nested(const std::string& name, std::function<rtl::TObject*(T&)> get) {
        info_.Nested[name] = [get](rtl::TObject* o) { return get(*static_cast<T*>(o)); };
        return *this;
    }
    // A published component field: set when a component of that name is
    // created or found while the resource is read.
    template <class C>
    TClassBuilder& Field(const std::string& name, C* T::*member) {
        info_.Fields[name] = [member, name](rtl::TObject* o, TComponent* c) {
            C* typed = dynamic_cast<C*>(c);
            if (!typed)
                throw rtl::EReadError("Field " + name + " of " + static_cast<T*>(o)->ClassName() +
                                      " cannot hold a " + c->ClassName());
            static_cast<T*>(o)->*member = typed;
        };
        return *this;
    }
    // A published method, bound by name to events of type TEvent<A...>.
    template <class... A>
    TClassBuilder& Method(const std::string& name, void (T::*method)(A...)) {
        TPublishedMethod m;
        m.signature = typeid(std::function<void(A...)>);
        m.bind = [method](rtl::TObject* self) -> std::any {
            T* t = static_cast<T*>(self);
            return std::function<void(A...)>([t, method](A... a) { (t->*method)(std::forward<A>(a)...); });
        };
        info_.Methods[name] = std::move(m);
        return *this;
    }

private:
    TClassInfo& info_;
};

} // namespace classes

// MORVEX_REGISTER_CLASS(TMyForm, TForm, resources) in one .cpp of the class:
// registers the class under its C++ name with its base and the resource
// module that carries its form resource (nullptr when it has none).  The
// class provides `static void DescribeClass(classes::TClassBuilder<T>&)`.
#define MORVEX_REGISTER_CLASS(Class, Base, ResourcesPtr) \
    MORVEX_REGISTER_CLASS_NAMED(Class, #Class, Base, ResourcesPtr)

#define MORVEX_REGISTER_CLASS_NAMED(Class, NameText, Base, ResourcesPtr)                          \
    namespace {                                                                                   \
    struct Class##_registrar {                                                                    \
        Class##_registrar() {                                                                     \
            ::classes::detail::Register({NameText, typeid(Class), typeid(Base),                   \
                                         [](::classes::TClassInfo& info) {                        \
                                             ::classes::TClassBuilder<Class> b(info);             \
                                             Class::DescribeClass(b);                             \
                                         },                                                       \
                                         ::classes::detail::FactoryFor<Class>(), (ResourcesPtr)}); \
        }                                                                                         \
        ~Class##_registrar() { ::classes::detail::Unregister(typeid(Class)); }                    \
    } Class##_registrar_instance;                                                                 \
    }

#include "platform/classes/classinfo_impl.h"
