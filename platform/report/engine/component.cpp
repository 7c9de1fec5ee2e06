/*
 * Keeps both sides of the component tree in step, the parent pointer of a child and the child list
 * of its parent. The resource reader enters through SetParentComponent, which narrows the type and
 * passes on to SetParent, where the parent is asked whether it takes the child.
 */
#include "platform/report/engine/component.h"

#include <algorithm>

#include "platform/classes/classinfo.h"
#include "platform/report/engine/report.h"
#include "platform/report/engine/report_error.h"

namespace report {

TReportComponent::TReportComponent(classes::TComponent* owner) : classes::TComponent(owner) {}

TReportComponent::~TReportComponent() {
    // Children stay with the report (their owner); they only lose their place.
    for (TReportComponent* c : children_) c->parent_ = nullptr;
    // The parent holds plain pointers, so a destroyed child has to leave the list here.
    if (parent_) std::erase(parent_->children_, this);
}

std::string RegisteredClassName(const classes::TComponent& component) {
    if (const classes::TClassInfo* info = classes::ClassInfoOf(&component)) return info->Name;
    return rtl::DemangledClassName(typeid(component));
}

std::string TReportComponent::ClassName() const { return RegisteredClassName(*this); }

TReport* TReportComponent::Report() const { return dynamic_cast<TReport*>(Owner()); }

// Nothing is accepted by default; a class that holds children overrides this.
bool TReportComponent::AcceptsChild(const TReportComponent&) const { return false; }

void TReportComponent::SetParent(TReportComponent* parent) {
    if (parent == parent_) return;
    // Checked before either link changes, so a refused move leaves the component where it was.
    if (parent && !parent->AcceptsChild(*this))
        throw EReportError(Name() + " (" + ClassName() + ") cannot be placed on " + parent->Name() + " (" +
                           parent->ClassName() + ")");
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

void TReportComponent::SetParentComponent(classes::TComponent* parent) {
    auto* p = dynamic_cast<TReportComponent*>(parent);
    // The cast gives null for a null parent too, so that raises here, whereas SetParent takes null
    // as a detach.
    if (!p) {
        std::string where = parent ? parent->Name() + " (" + parent->ClassName() + ")" : std::string("nothing");
        throw EReportError(Name() + " (" + ClassName() + ") cannot be placed on " + where);
    }
    SetParent(p);
}

} // namespace report
