#pragma once
// Components: objects with a name and an owner.  The owner frees what it
// owns when it is freed, finds owned components by name (without regard to
// case), and the references that other objects hold to a component (TRef)
// are emptied when it is freed, so no reference dangles.
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/object.h"

namespace classes {

class TComponent;

class TPersistent : public rtl::TObject {
public:
    ~TPersistent() override;
};

// A reference that empties itself when its target is freed.
class TRefBase {
public:
    TRefBase() = default;
    TRefBase(const TRefBase&) = delete;
    TRefBase& operator=(const TRefBase&) = delete;
    virtual ~TRefBase();

protected:
    void Attach(TComponent* target);
    TComponent* target_ = nullptr;

private:
    friend class TComponent;
    void Dropped() { target_ = nullptr; OnDropped(); }
    virtual void OnDropped() {}
};

template <class T>
class TRef : public TRefBase {
public:
    TRef() = default;
    explicit TRef(T* t) { Set(t); }
    TRef& operator=(T* t) { Set(t); return *this; }
    void Set(T* t) { Attach(t); }
    T* get() const { return static_cast<T*>(target_); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return target_ != nullptr; }
    operator T*() const { return get(); }  // NOLINT: a reference reads as the object it designates
};

enum class TComponentStateFlag { Loading = 1, Destroying = 2, Reading = 4 };

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    const std::string& Name() const { return name_; }
    // Raises EComponentError for a name that is no identifier or that the
    // owner already has.
    void SetName(std::string name);
    TComponent* Owner() const { return owner_; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const;
    const std::vector<TComponent*>& ComponentList() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;

    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);

    long Tag = 0;

    bool Loading() const { return state_ & static_cast<int>(TComponentStateFlag::Loading); }
    bool Destroying() const { return state_ & static_cast<int>(TComponentStateFlag::Destroying); }
    void SetLoading(bool v);

    // Called once a resource has been read into the component.
    virtual void Loaded();
    // The resource reader hands each object the object it was nested in.
    virtual void SetParentComponent(TComponent* parent);
    // Another component that this one refers to is going away.
    virtual void Notification(TComponent* component, bool removing);

    // Frees the component (the class library's Free): owner and references
    // let go first.
    static void Free(TComponent* c) { delete c; }

private:
    friend class TRefBase;
    void AddRef(TRefBase* r) { refs_.push_back(r); }
    void DropRef(TRefBase* r);

    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TRefBase*> refs_;
    int state_ = 0;
};

bool IsValidIdent(std::string_view s);

} // namespace classes
