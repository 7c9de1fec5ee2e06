#pragma once
// The extended controls: panels, radio groups, images and grid panels.
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "platform/vcl/control.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"

namespace vcl {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TCustomPanel : public TWinControl {
public:
    explicit TCustomPanel(classes::TComponent* owner);

    TBevelCut BevelInner() const { return bevelInner_; }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    int BevelWidth() const { return bevelWidth_; }
    int BorderWidth() const { return borderWidth_; }
    void SetBevelInner(TBevelCut v);
    void SetBevelOuter(TBevelCut v);
    void SetBevelWidth(int v);
    void SetBorderWidth(int v);
    TBorderStyle BorderStyle = bsNone;
    TAlignment Alignment = taCenter;
    bool ShowCaption = true;
    // False lets the panel's own colour show under themes.
    bool ParentBackground = true;
    bool FullRepaint = true;

    static void DescribeClass(classes::TClassBuilder<TCustomPanel>& b);

protected:
    // The border and each bevel take their width off every side.
    void AdjustClientRect(TRect& rect) const override;

private:
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
};

class TPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
    static void DescribeClass(classes::TClassBuilder<TPanel>&) {}
};

// A group of radio buttons, one per item.  Setting ItemIndex from code to
// another item fires OnClick, as a click on that button would; a resource's
// ItemIndex fires nothing.
class TCustomRadioGroup : public TWinControl {
public:
    explicit TCustomRadioGroup(classes::TComponent* owner);
    ~TCustomRadioGroup() override;

    rtl::TStringList Items;
    int Columns = 1;

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

    static void DescribeClass(classes::TClassBuilder<TCustomRadioGroup>& b);

protected:
    void AdjustClientRect(TRect& rect) const override;

private:
    int itemIndex_ = -1;
};

class TRadioGroup : public TCustomRadioGroup {
public:
    using TCustomRadioGroup::TCustomRadioGroup;
    static void DescribeClass(classes::TClassBuilder<TRadioGroup>&) {}
};

class TImage : public TControl {
public:
    explicit TImage(classes::TComponent* owner);
    TPicture Picture;
    bool Stretch = false;
    bool Center = false;
    bool Proportional = false;
    bool Transparent = false;
    bool AutoSize = false;
    static void DescribeClass(classes::TClassBuilder<TImage>& b);
};

enum TSizeStyle { ssAbsolute, ssPercent, ssAuto };

// A column or row of a grid panel.
struct TCellItem {
    TSizeStyle SizeStyle = ssPercent;
    double Value = 0;
};

// A control's place in a grid panel.
struct TControlItem {
    int Column = 0, Row = 0;
    int ColumnSpan = 1, RowSpan = 1;
    classes::TRef<TControl> Control;
};

// A panel whose client area is divided into columns and rows: each column
// and row is a fixed number of pixels, a percentage of what the fixed ones
// leave, or as wide as its controls.  The controls named in the control
// collection stand in their cells: an alClient control fills its cell, any
// other keeps its size at the cell's top-left corner.  Controls outside the
// collection keep their own bounds.
class TGridPanel : public TCustomPanel {
public:
    explicit TGridPanel(classes::TComponent* owner);
    std::vector<TCellItem> ColumnCollection;
    std::vector<TCellItem> RowCollection;
    std::vector<std::unique_ptr<TControlItem>> ControlCollection;

    TControlItem& AddControl(TControl* control, int column, int row);
    // The cell's rectangle in the panel's client coordinates.
    TRect CellRect(int column, int row, int columnSpan = 1, int rowSpan = 1) const;

    static void DescribeClass(classes::TClassBuilder<TGridPanel>& b);

protected:
    void AlignControls(TRect& rect) override;
};

} // namespace vcl
