/*
 * Turns a band and the current data into page objects. LayoutBand makes an item for each visible
 * view it can draw, evaluating memo texts and picture fields through the scope; a stretched band
 * then has its items grown and shifted, after which those that reach to the bottom get their
 * height, and the settled geometry goes into the page objects. The order matters, since each step
 * reads tops and heights that the one before it settled. PlaceBandImage copies the finished image
 * onto a page at an offset.
 */
#include "platform/report/engine/band_layout.h"

#include <algorithm>

#include "platform/report/engine/report_error.h"
#include "platform/report/engine/text_metrics.h"
#include "platform/rtl/strings.h"

namespace report {

namespace {

// One visible object on its way to the page.
struct TItem {
    // Borrowed from the band, which must outlive the layout.
    TReportView* view = nullptr;
    // The design values stay fixed and decide who lies above whom; top and height are the working
    // values that Stretch changes.
    double designTop = 0, designHeight = 0;
    double top = 0, height = 0;
    pages::TPageObject object;
};

pages::TPageText MemoText(const TMemoView& memo, IExpressionScope& scope) {
    pages::TPageText t;
    t.Left = memo.Left;
    t.Top = memo.Top;
    t.Width = memo.Width;
    t.Height = memo.Height;
    t.Font = memo.Font.Spec();
    t.HAlign = memo.HAlign;
    t.VAlign = memo.VAlign;
    t.WordWrap = memo.WordWrap;
    t.Name = memo.Name();
    std::string text;
    if (memo.AllowExpressions) {
        // Parsed outside the try block because ParseMemoText already puts the memo's name in its
        // errors; inside, the name would appear twice.
        TTextTemplate parsed = ParseMemoText(memo);
        try {
            text = parsed.Evaluate(scope);
        } catch (rtl::Exception& e) {
            // The error keeps its class (a dataset's own error stays one).
            e.SetMessage(memo.Name() + ": " + e.Message());
            throw;
        }
    } else {
        text = memo.Text;
    }
    // Line ends are unified first, since a '\r' left before the '\n' would hide the blanks in
    // front of it from the loop below.
    t.Text = rtl::StringReplaceAll(std::move(text), "\r\n", "\n");
    // Blanks at the end of a line print nothing and must not move the
    // line's alignment (fixed-width texts come padded).
    std::string lines;
    std::size_t from = 0;
    // For example "ab  \ncd " becomes "ab\ncd". Empty lines and a final newline are kept, and an
    // empty text passes through once as a single empty line.
    while (true) {
        std::size_t nl = t.Text.find('\n', from);
        std::string line = t.Text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines += line;
        if (nl == std::string::npos) break;
        lines += '\n';
        from = nl + 1;
    }
    t.Text = std::move(lines);
    return t;
}

pages::TPagePicture Picture(const TPictureView& view, IExpressionScope& scope) {
    pages::TPagePicture p;
    p.Left = view.Left;
    p.Top = view.Top;
    p.Width = view.Width;
    p.Height = view.Height;
    p.Center = view.Center;
    p.Stretch = view.Stretched;
    p.KeepAspect = view.KeepAspectRatio;
    p.Name = view.Name();
    rtl::Variant v;
    try {
        v = scope.FieldValue(view.DataSetName, view.DataField);
    } catch (rtl::Exception& e) {
        e.SetMessage(view.Name() + ": " + e.Message());
        throw;
    }
    // Any other value, Null included, leaves Data empty, and LayoutBand then drops the picture.
    if (v.VarType() == rtl::TVarType::Blob) p.Data = v.AsBytes();
    else if (v.IsText()) p.Data.assign(v.AsString().begin(), v.AsString().end());
    return p;
}

pages::TPageLine Line(const TLineView& view) {
    pages::TPageLine l;
    l.X1 = view.Left;
    l.Y1 = view.Top;
    l.X2 = view.Left + view.Width;
    l.Y2 = view.Top + view.Height;
    l.Width = view.Frame.Width;
    l.Color = view.Frame.Color;
    return l;
}

// The comparisons are strict, so objects that merely touch do not count: one at Left 0 with Width
// 50 and one at Left 50 are side by side.
bool Across(const TItem& a, const TItem& b) {
    return a.view->Left < b.view->Left + b.view->Width && b.view->Left < a.view->Left + a.view->Width;
}

// Puts the settled geometry back into the page object.
void Settle(TItem& item) {
    std::visit(
        [&](auto& o) {
            using O = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<O, pages::TPageLine>) {
                o.Y1 = item.top;
                o.Y2 = item.top + item.height;
            } else {
                o.Top = item.top;
                o.Height = item.height;
            }
        },
        item.object);
}

// Grows the objects that take their text's height, shifts what lies below
// them and returns the band's new height.  Shifts go from the top down, so
// an object moves with what moved above it.
double Stretch(std::vector<TItem>& items, double designHeight) {
    // The measured height replaces the design height even when it is smaller, so a short text
    // shrinks its object.
    for (TItem& item : items)
        if (item.view->StretchMode == TStretchMode::ActualHeight)
            if (auto* text = std::get_if<pages::TPageText>(&item.object)) item.height = MeasureTextHeight(*text);
    // Sorting pointers leaves items in the band's own order, in which the objects are later
    // output; the stable sort keeps that order among equal tops.
    std::vector<TItem*> order;
    for (TItem& item : items) order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [](const TItem* a, const TItem* b) { return a->designTop < b->designTop; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        TItem& b = *order[i];
        if (b.view->ShiftMode == TShiftMode::DontShift) continue;
        double top = b.designTop;
        // Everything earlier in the order already has its final top, so a shift passes down a
        // chain of objects in a single sweep.
        for (std::size_t j = 0; j < i; ++j) {
            const TItem& a = *order[j];
            // Objects that reach to the band's bottom are sized last and
            // push nothing.
            if (a.view->StretchMode == TStretchMode::MaxHeight) continue;
            if (a.designTop + a.designHeight > b.designTop || !Across(a, b)) continue;
            const double bottom = a.top + a.height;
            // Say a stood at 0 with height 20 and grew to 35, and b stood at 30. Always gives 30 +
            // 35 - 20 = 45, keeping the gap of 10; the other mode gives 35, just clear of a. With
            // several objects above, the largest result counts, not the sum, and b never rises
            // above its design top.
            if (b.view->ShiftMode == TShiftMode::Always)
                top = std::max(top, b.designTop + bottom - (a.designTop + a.designHeight));
            else if (bottom > b.designTop)
                top = std::max(top, bottom);
        }
        b.top = top;
    }
    // Starting from the design height keeps the band from shrinking. Objects with MaxHeight are
    // left out because their height is derived from this result.
    double height = designHeight;
    for (const TItem& item : items)
        if (item.view->StretchMode != TStretchMode::MaxHeight) height = std::max(height, item.top + item.height);
    return height;
}

} // namespace

