#include "platform/vcl/extctrls.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/resource_values.h"

namespace vcl {

namespace {
// The bevel names as a resource writes them. Both bevel properties are looked up here, so a new
// bevel value needs a line in this table as well as in the enum.
const std::vector<std::pair<const char*, TBevelCut>> kBevels = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
} // namespace

// ------------------------------------------------------------------ panels

TCustomPanel::TCustomPanel(classes::TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 41); }

void TCustomPanel::SetBevelInner(TBevelCut v) {
    bevelInner_ = v;
    Realign();
}
void TCustomPanel::SetBevelOuter(TBevelCut v) {
    bevelOuter_ = v;
    Realign();
}
void TCustomPanel::SetBevelWidth(int v) {
    // At least one pixel, so a bevel that is switched on takes up room. A panel without bevels
    // sets bvNone instead of a zero width.
    bevelWidth_ = std::max(1, v);
    Realign();
}
void TCustomPanel::SetBorderWidth(int v) {
    // A negative border would push the client area outside the panel, so it counts as 0.
    borderWidth_ = std::max(0, v);
    Realign();
}

// Adds up one inset and takes it off all four sides. With a border width of 2, both bevels on at
// width 1 and bsSingle, the inset is 2 + 1 + 1 + 1 = 5, so a 185 by 41 area shrinks to 175 by 31.
// The rectangle is not kept from turning negative when the panel is smaller than twice the inset.
void TCustomPanel::AdjustClientRect(TRect& r) const {
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone) inset += bevelWidth_;
    if (bevelInner_ != bvNone) inset += bevelWidth_;
    if (BorderStyle == bsSingle) inset += 1;
    r = Rect(r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset);
}

void TCustomPanel::DescribeClass(classes::TClassBuilder<TCustomPanel>& b) {
    using T = TCustomPanel;
    using classes::TReader;
    using classes::TResValue;
    b.Setter("BevelInner", [](T& p, const TResValue& v, TReader&) { p.SetBevelInner(EnumValue(v, kBevels, "BevelInner")); })
        .Setter("BevelOuter", [](T& p, const TResValue& v, TReader&) { p.SetBevelOuter(EnumValue(v, kBevels, "BevelOuter")); })
        .Setter<int>("BevelWidth", &T::SetBevelWidth)
        .Setter<int>("BorderWidth", &T::SetBorderWidth)
        .Setter("BorderStyle",
                [](T& p, const TResValue& v, TReader&) {
                    p.BorderStyle = EnumValue<TBorderStyle>(v, {{"bsNone", bsNone}, {"bsSingle", bsSingle}}, "BorderStyle");
                })
        .Setter("Alignment", [](T& p, const TResValue& v, TReader&) { p.Alignment = AlignmentValue(v, "Alignment"); })
        .Prop("ShowCaption", &T::ShowCaption)
        .Prop("ParentBackground", &T::ParentBackground)
        .Prop("FullRepaint", &T::FullRepaint);
}

// ------------------------------------------------------------------ radio groups

TCustomRadioGroup::TCustomRadioGroup(classes::TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 105);
    // The group stands for its buttons in the tab order.
    SetTabStop(true);
    // When the list shrinks past the chosen item the choice is dropped without a click: with index
    // 2, cutting the list to two items gives -1. A smaller index stays, whatever text now stands
    // at it.
    Items.OnChange = [this](rtl::TStrings*) {
        if (itemIndex_ >= Items.Count()) itemIndex_ = -1;
    };
}

// Items is a member and outlives this destructor body, so the handler, which holds a pointer to
// the group, is taken off before the group's parts go.
TCustomRadioGroup::~TCustomRadioGroup() { Items.OnChange = nullptr; }

void TCustomRadioGroup::SetItemIndex(int index) {
    // While the resource is being read the index is stored as it comes, with no range check
    // against Items and no click.
    if (Loading()) {
        itemIndex_ = index;
        return;
    }
    // An index out of range goes to the nearest valid one: with three items, 7 becomes 2 and -5
    // becomes -1. An empty list leaves only -1, which means that nothing is chosen.
    index = std::clamp(index, -1, Items.Count() - 1);
    if (index == itemIndex_) return;
    // Stored before the click, so that a handler reading ItemIndex sees the new choice.
    itemIndex_ = index;
    Click();
}

// Leaves room for the caption at the top and two pixels on the other sides. Font heights are
// usually negative, hence the absolute value: a height of -11 gives 11 + 3 = 14 pixels.
void TCustomRadioGroup::AdjustClientRect(TRect& r) const {
    int captionHeight = std::abs(Font.Height()) + 3;
    r = Rect(r.Left + 2, r.Top + captionHeight, r.Right - 2, r.Bottom - 2);
}

void TCustomRadioGroup::DescribeClass(classes::TClassBuilder<TCustomRadioGroup>& b) {
    using T = TCustomRadioGroup;
    b.Strings("Items.Strings", [](T& g) -> rtl::TStrings& { return g.Items; })
        .Setter<int>("ItemIndex", &T::SetItemIndex)
        .Prop("Columns", &T::Columns);
}

