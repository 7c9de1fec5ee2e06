#pragma once
// The named providers of the server.  Every provider runs the statement the
// client sends; a provider that has a statement of its own runs that one when
// the client sends none (the company record, the employee, the group and the
// group type looked up by key, the user's companies).
#include <string_view>

namespace appserver {

struct TProvider {
    std::string_view Name;
    // Empty: the client must send the statement.
    std::string_view OwnStatement;
};

// Null for an unknown name; names compare without regard to case.
const TProvider* FindProvider(std::string_view name);

// Parameters that name a company; a provider call for a company the session's
// user may not work with is refused.
bool IsCompanyParameter(std::string_view name);

} // namespace appserver
