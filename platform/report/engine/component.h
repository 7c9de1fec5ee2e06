#pragma once
// The base of everything a report template holds below the report itself:
// pages, bands and the objects on bands.  All of them are owned by the
// report (so names are unique in a report, not in the data module that
// holds several reports) and form a tree by parent: page -> band -> object,
// in the order in which the template declares them.
#include <string>
#include <vector>

#include "platform/classes/component.h"

namespace report {

class TReport;

// The name a component's class is registered under ("TfrxMemoView"), which
// is what templates and messages call it; the C++ name for a class that is
// not registered.
std::string RegisteredClassName(const classes::TComponent& component);

class TReportComponent : public classes::TComponent {
public:
    explicit TReportComponent(classes::TComponent* owner);
    ~TReportComponent() override;

    // The name templates use for the class ("TfrxMemoView").
    std::string ClassName() const override;

    TReportComponent* Parent() const { return parent_; }
    const std::vector<TReportComponent*>& Children() const { return children_; }
    // Moves the component under another parent (appended last); raises
    // EReportError when that parent cannot hold it.
    void SetParent(TReportComponent* parent);
    // The report that owns the component, or null.
    TReport* Report() const;

    // The resource reader hands over the object the template nests this one in.
    void SetParentComponent(classes::TComponent* parent) override;

protected:
    virtual bool AcceptsChild(const TReportComponent& child) const;

private:
    TReportComponent* parent_ = nullptr;
    std::vector<TReportComponent*> children_;
};

} // namespace report
