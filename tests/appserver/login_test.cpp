/*
 * Each test builds a new store in a scratch folder, opens one server object on it and drives that
 * server by method name, with arguments passed as variants. Most tests begin with a login, because
 * the later calls depend on the session that login leaves in the server object. The login answers
 * through an integer result, an error text and an output array of sixteen elements, and the tests
 * check all three. Rows written by the server are read back with the sqlite3 shell, so they are
 * checked without the server's own help.
 */
#include <gtest/gtest.h>

#include "appserver/admin.h"
#include "appserver/server.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"
#include "server_fixture.h"

using namespace appserver;
using test_appserver::CallLogin;
using test_appserver::LoginInput;
using test_appserver::TLoginCall;

namespace {

constexpr const char* kBadCredentials = "Usuario o clave de acceso no válidos";

// A store with three companies and one user for each way a login can end.
class LoginTest : public ::testing::Test {
protected:
    // The store must exist before anything is saved in it, and the server is created last, over
    // finished data. Company 1 is not saved here: it comes with the new store, under the name
    // "Empresa" that the output array test expects.
    void SetUp() override {
        path_ = folder_.File("nomina.db");
        CreateStore(path_);
        SaveCompany(path_, {2, "TEXVALLE", "Textiles del Valle", 800, 169, {}});
        // No user is given company 3, so it serves as a company that exists but is not permitted.
        SaveCompany(path_, {3, "TERCERA", "Tercera", 900, 169, {}});
        // These values return in the output array of a login, for example Engine in element 0,
        // Threads in element 14 and Trace in element 15. Changing one here means changing the
        // expectation there.
        TServerSettings s;
        s.Engine = "ORA";
        s.DatabaseName = "NOMINA";
        s.DatabaseServer = "srv-db";
        s.Threads = 3;
        s.Trace = true;
        s.Version = "2.4.1";
        s.VersionDate = "2024-05-31";
        s.DateFormat = "yyyy-mm-dd";
        SaveSettings(path_, s);
        SaveUser(path_, {.Code = "ANA", .Secret = "clave-de-ana", .TypeText = "DSNNNS",
                         .Companies = std::vector<int>{1, 2}});
        // Blocking does not change the login's result, which stays 0; the reason comes back in
        // element 3 and the flag in element 4.
        SaveUser(path_, {.Code = "BETO", .Secret = "clave-de-beto", .TypeText = "DSNNNS",
                         .Companies = std::vector<int>{1}, .Blocked = true,
                         .BlockReason = "Acceso suspendido por auditoría"});
        SaveUser(path_, {.Code = "CARL", .Secret = "clave-de-carl", .TypeText = "ASSSSS",
                         .Companies = std::vector<int>{1}, .TokenRequired = true});
        // Companies is left unset, so the login is accepted with element 6 false.
        SaveUser(path_, {.Code = "DORA", .Secret = "clave-de-dora", .TypeText = "CSNNNS"});
        // A program list admits only the programs it names. The other users have none and may run
        // MNmDORVA, which EVA may not.
        SaveUser(path_, {.Code = "EVA", .Secret = "clave-de-eva", .TypeText = "DSNNNS",
                         .Companies = std::vector<int>{1}, .Programs = std::vector<std::string>{"MNmOTRO"}});
        server_ = CreateAppServer(path_);
    }

    // The pointers refer to this function's own copy of the arguments, which must not grow once
    // they are taken. Whatever the server writes into them is lost on return, so tests that need
    // output arguments call Invoke directly.
    rtl::Variant Call(const std::string& method, std::vector<rtl::Variant> args) {
        std::vector<rtl::Variant*> refs;
        for (auto& a : args) refs.push_back(&a);
        return server_->Invoke(method, refs);
    }

    // Returns the message so that a test can compare it whole. The fixed text for success makes a
    // missing error show up as a plain mismatch, while an exception of another type passes through
    // and fails the test.
    std::string OleError(const std::string& method, std::vector<rtl::Variant> args) {
        try {
            Call(method, std::move(args));
        } catch (const rtl::EOleError& e) {
            return e.Message();
        }
        return "(no error)";
    }

    // Members are destroyed in reverse order, so the server goes before the folder that holds its
    // store.
    test_appserver::TScratchFolder folder_;
    std::string path_;
    std::unique_ptr<remote::IAppServer> server_;
};

} // namespace

