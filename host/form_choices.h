#pragma once
// The names a person gives on the command line for the form's choices,
// checked against what the form offers, so that a name that is not there is
// refused with the names that are.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

// The indexes of every item of the concept-group list that bears one of
// the names (without regard to case): a name may stand in more than one
// group type.  Raises std::runtime_error naming the names the list lacks
// and the names it holds.
std::vector<int> GroupItemIndexes(const std::vector<std::string>& items, const std::vector<std::string>& names);

// The fields a query-by-example selection ({"conditions": [{"field": ...}]})
// names that the dialog's payload ({"fields": [{"name", "label"}, ...]})
// does not offer, in the selection's order.
std::vector<std::string> UnknownSelectFields(const nlohmann::json& selection, const nlohmann::json& payload);
// "--select: the source has no field X; its fields are COD_EMPR (Código.
// Empresa), ...".
std::string UnknownSelectFieldsText(const std::vector<std::string>& unknown, const nlohmann::json& payload);

} // namespace host
