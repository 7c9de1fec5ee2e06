#pragma once
// What the host's command files share: the chosen command's action.
#include <functional>

namespace host {

void SetAction(std::function<int()> action);

} // namespace host
