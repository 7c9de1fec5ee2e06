#pragma once
// A report's script: C++ procedures bound by the names that the template's
// band events give ("GroupHeader1OnBeforePrint"), and a main block run at
// the start of every run (where the script resets its state).  Names are
// compared without regard to case, as script identifiers are.  A template
// naming a procedure the script does not have cannot be run.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/classes/classinfo.h"

namespace report {

class TBand;

class TReportScript {
public:
    using THandler = std::function<void(TBand& sender)>;

    // Binds (or rebinds) a procedure.
    void Bind(const std::string& name, THandler handler);
    void SetMainBlock(std::function<void()> block);
    // Forgets every procedure and the main block.
    void Clear();

    bool Has(std::string_view name) const;
    // Raises EReportError when no procedure has that name.
    void Run(std::string_view name, TBand& sender) const;
    void RunMainBlock() const;

private:
    std::map<std::string, THandler, classes::TCaseLess> handlers_;
    std::function<void()> mainBlock_;
};

} // namespace report
