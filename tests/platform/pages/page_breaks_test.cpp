// Whether a band goes on to a new page, and a new page asked for by a band's
// handler: refused with no page open or while the page's frame prints, taken
// once.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/pages/page_breaks.h"

namespace {

using pages::TNewPageRequest;
using TRefusal = TNewPageRequest::TRefusal;

TEST(PageBreaks, ABandGoesOnToANewPageOnlyWhenItOvershootsAPageThatHoldsSomething) {
    struct TCase {
        double Y, Height;
        bool NewPage;
    };
    // The room is from 10 to 100.
    const TCase cases[] = {
        {50, 50, false},          // ends on the bottom
        {50, 50.0000001, false},  // overshoots by less than a conversion's error
        {50, 50.001, true},
        {10, 500, false},         // the first band of the page stays, however tall
        {10.0000001, 500, false},
        {10.001, 500, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(pages::NeedsNewPage(c.Y, c.Height, 100, 10), c.NewPage) << "y " << c.Y << " height " << c.Height;
}

TEST(PageBreaks, ANewPageIsAskedForWhileTheBodyPrintsAndTakenOnce) {
    TNewPageRequest request;
    EXPECT_EQ(request.Ask(), TRefusal::NoPageOpen);
    EXPECT_FALSE(request.Take());

    request.PageOpened();
    {
        TNewPageRequest::TFrameScope header(request);
        EXPECT_EQ(request.Ask(), TRefusal::FramePrinting);
    }
    EXPECT_FALSE(request.Take());
    EXPECT_EQ(request.Ask(), TRefusal::None);
    EXPECT_EQ(request.Ask(), TRefusal::None);
    EXPECT_TRUE(request.Take());
    EXPECT_FALSE(request.Take());

    request.PageClosed();
    EXPECT_EQ(request.Ask(), TRefusal::NoPageOpen);
}

TEST(PageBreaks, TheFrameEndsAlsoWhenItsBandFails) {
    TNewPageRequest request;
    request.PageOpened();
    try {
        TNewPageRequest::TFrameScope footer(request);
        {
            TNewPageRequest::TFrameScope inner(request);
        }
        EXPECT_EQ(request.Ask(), TRefusal::FramePrinting);  // still within the outer frame
        throw std::runtime_error("the footer's handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(request.Ask(), TRefusal::None);
}

} // namespace