TEST_F(LoginTest, ResultsTable) {
    struct TCase {
        const char* User;
        const char* Secret;
        const char* Program;
        int Result;
        std::string Error;
        bool Blocked;
        bool HasCompanies;
    } cases[] = {
        {"ANA", "clave-de-ana", "MNmDORVA", 0, "", false, true},
        {"ana", "clave-de-ana", "mnmdorva", 0, "", false, true},  // codes and programs ignore case
        {"ANA", "clave-de-beto", "MNmDORVA", 1, kBadCredentials, false, false},
        {"ANA", "", "MNmDORVA", 1, kBadCredentials, false, false},
        {"NADIE", "clave-de-ana", "MNmDORVA", 1, kBadCredentials, false, false},  // same text: no enumeration
        {"", "", "MNmDORVA", 1, kBadCredentials, false, false},
        {"BETO", "clave-de-beto", "MNmDORVA", 0, "", true, true},
        {"CARL", "clave-de-carl", "MNmDORVA", 2, "", false, true},
        {"DORA", "clave-de-dora", "MNmDORVA", 0, "", false, false},
        {"EVA", "clave-de-eva", "MNmDORVA", 1, "El usuario EVA no tiene permiso para ejecutar el programa MNmDORVA",
         false, false},
        {"EVA", "clave-de-eva", "MNmOTRO", 0, "", false, true},
    };
    // The rows share one server object, so each login also runs after whatever state the row
    // before it left behind.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.User) + "/" + c.Program);
        TLoginCall login = CallLogin(*server_, LoginInput(c.User, c.Secret, 1, c.Program));
        EXPECT_EQ(login.Result, c.Result);
        EXPECT_EQ(login.Error, c.Error);
        if (c.Result == 1) {
            // A refused login leaves the output as the client sent it.
            EXPECT_EQ(login.Output.HighBound(), -1);
            continue;
        }
        // Stops the test before the elements below are read from an array that is too short.
        ASSERT_EQ(login.Output.HighBound(), 15);
        EXPECT_EQ(login.Output[4].AsBoolean(), c.Blocked);
        EXPECT_EQ(login.Output[3].AsString(), c.Blocked ? "Acceso suspendido por auditoría" : "");
        EXPECT_EQ(login.Output[6].AsBoolean(), c.HasCompanies);
    }
}

TEST_F(LoginTest, OutputArrayOfAnAcceptedLogin) {
    TLoginCall login = CallLogin(*server_, LoginInput("ANA", "clave-de-ana", 2));
    ASSERT_EQ(login.Result, 0);
    const rtl::Variant& out = login.Output;
    ASSERT_EQ(out.LowBound(), 0);
    ASSERT_EQ(out.HighBound(), 15);
    EXPECT_EQ(out[0].AsString(), "ORA");
    EXPECT_EQ(out[1].AsString(), "NOMINA");
    EXPECT_EQ(out[2].AsString(), "srv-db");
    EXPECT_EQ(out[3].AsString(), "");
    // The type is checked apart from the value, so an element that merely converts to the right
    // value does not pass.
    EXPECT_EQ(out[4].VarType(), rtl::TVarType::Boolean);
    EXPECT_FALSE(out[4].AsBoolean());
    EXPECT_EQ(out[5].VarType(), rtl::TVarType::Boolean);
    EXPECT_TRUE(out[6].AsBoolean());
    // Codes and names run in parallel: position 0 is company 1, "Empresa", and position 1 is
    // company 2, "Textiles del Valle".
    EXPECT_EQ(out[7].AsString(), "1,2");
    // Names with blanks are quoted as comma text quotes them.
    EXPECT_EQ(out[8].AsString(), "Empresa,\"Textiles del Valle\"");
    EXPECT_EQ(out[9].AsString(), "2.4.1");
    EXPECT_EQ(out[10].AsString(), "2024-05-31");
    EXPECT_EQ(out[11].AsString(), "2DSNNNS");
    EXPECT_EQ(out[12].VarType(), rtl::TVarType::Integer);
    // The exact number is not fixed by the set-up, so only its type and sign are checked.
    EXPECT_GT(out[12].AsInteger(), 0);
    EXPECT_EQ(out[13].AsString(), "yyyy-mm-dd");
    EXPECT_EQ(out[14].VarType(), rtl::TVarType::SmallInt);
    EXPECT_EQ(out[14].AsSmallInt(), 3);
    EXPECT_EQ(out[15].VarType(), rtl::TVarType::Boolean);
    EXPECT_TRUE(out[15].AsBoolean());

    // Parsing the text back must give two names, not one entry for each word; this shows that the
    // quoting works for a reader as well.
    rtl::TStringList names;
    names.SetCommaText(out[8].AsString());
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names[1], "Textiles del Valle");
}

