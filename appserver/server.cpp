/*
 * Implements the application server's interface over one store file, with at most one logged-in
 * session per object. Named methods enter through Invoke, which finds them in kMethods, while both
 * record requests meet in Provide, which hands the statement to the query runner. ProgramLogin
 * must succeed before anything but Set_Appserver and ProgramLogin itself is accepted. Invoke and
 * Provide hold the same mutex for the whole call, so the session cannot change under a running
 * statement. Failures derived from rtl::Exception leave Invoke as EOleError and Provide as
 * EDatabaseError.
 */
#include "appserver/server.h"

#include <array>
#include <mutex>
#include <optional>

#include "appserver/login.h"
#include "appserver/providers.h"
#include "appserver/query_runner.h"
#include "appserver/remote_functions.h"
#include "appserver/secret_hash.h"
#include "appserver/store.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace appserver {
namespace {

using TArgs = std::vector<rtl::Variant*>;

constexpr const char* kNoSession = "No hay una sesión iniciada en el servidor de aplicaciones";

std::string NoCompanyPermission(const std::string& user, int company) {
    return "El usuario " + user + " no tiene permisos para la empresa " + std::to_string(company);
}

// Masking the top bit keeps the number from being negative: bytes FF 00 00 01 give 2130706433.
// Zero is replaced by 1, so a session number is always positive.
int NewSessionNumber() {
    std::vector<std::uint8_t> b = RandomBytes(4);
    int n = static_cast<int>(((b[0] & 0x7Fu) << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
    return n == 0 ? 1 : n;
}

class TAppServer final : public remote::IAppServer {
public:
    explicit TAppServer(const std::string& storePath)
        : store_(storePath), runner_(storePath, TQueryRunnerOptions::FromEnvironment()) {}

    rtl::Variant Invoke(const std::string& method, const TArgs& args) override;
    remote::TDataPacket GetRecords(const std::string& provider, const std::string& commandText,
                                   const std::vector<remote::TPacketParam>& params) override;
    void GetRecordsInto(const std::string& provider, const std::string& commandText,
                        const std::vector<remote::TPacketParam>& params, remote::IRowReceiver& receiver) override;

private:
    // The provider's checks; then runs the statement into the receiver.
    void Provide(const std::string& provider, const std::string& commandText,
                 const std::vector<remote::TPacketParam>& params, remote::IRowReceiver& receiver);
    // These handlers run with mutex_ held and with arguments already checked for number and null,
    // so they index args directly. They must not call Invoke, GetRecords or GetRecordsInto,
    // because std::mutex cannot be locked twice by one thread.
    rtl::Variant SetAppserver(const TArgs& args);
    rtl::Variant ProgramLogin(const TArgs& args);
    rtl::Variant AsignaEmpresa(const TArgs& args);
    rtl::Variant ActualizarSalidas(const TArgs& args);
    rtl::Variant ExecRemote(const TArgs& args);

    // The reference points into session_, so it is valid only until the next login replaces the
    // session; callers use it within one locked call.
    const TSession& RequireSession() const {
        if (!session_) throw rtl::EOleError(kNoSession);
        return *session_;
    }

    // ArgCount includes the parameters that carry results back: arguments arrive as pointers, and
    // a handler answers by writing through them.
    struct TMethod {
        std::string_view Name;
        std::size_t ArgCount;
        rtl::Variant (TAppServer::*Run)(const TArgs&);
    };
    static constexpr std::array kMethods{
        TMethod{"Set_Appserver", 2, &TAppServer::SetAppserver},
        TMethod{"ProgramLogin", 3, &TAppServer::ProgramLogin},
        TMethod{"AsignaEmpresa", 1, &TAppServer::AsignaEmpresa},
        TMethod{"ActualizarSalidas", 1, &TAppServer::ActualizarSalidas},
        TMethod{"ExecRemoteFunction", 4, &TAppServer::ExecRemote},
    };

    // Guards the session and the announced client names, and makes calls on store_ and runner_
    // take turns.
    std::mutex mutex_;
    TStore store_;
    TQueryRunner runner_;
    // Empty until a login succeeds, and empty again after a refused one.
    std::optional<TSession> session_;
    std::string protocol_, computer_;  // as the client announced them
};

rtl::Variant TAppServer::Invoke(const std::string& method, const TArgs& args) {
    std::lock_guard lock(mutex_);
    for (const TMethod& m : kMethods) {
        if (!rtl::SameText(m.Name, method)) continue;
        if (args.size() != m.ArgCount)
            throw rtl::EOleError(std::string(m.Name) + ": invalid number of parameters (" +
                                 std::to_string(args.size()) + " given, " + std::to_string(m.ArgCount) + " expected)");
        // Handlers dereference their arguments without looking, so a null pointer has to be
        // stopped here.
        for (const rtl::Variant* a : args)
            if (!a) throw rtl::EOleError(std::string(m.Name) + ": a parameter is missing");
        try {
            // An EOleError passes through unchanged, while another rtl::Exception, such as one
            // from the store, is rebuilt with the same message. Exceptions outside that family are
            // not converted.
            return (this->*m.Run)(args);
        } catch (const rtl::EOleError&) {
            throw;
        } catch (const rtl::Exception& e) {
            throw rtl::EOleError(e.Message());
        }
    }
    throw rtl::EOleError("Unknown name: " + method);
}

rtl::Variant TAppServer::SetAppserver(const TArgs& args) {
    protocol_ = args[0]->AsString();
    computer_ = args[1]->AsString();
    return {};
}

rtl::Variant TAppServer::ProgramLogin(const TArgs& args) {
    TLoginOutcome outcome = Login(store_, *args[0], NewSessionNumber());
    // A new login replaces the session; a refused one leaves none.
    session_ = outcome.Session;
    // An empty output leaves the caller's variable as it was, whereas the error text is written
    // even when there is none.
    if (!outcome.Output.IsEmpty()) *args[1] = outcome.Output;
    *args[2] = outcome.Error;
    // A refused login is an ordinary return value with its text in the third argument, not an
    // exception.
    return rtl::Variant(static_cast<int>(outcome.Result));
}

rtl::Variant TAppServer::AsignaEmpresa(const TArgs& args) {
    const TSession& session = RequireSession();
    const rtl::Variant& in = *args[0];
    // A high bound below the low bound is an empty array, which has no first element to read.
    if (!in.IsArray() || in.HighBound() < in.LowBound())
        throw rtl::EOleError("AsignaEmpresa: expected an array holding the company code");
    int company = in[in.LowBound()].AsInteger();
    if (!store_.MayWorkWith(session.User, company)) throw rtl::EOleError(NoCompanyPermission(session.User, company));
    // Set only after the permission check, so a refused request leaves the earlier company in
    // force. The write goes through session_ because the local reference is const.
    session_->Company = company;
    return {};
}

rtl::Variant TAppServer::ActualizarSalidas(const TArgs& args) {
    const TSession& session = RequireSession();
    std::string program = rtl::Trim(args[0]->AsString());
    if (program.empty()) throw rtl::EOleError("ActualizarSalidas: the program name is empty");
    // This records the exit but does not end the session; later calls are still accepted.
    store_.RecordExit(program, session.User, rtl::Now());
    return {};
}

rtl::Variant TAppServer::ExecRemote(const TArgs& args) {
    const TSession& session = RequireSession();
    std::string error;
    // A failing function yields 1 and a text, not an exception, so the client has to look at the
    // result. On success the fourth argument is overwritten with empty text, which clears an older
    // message.
    int result = ExecRemoteFunction(store_, session, args[0]->AsString(), *args[1], *args[2], error);
    *args[3] = error;
    return rtl::Variant(result);
}

remote::TDataPacket TAppServer::GetRecords(const std::string& providerName, const std::string& commandText,
                                           const std::vector<remote::TPacketParam>& params) {
    TPacketCollector collector;
    Provide(providerName, commandText, params, collector);
    // Packet is a member, so without the move the return would copy all its rows.
    return std::move(collector.Packet);
}

void TAppServer::GetRecordsInto(const std::string& providerName, const std::string& commandText,
                                const std::vector<remote::TPacketParam>& params, remote::IRowReceiver& receiver) {
    Provide(providerName, commandText, params, receiver);
}

void TAppServer::Provide(const std::string& providerName, const std::string& commandText,
                         const std::vector<remote::TPacketParam>& params, remote::IRowReceiver& receiver) {
    // The lock stays held while rows go to the receiver, so a receiver that calls back into this
    // server would block forever.
    std::lock_guard lock(mutex_);
    try {
        // RequireSession is not used here: its EOleError would reach the last handler and gain the
        // provider's name in front of the message.
        if (!session_) throw rtl::EDatabaseError(kNoSession);
        const TProvider* provider = FindProvider(providerName);
        if (!provider) throw rtl::EDatabaseError("Unknown provider: " + providerName);
        TCompanyCheck check;
        check.User = session_->User;
        check.Refusal = [this](int company) { return NoCompanyPermission(session_->User, company); };
        // Each company parameter that has a value is collected, so a statement given companies 3
        // and 5 is checked for both. Empty and null ones are passed over.
        for (const remote::TPacketParam& p : params)
            if (IsCompanyParameter(p.Name) && !p.Value.IsEmptyOrNull()) check.Companies.push_back(p.Value.AsInteger());
        // Text of spaces alone counts as no statement, and the provider's own one takes its place.
        std::string statement = rtl::Trim(commandText);
        if (statement.empty()) statement = provider->OwnStatement;
        if (statement.empty()) {
            // The company check runs before the complaint about the missing statement, so a
            // refusal it raises is what the client sees.
            runner_.Check(check);
            throw rtl::EDatabaseError("The provider " + std::string(provider->Name) +
                                      " has no statement of its own; the client must send one");
        }
        // Without a company value the runner receives no check at all, and nothing here then
        // limits the statement to permitted companies.
        runner_.RunInto(provider->Name, statement, params, receiver, check.Companies.empty() ? nullptr : &check);
    } catch (const rtl::EDatabaseError&) {
        throw;
    } catch (const rtl::Exception& e) {
        throw rtl::EDatabaseError(providerName + ": " + e.Message());
    }
}

} // namespace

// Each object has its own session and lock, so a login on one does not log in another on the same
// store.
std::unique_ptr<remote::IAppServer> CreateAppServer(const std::string& storePath) {
    return std::make_unique<TAppServer>(storePath);
}

} // namespace appserver
