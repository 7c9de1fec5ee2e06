/*
 * Opens connections to an application server through a registry file and checks both the working
 * path and the messages of the failing ones. The fixture creates a small demo store and registers
 * the server library for it, so a connection only needs the registry path and a name or GUID to
 * find both. The first test logs in, fetches a record and closes again; the second adds broken
 * registrations and compares what opening them reports. A connection takes its registry path,
 * server and computer before it is opened, because opening is the step that resolves them.
 */
#include <gtest/gtest.h>

#include "appserver/server_fixture.h"
#include "appserver/admin.h"
#include "appserver/demo.h"
#include "platform/remote/dispatch_connection.h"
#include "platform/remote/registration.h"
#include "platform/rtl/exceptions.h"

using remote::TDispatchConnection;
using test_appserver::TScratchFolder;

namespace {

const std::string kServerLibrary = std::string(MORVEX_BIN_DIR) + "/libMNmDorvaServer.so";

// A tiny demo store registered under the server's names for this computer,
// in a registry file of the test's own.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo_ = appserver::CreateDemoStore(folder_.File("demo.db"), "tiny", 2);
        secret_ = test_appserver::ReadFile(demo_.SecretPath);
        // The file ends in one character that is not part of the secret; left in place, it would
        // be sent along by the login.
        secret_.pop_back();
        registry_ = folder_.File("servers.json");
        appserver::TServerRegistrationRequest request;
        request.StorePath = demo_.StorePath;
        request.LibraryPath = kServerLibrary;
        request.RegistryPath = registry_;
        // The tests look this GUID up in lower case and without braces, so the registered spelling
        // differs from the one asked for on purpose.
        request.Names.push_back("{A1B2C3D4-1111-2222-3333-444455556666}");
        EXPECT_EQ(appserver::RegisterServer(request), registry_);
    }

    // An unexpected success comes back as "(opened)", which matches none of the expected messages
    // and so fails the comparison. Exceptions of other types are not caught and fail the test by
    // themselves.
    std::string OpenError(TDispatchConnection& c) {
        try {
            c.Open();
        } catch (const rtl::EOleError& e) {
            return e.Message();
        }
        return "(opened)";
    }

    TScratchFolder folder_;
    appserver::TDemoStore demo_;
    std::string secret_, registry_;
};

} // namespace

TEST_F(ConnectionTest, OpensTheRegisteredServerAndCallsIt) {
    for (const char* name : {"MNmDorva.MNmDorvaDmr", "MNmDorvaBD.MNmDorva"}) {
        TDispatchConnection c;
        c.SetRegistryPath(registry_);
        c.SetComputerName("");
        c.SetServerName(name);
        // Setting the names does not open anything: the server stays out of reach until the
        // connection is switched on.
        EXPECT_THROW(c.AppServer(), rtl::EOleError);
        c.SetConnected(true);
        ASSERT_TRUE(c.Connected());
        test_appserver::TLoginCall login =
            test_appserver::CallLogin(c.AppServer(), test_appserver::LoginInput("DEMO", secret_, 2));
        EXPECT_EQ(login.Result, 0) << login.Error;
        EXPECT_EQ(login.Output[11].AsString(), "2DSSSSS");
        EXPECT_EQ(c.AppServer().GetRecords("DtsGnEmpre", "", {{"PSM_COD_EMPR", rtl::Variant(2)}}).Rows.size(), 1u);
        c.Close();
        EXPECT_FALSE(c.Connected());
        try {
            c.AppServer();
            ADD_FAILURE() << "closed connection answered";
        } catch (const rtl::EOleError& e) {
            EXPECT_EQ(e.Message(), "The connection to the application server is not open");
        }
    }
    // The GUID alone finds the server too; the default registry path is used
    // when the connection names none.
    ::setenv("MORVEX_REGISTRY", registry_.c_str(), 1);
    TDispatchConnection byGuid;
    byGuid.SetServerGUID("a1b2c3d4-1111-2222-3333-444455556666");
    byGuid.SetComputerName("localhost");
    byGuid.Open();
    EXPECT_TRUE(byGuid.Connected());
}

TEST_F(ConnectionTest, ErrorsNameWhatIsWrong) {
    const std::string host = remote::ThisComputerName();
    const std::string notLibrary = folder_.File("notalib.so");
    // The file has to exist, so that the failure comes from loading it and not from a missing
    // path.
    std::ofstream(notLibrary) << "not a shared object";
    const std::string missingStore = folder_.File("gone.db");
    const std::string notStore = folder_.File("garbage.db");
    std::ofstream(notStore) << "garbage, not a database at all";
    {
        // The block adds to the registrations made by SetUp and saves them before the first
        // connection below reads the file.
        remote::TServerRegistry registry(registry_);
        registry.Register({"Sin.Libreria", "", {notLibrary, demo_.StorePath}});
        registry.Register({"Sin.Almacen", "", {kServerLibrary, missingStore}});
        registry.Register({"Almacen.Invalido", "", {kServerLibrary, notStore}});
        registry.Save();
    }
    struct TCase {
        std::string Server;
        std::string Computer;
        std::string Message;  // the start of the message
    } cases[] = {
        {"MNmDorva.Otro", "", "Class not registered: MNmDorva.Otro on computer " + host},
        {"MNmDorva.MNmDorvaDmr", "srv-nomina", "Class not registered: MNmDorva.MNmDorvaDmr on computer srv-nomina"},
        {"Sin.Almacen", "", "The store of Sin.Almacen on computer " + host + " was not found: " + missingStore},
        {"Sin.Libreria", "", "Cannot load the application server library " + notLibrary + ": "},
        {"Almacen.Invalido", "", "Not a Morvex store: " + notStore},
        {"", "", "The connection names no application server (ServerName or ServerGUID)"},
    };
    for (const TCase& c : cases) {
        TDispatchConnection connection;
        connection.SetRegistryPath(registry_);
        connection.SetServerName(c.Server);
        connection.SetComputerName(c.Computer);
        std::string message = OpenError(connection);
        // Finding the text at position 0 is a "starts with" test, so the system loader's own
        // wording after the last colon does not matter.
        EXPECT_EQ(message.rfind(c.Message, 0), 0u) << message;
        EXPECT_FALSE(connection.Connected());
    }
}
