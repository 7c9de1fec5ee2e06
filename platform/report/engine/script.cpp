/*
 * Keeps a report's procedures by name, together with an optional main block, and calls them when a
 * run asks. Bands carry only the names, so a name is looked up at the moment its event fires.
 */
#include "platform/report/engine/script.h"

#include "platform/report/engine/bands.h"
#include "platform/report/engine/report_error.h"

namespace report {

void TReportScript::Bind(const std::string& name, THandler handler) {
    if (name.empty()) throw EReportError("A script procedure needs a name");
    // Calling an empty std::function would throw std::bad_function_call in mid-run, so it is
    // refused at binding.
    if (!handler) throw EReportError("Script procedure " + name + " has no body");
    handlers_[name] = std::move(handler);
}

void TReportScript::SetMainBlock(std::function<void()> block) { mainBlock_ = std::move(block); }

void TReportScript::Clear() {
    handlers_.clear();
    mainBlock_ = nullptr;
}

bool TReportScript::Has(std::string_view name) const { return handlers_.count(std::string(name)) > 0; }

void TReportScript::Run(std::string_view name, TBand& sender) const {
    auto it = handlers_.find(std::string(name));
    if (it == handlers_.end())
        throw EReportError("Script procedure " + std::string(name) + " of " + sender.Name() + " is not defined");
    it->second(sender);
}

void TReportScript::RunMainBlock() const {
    if (mainBlock_) mainBlock_();
}

} // namespace report
