/*
 * Checks a client's login data against the store and turns it into a result code, an output array
 * and a session. Login reads the request, verifies the secret, then checks the program permission,
 * and either step can end in a refusal. Only after both does BuildOutput collect the settings and
 * the user's companies. Nothing is kept between calls; the outcome carries everything back to the
 * caller.
 */
#include "appserver/login.h"

#include <algorithm>

#include "appserver/secret_hash.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"

namespace appserver {
namespace {

// One message for an unknown user and a wrong secret, so that the answer
// does not tell which user codes exist.
constexpr const char* kBadCredentials = "Usuario o clave de acceso no válidos";

struct TLoginRequest {
    std::string User;
    std::string Secret;
    int Company = 0;
    std::string Program;
};

TLoginRequest ReadRequest(const rtl::Variant& input) {
    // A wider array passes too: bounds -1 to 9 are accepted, 1 to 8 are not.
    if (!input.IsArray() || input.LowBound() > 0 || input.HighBound() < 7)
        throw rtl::EOleError("ProgramLogin: the login data must be an array with the elements 0 to 7");
    TLoginRequest r;
    try {
        r.User = input[1].AsString();
        r.Secret = input[2].AsString();
        r.Company = input[4].AsInteger();
        r.Program = input[5].AsString();
    } catch (const rtl::EVariantError& e) {
        throw rtl::EOleError(std::string("ProgramLogin: unreadable login data: ") + e.what());
    }
    return r;
}

std::string CommaText(const std::vector<std::string>& items) {
    rtl::TStringList list;
    for (const std::string& s : items) list.Add(s);
    return list.CommaText();
}

rtl::Variant BuildOutput(TStore& store, const TUserRecord& user, int company, int sessionNumber) {
    TServerSettings settings = store.Settings();
    // Filled in step, so that a position in one list names the same company in the other.
    std::vector<std::string> codes, names;
    for (const TCompanyName& c : store.PermittedCompanies(user.Code)) {
        codes.push_back(std::to_string(c.Code));
        names.push_back(c.Name);
    }
    rtl::Variant out = rtl::Variant::CreateArray(0, 15);
    out[0] = settings.Engine;
    out[1] = settings.DatabaseName;
    out[2] = settings.DatabaseServer;
    out[3] = user.Blocked ? user.BlockReason : std::string();
    out[4] = user.Blocked;
    out[5] = false;
    out[6] = !codes.empty();
    out[7] = CommaText(codes);
    out[8] = CommaText(names);
    out[9] = settings.Version;
    out[10] = settings.VersionDate;
    // The company is the one requested, permitted or not: 12 with type text "X" gives "12X".
    out[11] = std::to_string(company) + user.TypeText;
    out[12] = sessionNumber;
    out[13] = settings.DateFormat;
    out[14] = static_cast<std::int16_t>(settings.Threads);
    out[15] = settings.Trace;
    return out;
}

} // namespace

TLoginOutcome Login(TStore& store, const rtl::Variant& input, int sessionNumber) {
    TLoginRequest request = ReadRequest(input);
    // Starts as kLoginRefused, so the early returns below set only the error text.
    TLoginOutcome outcome;

    std::optional<TUserRecord> user = store.FindUser(request.User);
    bool verified = false;
    if (user) verified = VerifySecret(request.Secret, user->SecretHash);
    else SpendVerificationTime(request.Secret);
    std::fill(request.Secret.begin(), request.Secret.end(), '\0');
    if (!verified) {
        outcome.Error = kBadCredentials;
        return outcome;
    }
    // Asked only after the secret is verified, since this refusal confirms the user code.
    if (!store.MayRunProgram(user->Code, request.Program)) {
        outcome.Error = "El usuario " + user->Code + " no tiene permiso para ejecutar el programa " + request.Program;
        return outcome;
    }

    outcome.Output = BuildOutput(store, *user, request.Company, sessionNumber);
    // A blocked user gets kLoginAccepted even when a token is required; the block shows in the
    // output and in the absent session.
    outcome.Result = user->TokenRequired && !user->Blocked ? kLoginNeedsToken : kLoginAccepted;
    if (!user->Blocked) {
        TSession session{user->Code, std::nullopt};
        // A company the user may not work with does not refuse the login; the session just starts
        // without one.
        if (store.MayWorkWith(user->Code, request.Company)) session.Company = request.Company;
        outcome.Session = session;
    }
    return outcome;
}

} // namespace appserver