TTextTemplate ParseMemoText(const TMemoView& memo) {
    try {
        return TTextTemplate::Parse(memo.Text);
    } catch (EReportError& e) {
        e.SetMessage(memo.Name() + ": " + e.Message());
        throw;
    }
}

TBandImage LayoutBand(const TBand& band, IExpressionScope& scope) {
    std::vector<TItem> items;
    for (TReportView* view : band.Objects()) {
        if (!view->Visible) continue;
        TItem item;
        item.view = view;
        // Both sets start equal, so in an unstretched band the objects keep their design tops, and
        // their design heights unless they use MaxHeight.
        item.designTop = item.top = view->Top;
        item.designHeight = item.height = view->Height;
        if (auto* memo = dynamic_cast<TMemoView*>(view)) item.object = MemoText(*memo, scope);
        else if (auto* line = dynamic_cast<TLineView*>(view)) item.object = Line(*line);
        else if (auto* picture = dynamic_cast<TPictureView*>(view)) {
            pages::TPagePicture p = Picture(*picture, scope);
            if (p.Data.empty()) continue;  // no picture in the field: nothing to draw
            item.object = std::move(p);
        } else {
            continue;
        }
        items.push_back(std::move(item));
    }

    const double height = band.Stretched ? Stretch(items, band.Height) : band.Height;
    // The clamp covers an object that starts below the band's bottom: with height 20 and top 25 it
    // gets 0 rather than -5.
    for (TItem& item : items)
        if (item.view->StretchMode == TStretchMode::MaxHeight) item.height = std::max(0.0, height - item.top);

    TBandImage image;
    image.Height = height;
    for (TItem& item : items) {
        Settle(item);
        image.Objects.push_back(std::move(item.object));
    }
    return image;
}

void PlaceBandImage(const TBandImage& image, double dx, double dy, pages::TPreparedPage& page) {
    // Each object is taken by value, so the image stays relative to the band's corner and can be
    // placed again elsewhere.
    for (pages::TPageObject o : image.Objects) {
        std::visit(
            [&](auto& x) {
                using O = std::decay_t<decltype(x)>;
                // A line is stored as two end points, and both must move or it would change its
                // length and slope.
                if constexpr (std::is_same_v<O, pages::TPageLine>) {
                    x.X1 += dx;
                    x.X2 += dx;
                    x.Y1 += dy;
                    x.Y2 += dy;
                } else {
                    x.Left += dx;
                    x.Top += dy;
                }
            },
            o);
        page.Objects.push_back(std::move(o));
    }
}

} // namespace report
