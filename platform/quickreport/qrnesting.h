#pragma once
// The components nested in a report or a band: all of them are owned by the
// form, and each knows what it lies in; the form's creation order is the
// order of the resource.
#include <vector>

#include "platform/classes/component.h"

namespace quickreport {

// The components of `within`'s owner of class T whose container (as
// containerOf tells it) is `within`, in creation order.
template <class T, class C, class F>
std::vector<T*> NestedIn(const C* within, F containerOf) {
    std::vector<T*> out;
    if (!within->Owner()) return out;
    for (classes::TComponent* c : within->Owner()->ComponentList())
        if (auto* typed = dynamic_cast<T*>(c); typed && containerOf(*typed) == within) out.push_back(typed);
    return out;
}

} // namespace quickreport