// ------------------------------------------------------------------ images

TImage::TImage(classes::TComponent* owner) : TControl(owner) { SetBounds(0, 0, 105, 105); }

void TImage::DescribeClass(classes::TClassBuilder<TImage>& b) {
    using T = TImage;
    // The property holds a resource name, not picture data; the picture is loaded by that name as
    // soon as the property is read.
    b.Setter("PictureResource",
             [](T& i, const classes::TResValue& v, classes::TReader& r) {
                 i.Picture.LoadFromResourceName(ResourcesWith(r, v.AsString()), v.AsString());
             })
        .Prop("Stretch", &T::Stretch)
        .Prop("Center", &T::Center)
        .Prop("Proportional", &T::Proportional)
        .Prop("Transparent", &T::Transparent)
        .Prop("AutoSize", &T::AutoSize);
}

// ------------------------------------------------------------------ grid panels

TGridPanel::TGridPanel(classes::TComponent* owner) : TCustomPanel(owner) {}

// Puts a control into a cell with spans of 1. The control's parent is not set here, and
// AlignControls passes over controls whose parent is another one, so the caller has to parent it
// to this panel. The items live on the heap, so the returned reference stays good while the
// collection grows; changing a span through it does not realign the panel.
TControlItem& TGridPanel::AddControl(TControl* control, int column, int row) {
    auto item = std::make_unique<TControlItem>();
    item->Column = column;
    item->Row = row;
    item->Control = control;
    ControlCollection.push_back(std::move(item));
    Realign();
    return *ControlCollection.back();
}

namespace {
// The sizes of the columns (or rows) sharing `total` pixels: fixed ones
// first, automatic ones as large as their largest control, and the
// percentages sharing what is left in proportion (the last takes the
// rounding).
std::vector<int> Sizes(const std::vector<TCellItem>& cells, int total, const std::vector<int>& autoSizes) {
    // For example, 200 pixels shared by a fixed 50, an automatic column whose widest control is
    // 30, and two columns of 50 percent: 120 are left, 60 for each percentage.
    std::vector<int> out(cells.size(), 0);
    int used = 0;
    double percents = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].SizeStyle == ssAbsolute) out[i] = static_cast<int>(std::lround(cells[i].Value));
        else if (cells[i].SizeStyle == ssAuto) out[i] = i < autoSizes.size() ? autoSizes[i] : 0;
        else percents += cells[i].Value;
        if (cells[i].SizeStyle != ssPercent) used += out[i];
    }
    // When the fixed and automatic sizes already exceed the total, the percentages get nothing
    // rather than a negative size.
    int left = std::max(0, total - used);
    int given = 0;
    int lastPercent = -1;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].SizeStyle == ssPercent) {
            // Divided by the sum of the percentages, not by 100, so they need not add up to 100.
            // If they are all 0, each gets 0 here and the last one then takes everything that is
            // left.
            out[i] = percents > 0 ? static_cast<int>(left * cells[i].Value / percents) : 0;
            given += out[i];
            lastPercent = static_cast<int>(i);
        }
    // The division cuts fractions off. Three equal shares of 100 pixels come to 33 each, and the
    // missing pixel makes the last one 34, so no gap stays at the edge.
    if (lastPercent >= 0) out[static_cast<std::size_t>(lastPercent)] += left - given;
    return out;
}
} // namespace

// Works out all column and row sizes afresh at each call, from the current client area and the
// current control sizes, so nothing has to be invalidated when either changes.
TRect TGridPanel::CellRect(int column, int row, int columnSpan, int rowSpan) const {
    TRect client = ClientRect();
    AdjustClientRect(client);
    std::vector<int> autoW(ColumnCollection.size(), 0), autoH(RowCollection.size(), 0);
    for (const auto& item : ControlCollection)
        if (TControl* c = item->Control.get()) {
            // Positions outside the grid are left out of the automatic sizes; the check also keeps
            // the index within the vector.
            if (item->Column >= 0 && item->Column < static_cast<int>(autoW.size()))
                autoW[static_cast<std::size_t>(item->Column)] =
                    std::max(autoW[static_cast<std::size_t>(item->Column)], c->Width());
            if (item->Row >= 0 && item->Row < static_cast<int>(autoH.size()))
                autoH[static_cast<std::size_t>(item->Row)] =
                    std::max(autoH[static_cast<std::size_t>(item->Row)], c->Height());
        }
    std::vector<int> widths = Sizes(ColumnCollection, client.Width(), autoW);
    std::vector<int> heights = Sizes(RowCollection, client.Height(), autoH);
    // Sizes before the first cell move the start, and those within the span add to the length.
    // With widths 50, 30 and 120 and an origin of 1, column 1 with a span of 2 starts at 51 and is
    // 150 wide. A span running past the last column is cut off there.
    auto span = [](const std::vector<int>& sizes, int from, int count, int origin, int& start, int& length) {
        start = origin;
        length = 0;
        for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
            if (i < from) start += sizes[static_cast<std::size_t>(i)];
            else if (i < from + count) length += sizes[static_cast<std::size_t>(i)];
        }
    };
    int x = 0, w = 0, y = 0, h = 0;
    span(widths, column, std::max(1, columnSpan), client.Left, x, w);
    span(heights, row, std::max(1, rowSpan), client.Top, y, h);
    return Bounds(x, y, w, h);
}

