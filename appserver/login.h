#pragma once
// The login exchange: the client's input array (bounds 0..7) in, a result
// code, an error text and the output array (bounds 0..15) out.
//
// Input:  0 launch argument 3, 1 user code, 2 login secret, 3 user-type
//         letter, 4 company code (integer), 5 program, 6 client address,
//         7 protocol.
// Output: 0 engine, 1 database name, 2 database server, 3 block reason,
//         4 blocked, 5 reserved (false), 6 has companies, 7 company codes
//         (comma text), 8 company names (comma text), 9 server version,
//         10 server date, 11 requested company code followed by the user's
//         type text, 12 session number, 13 short date format, 14 thread
//         count (16-bit), 15 trace flag.
// Result: 1 refused (unknown user or wrong secret, with one message for both;
//         program not permitted), 2 accepted but a launch token is required,
//         0 accepted.  The output is filled whenever the user was admitted.
#include <optional>
#include <string>

#include "appserver/store.h"
#include "platform/rtl/variant.h"

namespace appserver {

enum TLoginResult : int { kLoginAccepted = 0, kLoginRefused = 1, kLoginNeedsToken = 2 };

// Who is logged in on one server connection, and with which company.
struct TSession {
    std::string User;
    std::optional<int> Company;
};

struct TLoginOutcome {
    TLoginResult Result = kLoginRefused;
    std::string Error;               // set when refused
    rtl::Variant Output;             // the output array when admitted
    std::optional<TSession> Session; // when admitted and not blocked
};

// Raises rtl::EOleError when `input` is not an array covering 0..7 or its
// company element is not a number.  The secret (element 2) is only handed to
// the hash verification.
TLoginOutcome Login(TStore& store, const rtl::Variant& input, int sessionNumber);

} // namespace appserver