// Input of the wrong shape raises an exception, unlike wrong credentials, which give result 1 and
// an error text.
TEST_F(LoginTest, MalformedInputIsAnError) {
    // Bounds 0 to 6 leave out element 7, the last one the login reads. The next array has the
    // right length, eight, but starts at 1.
    rtl::Variant shortArray = rtl::Variant::CreateArray(0, 6);
    rtl::Variant shifted = rtl::Variant::CreateArray(1, 8);
    rtl::Variant badCompany = LoginInput("ANA", "clave-de-ana", 1);
    badCompany[4] = "doce";
    rtl::Variant nullCompany = LoginInput("ANA", "clave-de-ana", 1);
    nullCompany[4] = rtl::Variant::Null();
    for (const rtl::Variant& input : {rtl::Variant("ANA"), shortArray, shifted, badCompany, nullCompany}) {
        // The server gets pointers to these, so each case starts with fresh variables and an empty
        // output array.
        rtl::Variant in = input, out = rtl::Variant::CreateArray(0, -1), err = "";
        EXPECT_THROW(server_->Invoke("ProgramLogin", {&in, &out, &err}), rtl::EOleError);
    }
    // A larger array is read by its elements 0 to 7.
    rtl::Variant longer = rtl::Variant::CreateArray(0, 9);
    rtl::Variant good = LoginInput("ANA", "clave-de-ana", 1);
    for (int i = 0; i <= 7; ++i) longer[i] = good[i];
    EXPECT_EQ(CallLogin(*server_, longer).Result, 0);
}

TEST_F(LoginTest, AsignaEmpresaOnlyForPermittedCompanies) {
    const std::string noSession = "No hay una sesión iniciada en el servidor de aplicaciones";
    EXPECT_EQ(OleError("AsignaEmpresa", {rtl::Variant::ArrayOf({1})}), noSession);

    ASSERT_EQ(CallLogin(*server_, LoginInput("ANA", "clave-de-ana", 1)).Result, 0);
    EXPECT_NO_THROW(Call("AsignaEmpresa", {rtl::Variant::ArrayOf({2})}));
    // The code may arrive as a 16-bit integer as well as a plain one.
    EXPECT_NO_THROW(Call("AsignaEmpresa", {rtl::Variant::ArrayOf({rtl::Variant(static_cast<std::int16_t>(1))})}));
    EXPECT_EQ(OleError("AsignaEmpresa", {rtl::Variant::ArrayOf({3})}),
              "El usuario ANA no tiene permisos para la empresa 3");
    // Company 99 does not exist, yet the message has the same form as for company 3, so it does
    // not tell the two cases apart.
    EXPECT_EQ(OleError("AsignaEmpresa", {rtl::Variant::ArrayOf({99})}),
              "El usuario ANA no tiene permisos para la empresa 99");
    EXPECT_EQ(OleError("AsignaEmpresa", {rtl::Variant(2)}), "AsignaEmpresa: expected an array holding the company code");

    // A blocked user's login opens no session; a refused login ends the open one.
    ASSERT_EQ(CallLogin(*server_, LoginInput("BETO", "clave-de-beto", 1)).Result, 0);
    EXPECT_EQ(OleError("AsignaEmpresa", {rtl::Variant::ArrayOf({1})}), noSession);
    // A session has to be open again, or the refused login would have nothing to end.
    ASSERT_EQ(CallLogin(*server_, LoginInput("ANA", "clave-de-ana", 1)).Result, 0);
    ASSERT_EQ(CallLogin(*server_, LoginInput("ANA", "otra", 1)).Result, 1);
    EXPECT_EQ(OleError("AsignaEmpresa", {rtl::Variant::ArrayOf({1})}), noSession);
}

