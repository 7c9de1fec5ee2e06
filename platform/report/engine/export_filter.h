#pragma once
// An export filter: turns prepared pages into a file.  Concrete filters (the
// spreadsheet writer, ...) derive from it and are components, so a data
// module resource can declare them with their settings; TReport::Export
// hands them the pages of the last run.
#include <string>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/pages/pages.h"

namespace report {

class TReportExportFilter : public classes::TComponent {
public:
    using classes::TComponent::TComponent;

    // Where the file goes (a path as the module gives it).
    std::string FileName;
    // Settings every filter has.  Those that would need a person (an
    // options dialog, a progress window, a question before replacing a
    // file, opening the file afterwards) mean what the concrete filter
    // makes of them; here nobody sits at a screen.
    bool ShowDialog = true;
    bool ShowProgress = true;
    bool OverwritePrompt = false;
    bool OpenAfterExport = false;
    bool UseFileCache = true;

    // Writes the pages to FileName; raises on failure, leaving no partial file.
    virtual void Export(const pages::TPreparedPages& pages) = 0;

    static void DescribeClass(classes::TClassBuilder<TReportExportFilter>& b);
};

} // namespace report
