/*
 * Compares the names a person typed with what the form's list or the dialog offers, and words the
 * refusal when some are not there. GroupItemIndexes throws that refusal itself, while
 * UnknownSelectFields returns the unknown names and leaves the decision to its caller, who gets
 * the text from UnknownSelectFieldsText.
 */
#include "host/form_choices.h"

#include <stdexcept>

#include "platform/rtl/strings.h"

namespace host {

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

} // namespace

// The indexes follow the order of the names, not of the list: items A, B, a with names a, B give
// 0, 2, 1.
std::vector<int> GroupItemIndexes(const std::vector<std::string>& items, const std::vector<std::string>& names) {
    std::vector<int> indexes;
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        bool found = false;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (rtl::SameText(items[i], name)) {
                found = true;
                bool taken = false;
                // Keeps an item from being listed twice when a name is repeated.
                for (int j : indexes) taken = taken || j == static_cast<int>(i);
                if (!taken) indexes.push_back(static_cast<int>(i));
            }
        if (!found) missing.push_back(name);
    }
    // Thrown after the whole loop, so the message lists all missing names at once.
    if (!missing.empty()) {
        std::vector<std::string> offered;
        for (const std::string& item : items) {
            bool seen = false;
            // An exact comparison, so items that differ only in case are both listed.
            for (const std::string& o : offered) seen = seen || o == item;
            if (!seen) offered.push_back(item);
        }
        throw std::runtime_error("--group: the company has no concept group " + Joined(missing) +
                                 (offered.empty() ? "; it has none" : "; its groups are " + Joined(offered)));
    }
    return indexes;
}

std::vector<std::string> UnknownSelectFields(const nlohmann::json& selection, const nlohmann::json& payload) {
    std::vector<std::string> unknown;
    // A payload without fields offers nothing, which makes the field of each condition unknown.
    const nlohmann::json offered = payload.value("fields", nlohmann::json::array());
    for (const auto& condition : selection.value("conditions", nlohmann::json::array())) {
        // A condition without a field is compared as an empty name.
        const std::string field = condition.value("field", "");
        bool found = false;
        for (const auto& f : offered) found = found || rtl::SameText(f.value("name", ""), field);
        if (!found) unknown.push_back(field);
    }
    return unknown;
}

std::string UnknownSelectFieldsText(const std::vector<std::string>& unknown, const nlohmann::json& payload) {
    std::vector<std::string> fields;
    for (const auto& f : payload.value("fields", nlohmann::json::array()))
        fields.push_back(f.value("name", "") + " (" + f.value("label", "") + ")");
    return "--select: the source has no field " + Joined(unknown) + "; its fields are " + Joined(fields);
}

} // namespace host
