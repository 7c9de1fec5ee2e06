#pragma once
// What both report kits decide alike about going on to a new page: whether a
// band still fits, and a new page that a band's handler asks for.
namespace pages {

// Sizes in report units come from millimetre conversions and template
// decimals; a band that overshoots the room by less than this still fits.
constexpr double kFitTolerance = 1e-6;

// Whether a band of `height` placed at `y` goes on to a new page (or
// column): it reaches below `bottom`, and the page already holds a band
// below `top`, where the first band of a page goes.  The first band stays
// however tall it is: a new page would give it no more room.
constexpr bool NeedsNewPage(double y, double height, double bottom, double top) {
    return y + height > bottom + kFitTolerance && y > top + kFitTolerance;
}

// A new page that a band's handler asks for, taken after the band when the
// run may start a page.  It may be asked only while a page is open and its
// frame (the page header or footer around the body) is not printing.
class TNewPageRequest {
public:
    enum class TRefusal { None, NoPageOpen, FramePrinting };

    // While it lives the frame of the page prints; on leaving (also on
    // failure) the frame is as it was.
    class TFrameScope {
    public:
        explicit TFrameScope(TNewPageRequest& request) : request_(request), saved_(request.inFrame_) {
            request_.inFrame_ = true;
        }
        ~TFrameScope() { request_.inFrame_ = saved_; }
        TFrameScope(const TFrameScope&) = delete;
        TFrameScope& operator=(const TFrameScope&) = delete;

    private:
        TNewPageRequest& request_;
        bool saved_;
    };

    void PageOpened() { pageOpen_ = true; }
    void PageClosed() { pageOpen_ = false; }
    bool PageOpen() const { return pageOpen_; }

    // Records the request, or tells why it may not be made now.
    TRefusal Ask() {
        if (!pageOpen_) return TRefusal::NoPageOpen;
        if (inFrame_) return TRefusal::FramePrinting;
        asked_ = true;
        return TRefusal::None;
    }

    // Whether a new page was asked for since the last time; forgets it.
    bool Take() {
        bool asked = asked_;
        asked_ = false;
        return asked;
    }

private:
    bool pageOpen_ = false;
    bool inFrame_ = false;
    bool asked_ = false;
};

} // namespace pages
