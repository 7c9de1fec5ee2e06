/*
 * Keeps one process-wide registry of class descriptions keyed by C++ type and answers lookups by
 * type, object or name. Register stores only the ingredients; the first Resolve builds the
 * TClassInfo, links it to its parent's and runs the describe callback that fills its maps. The
 * Find methods then climb the Parent links and stop at the nearest class that has the name.
 * Registry access goes through one recursive lock, while the Find methods and Chain read a built
 * info without it.
 */
#include "platform/classes/classinfo.h"

#include <mutex>
#include <unordered_map>

#include "platform/rtl/strings.h"

namespace classes {

bool TCaseLess::operator()(const std::string& a, const std::string& b) const { return rtl::CompareText(a, b) < 0; }

const TPropSetter* TClassInfo::FindProp(std::string_view name) const {
    std::string key(name);
    for (const TClassInfo* c = this; c; c = c->Parent) {
        auto it = c->Props.find(key);
        if (it != c->Props.end()) return &it->second;
    }
    return nullptr;
}

const TNestedGetter* TClassInfo::FindNested(std::string_view name) const {
    std::string key(name);
    for (const TClassInfo* c = this; c; c = c->Parent) {
        auto it = c->Nested.find(key);
        if (it != c->Nested.end()) return &it->second;
    }
    return nullptr;
}

const TPublishedMethod* TClassInfo::FindMethod(std::string_view name) const {
    std::string key(name);
    for (const TClassInfo* c = this; c; c = c->Parent) {
        auto it = c->Methods.find(key);
        if (it != c->Methods.end()) return &it->second;
    }
    return nullptr;
}

// Inserting at the front reverses the child-to-parent walk: for C derived from B derived from A
// the list grows as C, then B C, then A B C.
std::vector<const TClassInfo*> TClassInfo::Chain() const {
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = this; c; c = c->Parent) chain.insert(chain.begin(), c);
    return chain;
}

namespace detail {

namespace {
struct Entry {
    Registration reg;
    std::unique_ptr<TClassInfo> info;  // built on first use
};
struct Registry {
    std::recursive_mutex lock;
    std::unordered_map<std::type_index, Entry> byType;
    // Infos handed out stay valid for the life of the process even when the
    // registry changes (a module loaded or unloaded): they are retired here
    // instead of freed.
    std::vector<std::unique_ptr<TClassInfo>> retired;
    // Moving the pointer out leaves the entry's info null, so the next Resolve builds it again;
    // the registrations themselves stay.
    void Invalidate() {
        for (auto& [k, e] : byType)
            if (e.info) retired.push_back(std::move(e.info));
    }
};
Registry& TheRegistry() {
    static Registry* r = new Registry;  // outlives every module's static destructors
    return *r;
}
} // namespace

void Register(Registration r) {
    Registry& reg = TheRegistry();
    std::lock_guard g(reg.lock);
    std::type_index t = r.type;
    bool replaced = reg.byType.erase(t) > 0;
    reg.byType.emplace(t, Entry{std::move(r), nullptr});
    // Infos built earlier may point at the replaced entry: rebuild them.
    if (replaced) reg.Invalidate();
}

void Unregister(std::type_index type) {
    Registry& reg = TheRegistry();
    std::lock_guard g(reg.lock);
    auto it = reg.byType.find(type);
    if (it == reg.byType.end()) return;
    // Erasing the entry would free its info, so it is retired first. Invalidate then retires the
    // others, because a descendant's Parent may point at this one.
    if (it->second.info) reg.retired.push_back(std::move(it->second.info));
    reg.byType.erase(it);
    reg.Invalidate();
}

TClassInfo* Resolve(std::type_index t) {
    Registry& reg = TheRegistry();
    std::lock_guard g(reg.lock);
    auto it = reg.byType.find(t);
    if (it == reg.byType.end()) return nullptr;
    Entry& e = it->second;
    if (!e.info) {
        auto info = std::make_unique<TClassInfo>();
        info->Name = e.reg.name;
        info->Type = e.reg.type;
        info->Factory = e.reg.factory;
        info->Resources = e.reg.resources;
        // A class registered as its own base is a root; without this test Resolve would call
        // itself for the same type without end. An unregistered base gives a null Parent, which
        // ends the chain here.
        if (e.reg.parent != e.reg.type) info->Parent = Resolve(e.reg.parent);
        e.reg.describe(*info);
        e.info = std::move(info);
    }
    return e.info.get();
}

} // namespace detail

const TClassInfo* ClassInfoOf(std::type_index t) { return detail::Resolve(t); }

const TClassInfo* ClassInfoOf(const rtl::TObject* obj) {
    if (!obj) return nullptr;
    // Dereferencing yields the most-derived type, and that exact type must be registered: a
    // registered base alone still gives null.
    return detail::Resolve(typeid(*obj));
}

const TClassInfo* FindClass(std::string_view name) {
    auto& reg = detail::TheRegistry();
    std::lock_guard g(reg.lock);
    // Resolve locks again on this thread, which the recursive mutex permits, and it adds or
    // removes no entries, so the iteration stays valid.
    for (auto& [t, e] : reg.byType)
        if (rtl::SameText(e.reg.name, name)) return detail::Resolve(t);
    return nullptr;
}

} // namespace classes
