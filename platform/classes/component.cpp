/*
 * Implements the ownership tree of components and the back-links that empty references when their
 * target is freed. A component enters its owner's list on construction and leaves it on
 * destruction, and the owner deletes whatever is still listed. Each attached TRefBase is also
 * recorded in its target's refs_, so both sides must change together; Attach and the two
 * destructors see to that.
 */
#include "platform/classes/component.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace classes {

TPersistent::~TPersistent() = default;

TRefBase::~TRefBase() {
    if (target_) target_->DropRef(this);
}

void TRefBase::Attach(TComponent* t) {
    // Attaching the same target again must stop here, or the reference would be dropped and
    // recorded anew for nothing.
    if (t == target_) return;
    if (target_) target_->DropRef(this);
    target_ = t;
    if (t) t->AddRef(this);
}

bool IsValidIdent(std::string_view s) {
    if (s.empty()) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(s[0])) return false;
    for (char c : s)
        if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    state_ |= static_cast<int>(TComponentStateFlag::Destroying);
    // Owned components go first, the last created first.
    while (!components_.empty()) {
        // The list shrinks through the child's own destructor, so back() is read afresh each
        // round: children made as A, B, C go as C, B, A.
        TComponent* c = components_.back();
        delete c;  // its destructor removes it from this list
    }
    // The loop runs over a copy because OnDropped is virtual and an override may change refs_.
    // Dropped clears target_ first, so the reference's later destructor does not touch this freed
    // component.
    for (TRefBase* r : std::vector<TRefBase*>(refs_)) r->Dropped();
    refs_.clear();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::DropRef(TRefBase* r) {
    auto it = std::find(refs_.begin(), refs_.end(), r);
    if (it != refs_.end()) refs_.erase(it);
}

TComponent* TComponent::Components(int i) const {
    if (i < 0 || i >= ComponentCount()) throw rtl::EListError(rtl::msg::ListIndexError(i));
    return components_[static_cast<std::size_t>(i)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // Unnamed components are never found, which lets one owner hold several of them.
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (rtl::SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::SetName(std::string name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name))
        throw rtl::EComponentError("''" + name + "'' is not a valid component name");
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        // The lookup ignores case, so renaming edit1 to Edit1 finds the component itself; that is
        // no conflict.
        if (other && other != this)
            throw rtl::EComponentError("A component named " + name + " already exists");
    }
    name_ = std::move(name);
}

void TComponent::InsertComponent(TComponent* c) {
    // A component has at most one owner, so it leaves the old list first. Inserting it again under
    // the same owner moves it to the end, and thus to the front of the destruction order.
    if (c->owner_) c->owner_->RemoveComponent(c);
    if (!c->name_.empty() && FindComponent(c->name_))
        throw rtl::EComponentError("A component named " + c->name_ + " already exists");
    components_.push_back(c);
    c->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) components_.erase(it);
    // The component is only detached, not deleted; from here on, whoever removed it must free it
    // or give it a new owner.
    c->owner_ = nullptr;
}

void TComponent::SetLoading(bool v) {
    if (v) state_ |= static_cast<int>(TComponentStateFlag::Loading);
    else state_ &= ~static_cast<int>(TComponentStateFlag::Loading);
}

// An override must call this base version, or the Loading flag stays set.
void TComponent::Loaded() { SetLoading(false); }
void TComponent::SetParentComponent(TComponent*) {}
void TComponent::Notification(TComponent*, bool) {}

} // namespace classes
