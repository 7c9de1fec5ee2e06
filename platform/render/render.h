#pragma once
// Writes prepared report pages as a PDF document or as PNG images, one image
// per page.  Texts are laid out with pango and stay real text in the PDF;
// the report's font names are served by the metric-compatible Liberation
// fonts (see font_map.h).  Files are written under a temporary name and
// renamed when complete, so a failed run never leaves a half-written file.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pages/pages.h"

namespace render {

// Raised when an output file cannot be produced; what() names the file and
// the reason, Path() gives the file alone.
class RenderError : public std::runtime_error {
public:
    RenderError(const std::string& path, const std::string& reason);
    const std::string& Path() const { return FilePath; }

private:
    std::string FilePath;
};

// One PDF page per prepared page, each with the page's own paper size; the
// document title is pages.Title.  The file is readable by its owner only
// (0600), and what a killed run left half-written of it is removed first.
// Throws RenderError when there are no pages, a page has no valid size, a
// text is a figure that is not a finite number (pages/figures.h: named by
// page and row, nothing written), or the file cannot be written.
void RenderPdf(const pages::TPreparedPages& pages, const std::string& path);

// Writes folder/baseName-001.png, folder/baseName-002.png, ... on a white
// background at the given resolution and returns their paths in page order.
// Either every page is written or, on RenderError, none of them.  Once they
// are, the other pages of baseName in the folder (those of an earlier,
// longer report) are removed, and only those.  Pages are
// readable by their owner only (0600); the pages of baseName that a killed
// run left half-written are removed first.
std::vector<std::string> RenderPng(const pages::TPreparedPages& pages, const std::string& folder,
                                   const std::string& baseName, double dpi = 96);

} // namespace render
