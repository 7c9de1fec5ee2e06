#pragma once
// What the host does around one launch of the module, so that a run reads
// the store it was given, finds its own launch token however many runs go
// on beside it, changes none of the user's settings, and ends when the
// module has ended the application.
#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

// Registers the application server on `store` for this process alone (the
// user's registrations are neither read for it nor written).
void RegisterStoreForThisProcess(const std::string& store);

// The one-shot launch token of this process's launch, as the suite's menu
// leaves it before it launches a module: the launch gets a name of its own
// (MORVEX_LAUNCH_ID) and its text; what the module left of it is removed
// at the end.
class TOwnLaunchToken {
public:
    explicit TOwnLaunchToken(std::string_view text);
    ~TOwnLaunchToken();
    TOwnLaunchToken(const TOwnLaunchToken&) = delete;
    TOwnLaunchToken& operator=(const TOwnLaunchToken&) = delete;
};

// Ends a command whose reason the module has already shown the user: the
// host exits non-zero without saying it a second time.
struct EAlreadyShown : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The host is the module's message loop: runs the work it posted and, when
// the module has terminated the application, raises EAlreadyShown with the
// last message the module showed (its last line), so the run stops before
// its next user action.
void StopWhenTerminated();

} // namespace host