TEST_F(LoginTest, ExitsAreRecordedForTheSessionUser) {
    EXPECT_EQ(OleError("ActualizarSalidas", {rtl::Variant("MNmDORVA")}),
              "No hay una sesión iniciada en el servidor de aplicaciones");
    // Result 2 still opens a session: the exits below are accepted and stored under CARL.
    ASSERT_EQ(CallLogin(*server_, LoginInput("CARL", "clave-de-carl", 1)).Result, 2);
    Call("ActualizarSalidas", {rtl::Variant("MNmDORVA")});
    Call("ActualizarSalidas", {rtl::Variant("MNmDORVA")});
    // Two equal calls give two rows. The time varies from run to run, so only its length is
    // compared: 10 characters of date, a blank and 8 of time make 19.
    std::string rows = test_appserver::Sqlite3(path_, "SELECT NOM_PROG, COD_USUA, length(FEC_SALI) FROM SV_SALIDAS;");
    EXPECT_EQ(rows, "MNmDORVA|CARL|19\nMNmDORVA|CARL|19\n");
}

TEST_F(LoginTest, MethodsAreFoundByName) {
    EXPECT_EQ(OleError("Borrar", {}), "Unknown name: Borrar");
    EXPECT_EQ(OleError("ProgramLogin", {rtl::Variant()}),
              "ProgramLogin: invalid number of parameters (1 given, 3 expected)");
    // This call works without a login, and a method with nothing to return gives an empty variant.
    EXPECT_TRUE(Call("set_appserver", {rtl::Variant("SOCKET"), rtl::Variant("srv-app")}).IsEmpty());
    // The error text starts as "x" so that the empty text checked afterwards proves the server
    // wrote to it.
    rtl::Variant in = LoginInput("ANA", "clave-de-ana", 1), out = rtl::Variant::CreateArray(0, -1), err = "x";
    EXPECT_EQ(server_->Invoke("PROGRAMLOGIN", {&in, &out, &err}).AsInteger(), 0);
    EXPECT_EQ(err.AsString(), "");
}

TEST_F(LoginTest, RemoteFunctionsAndNotes) {
    ASSERT_EQ(CallLogin(*server_, LoginInput("ANA", "clave-de-ana", 1)).Result, 0);
    // Invoke takes pointers, so the name and input are held in local variables. The output goes
    // straight to the caller's variant, and the error text is copied out, replacing that of the
    // previous call.
    auto exec = [&](const std::string& name, rtl::Variant in, rtl::Variant& out, std::string& error) {
        rtl::Variant n = name, err = "";
        int result = server_->Invoke("ExecRemoteFunction", {&n, &in, &out, &err}).AsInteger();
        error = err.AsString();
        return result;
    };
    rtl::Variant out;
    std::string error;
    // An unknown remote function is reported by result 1 and a text, whereas an unknown method
    // name raises an exception.
    EXPECT_EQ(exec("CalcularNomina", rtl::Variant(), out, error), 1);
    EXPECT_EQ(error, "Función remota desconocida: CalcularNomina");

    EXPECT_EQ(exec("ExistenNotas", "FrmNmDORVA", out, error), 0);
    EXPECT_FALSE(out.AsBoolean());
    EXPECT_EQ(exec("GuardarNota", rtl::Variant::ArrayOf({"FrmNmDORVA", "Revisar el grupo de auxilios"}), out, error), 0)
        << error;
    EXPECT_EQ(exec("GuardarNota", rtl::Variant::ArrayOf({"FrmNmDORVA", "Segunda nota"}), out, error), 0);
    // The form name differs in case from the one the notes were saved under and must still find
    // them.
    EXPECT_EQ(exec("ExistenNotas", "frmnmdorva", out, error), 0);
    EXPECT_TRUE(out.AsBoolean());
    EXPECT_EQ(exec("LeerNotas", "FrmNmDORVA", out, error), 0);
    ASSERT_EQ(out.HighBound(), 1);
    EXPECT_EQ(out[0].AsString(), "Revisar el grupo de auxilios");
    EXPECT_EQ(out[1].AsString(), "Segunda nota");
    // A note of blanks only counts as empty and is refused.
    EXPECT_EQ(exec("GuardarNota", rtl::Variant::ArrayOf({"FrmNmDORVA", "  "}), out, error), 1);
    EXPECT_EQ(error, "La nota está vacía");
    // No call passed a user code; the server took it from the session.
    EXPECT_EQ(test_appserver::Sqlite3(path_, "SELECT COD_USUA FROM GN_NOTAS LIMIT 1;"), "ANA\n");
}