// Stands in for the usual alignment, so the rectangle passed in is not used and of all Align
// values only alClient makes a difference.
void TGridPanel::AlignControls(TRect&) {
    for (const auto& item : ControlCollection) {
        TControl* c = item->Control.get();
        if (!c || c->Parent() != this || !c->Visible()) continue;
        TRect cell = CellRect(item->Column, item->Row, item->ColumnSpan, item->RowSpan);
        if (c->Align() == alClient) c->SetBounds(cell.Left, cell.Top, cell.Width(), cell.Height());
        else c->SetBounds(cell.Left, cell.Top, c->Width(), c->Height());
    }
}

void TGridPanel::DescribeClass(classes::TClassBuilder<TGridPanel>& b) {
    using T = TGridPanel;
    using classes::TReader;
    using classes::TResValue;
    // Reads a column or row collection into a list of its own, which replaces the panel's only
    // when all of it was read; an unknown property raises and leaves the old list in place.
    auto cells = [](const TResValue& v) {
        if (v.kind != TResValue::Kind::Collection) throw rtl::EReadError("a collection expected, found " + v.Describe());
        std::vector<TCellItem> out;
        for (const auto& props : v.items) {
            TCellItem cell;
            for (const auto& [name, value] : props) {
                if (rtl::SameText(name, "SizeStyle"))
                    cell.SizeStyle = EnumValue<TSizeStyle>(
                        value, {{"ssAbsolute", ssAbsolute}, {"ssPercent", ssPercent}, {"ssAuto", ssAuto}}, "SizeStyle");
                else if (rtl::SameText(name, "Value")) cell.Value = value.AsFloat();
                else throw rtl::EReadError("Property " + name + " does not exist in a column or row");
            }
            out.push_back(cell);
        }
        return out;
    };
    b.Setter("ColumnCollection", [cells](T& g, const TResValue& v, TReader&) { g.ColumnCollection = cells(v); })
        .Setter("RowCollection", [cells](T& g, const TResValue& v, TReader&) { g.RowCollection = cells(v); })
        .Setter("ControlCollection", [](T& g, const TResValue& v, TReader& r) {
            if (v.kind != TResValue::Kind::Collection)
                throw rtl::EReadError("a collection expected, found " + v.Describe());
            g.ControlCollection.clear();
            for (const auto& props : v.items) {
                auto item = std::make_unique<TControlItem>();
                TControlItem* raw = item.get();
                for (const auto& [name, value] : props) {
                    if (rtl::SameText(name, "Column")) raw->Column = static_cast<int>(value.AsInteger());
                    else if (rtl::SameText(name, "Row")) raw->Row = static_cast<int>(value.AsInteger());
                    else if (rtl::SameText(name, "ColumnSpan")) raw->ColumnSpan = static_cast<int>(value.AsInteger());
                    else if (rtl::SameText(name, "RowSpan")) raw->RowSpan = static_cast<int>(value.AsInteger());
                    else if (rtl::SameText(name, "Control")) {
                        T* grid = &g;
                        // The named control may not exist yet while the item is being read, so the
                        // reader calls back with it later. The raw pointer still fits then,
                        // because moving the unique_ptr into the collection does not move the item
                        // itself. The panel is realigned once the control is known.
                        r.AddFixup(value.AsIdent(), [grid, raw, ref = value.AsIdent()](classes::TComponent* c) {
                            auto* control = dynamic_cast<TControl*>(c);
                            if (!control) throw rtl::EReadError("Control: " + ref + " is no control");
                            raw->Control = control;
                            grid->Realign();
                        });
                    } else {
                        throw rtl::EReadError("Property " + name + " does not exist in a control item");
                    }
                }
                g.ControlCollection.push_back(std::move(item));
            }
        });
}

MORVEX_REGISTER_CLASS(TCustomPanel, TWinControl, nullptr)
MORVEX_REGISTER_CLASS(TPanel, TCustomPanel, nullptr)
MORVEX_REGISTER_CLASS(TCustomRadioGroup, TWinControl, nullptr)
MORVEX_REGISTER_CLASS(TRadioGroup, TCustomRadioGroup, nullptr)
MORVEX_REGISTER_CLASS(TImage, TControl, nullptr)
MORVEX_REGISTER_CLASS(TGridPanel, TCustomPanel, nullptr)

} // namespace vcl
