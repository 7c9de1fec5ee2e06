/*
 * Turns typed C++ members into the untyped callbacks that the class registry stores. A component
 * reference is queued on the reader as a fixup, while an event is bound at once, by name, to a
 * method of the reader's root object. A component or method of the wrong type raises EReadError.
 */
#pragma once
// Template parts of classinfo.h.
#include "platform/classes/reader.h"

namespace classes {

namespace detail {
template <class T>
std::function<TComponent*(TComponent*)> FactoryFor() {
    // Abstract classes and those without an owner constructor get an empty function, so a caller
    // must test the factory before calling it.
    if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>)
        return [](TComponent* owner) -> TComponent* { return new T(owner); };
    else
        return {};
}
} // namespace detail

template <class V>
V ConvertResValue(const TResValue& v) {
    // bool is tested first because it also counts as an integral type and would otherwise be read
    // with AsInteger.
    if constexpr (std::is_same_v<V, bool>) return v.AsBoolean();
    else if constexpr (std::is_same_v<V, std::string>) return v.AsString();
    else if constexpr (std::is_floating_point_v<V>) return static_cast<V>(v.AsFloat());
    else if constexpr (std::is_integral_v<V>) return static_cast<V>(v.AsInteger());
    else static_assert(sizeof(V) == 0, "no resource conversion for this member type");
}

template <class T>
template <class C>
TClassBuilder<T>& TClassBuilder<T>::Ref(const std::string& name, std::function<void(T&, C*)> set) {
    info_.Props[name] = [set, name](rtl::TObject* o, const TResValue& v, TReader& r) {
        T* self = static_cast<T*>(o);
        // The fixup keeps a plain pointer to the object, which must therefore outlive the pending
        // fixups. A null component skips the type check and reaches the setter as null.
        r.AddFixup(v.AsIdent(), [self, set, name](TComponent* c) {
            C* typed = dynamic_cast<C*>(c);
            if (c && !typed) throw rtl::EReadError(name + ": " + c->Name() + " is a " + c->ClassName());
            set(*self, typed);
        });
    };
    return *this;
}

template <class T>
template <class... A>
TClassBuilder<T>& TClassBuilder<T>::Event(const std::string& name, TEvent<A...> T::*member) {
    info_.Props[name] = [member, name](rtl::TObject* o, const TResValue& v, TReader& r) {
        const std::string& method = v.AsIdent();
        auto fn = FindPublishedMethod<void(A...)>(r.Root(), method);
        if (!fn) r.Error("Method '" + method + "' for " + name + " not found in " + r.Root()->ClassName(), v.line);
        (static_cast<T*>(o)->*member).Bind(r.Root(), method, std::move(fn));
    };
    return *this;
}

template <class Fn>
std::function<Fn> FindPublishedMethod(rtl::TObject* obj, std::string_view name) {
    const TClassInfo* info = ClassInfoOf(obj);
    const TPublishedMethod* m = info ? info->FindMethod(name) : nullptr;
    if (!m) return {};
    // The signatures must match exactly, since any_cast converts nothing: a method taking int does
    // not fit an event passing long.
    if (m->signature != std::type_index(typeid(std::function<Fn>)))
        throw rtl::EReadError("Method '" + std::string(name) + "' has another signature than the event needs");
    return std::any_cast<std::function<Fn>>(m->bind(obj));
}

} // namespace classes
