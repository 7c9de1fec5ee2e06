// Sessions the module refuses: the run ends there, with the module's own
// message, and writes nothing.
#include "host_fixture.h"

namespace {

// Runs the host program on a demo store with two users who give the right secret but may not work,
// and checks how each run ends. SetUp prepares the store, the secret file and the server
// registration, and Request builds the arguments of a run that asks for output. The first test
// takes both users through run and load, looking for the message and for files that must be
// absent. The second sets two failed logins side by side and compares what they report.
class SessionRefusals : public HostTest {
protected:
    void SetUp() override {
        store_ = DemoStore("store.db");
        // The newline belongs to the file only: the users are saved, and load is called, with the
        // bare secret.
        secret_ = SecretFile("user.secret", "clave-de-prueba\n");
        // Both users get the same secret that the runs present, so their refusal does not come
        // from a failed login.
        appserver::SaveUser(store_.StorePath, {.Code = "CONS", .Secret = "clave-de-prueba", .TypeText = "CNNNNN",
                                               .Companies = std::vector<int>{1}});
        appserver::SaveUser(store_.StorePath, {.Code = "BLOQ", .Secret = "clave-de-prueba", .TypeText = "DSNNNS",
                                               .Companies = std::vector<int>{1}, .Blocked = true,
                                               .BlockReason = "Usuario retirado de la nómina"});
        appserver::TServerRegistrationRequest registration;  // for load, which launches as the suite does
        registration.StorePath = store_.StorePath;
        appserver::RegisterServer(registration);
    }

    // Asks for a spreadsheet, a PDF and page images at once; without these options, their absence
    // after a refused run would prove nothing.
    std::vector<std::string> Request(const std::string& user, const std::string& secretFile) const {
        return {"run", "--store", store_.StorePath, "--user", user, "--secret-file", secretFile, "--company", "1",
                "--from", "2000-01-01", "--to", "2026-12-31", "--group", "Salario", "--excel",
                "--pdf", Folder.File("report.pdf"), "--png", Folder.File("out/pages")};
    }

    appserver::TDemoStore store_;
    std::string secret_;
};

TEST_F(SessionRefusals, ATerminatedApplicationEndsTheRunBeforeItsNextAction) {
    struct TCase {
        const char* User;
        const char* Message;  // what the module showed before it terminated the application
    } cases[] = {
        {"CONS", "El usuario No Tiene Permisos Para Acceder Al programa"},  // type C without the program flag
        {"BLOQ", "Usuario retirado de la nómina"},                            // blocked by the server
    };
    for (const TCase& c : cases) {
        for (const char* command : {"run", "load"}) {
            SCOPED_TRACE(std::string(command) + " " + c.User);
            // Wrapping in std::string compares the characters; two const char pointers would
            // compare addresses.
            THostRun r = std::string(command) == "run"
                             ? Host(Request(c.User, secret_))
                             : Host({"load", "--", "", "DCOM", "", "", c.User, "clave-de-prueba", "1D", "",
                                     "MNmDORVA;01/01/2026 10:00:00"});
            EXPECT_EQ(r.Status, 1);  // a refusal, in load as in run
            // The module's message is the last word, said once.
            EXPECT_NE(r.LastErrLine().find(c.Message), std::string::npos) << r.Err;
            // The check above looks at the last line only. If the message stood on an earlier line
            // as well, that check would still pass, but shown would be 2.
            int shown = 0;
            for (const std::string& line : r.ErrLines())
                if (line.find(c.Message) != std::string::npos) ++shown;
            EXPECT_EQ(shown, 1) << r.Err;
            // The four passes share one folder, so a file left by one also fails the passes after
            // it; the first trace reported is the one to follow.
            EXPECT_FALSE(std::filesystem::exists(Folder.File("out"))) << r.Out;
            EXPECT_FALSE(std::filesystem::exists(Folder.File("report.pdf"))) << r.Out;
            EXPECT_FALSE(std::filesystem::exists(Folder.File("docs/Tolvane/Morvex/MNmDorva/RptNmDORVA.xls")));
            EXPECT_EQ(r.Out.find("window"), std::string::npos) << r.Out;
        }
    }
}

TEST_F(SessionRefusals, AnUnknownUserAndAWrongSecretMeetTheSameRefusal) {
    const std::string wrong = SecretFile("wrong.secret", "otra-clave-99\n");
    // The logins fail for different reasons: NADIE is not among the users SetUp saves, while CONS
    // is saved but brings the wrong secret.
    THostRun unknown = Host(Request("NADIE", secret_), "unknown");
    THostRun mistaken = Host(Request("CONS", wrong), "mistaken");
    EXPECT_NE(unknown.Status, 0);
    EXPECT_EQ(unknown.Status, mistaken.Status);
    EXPECT_NE(unknown.LastErrLine().find("Error al iniciar sesión: Usuario o clave de acceso no válidos"),
              std::string::npos)
        << unknown.Err;
    EXPECT_EQ(unknown.Err.find("mnmdorva: "), std::string::npos) << unknown.Err;
    // With the right secret CONS ends on the permissions message, so equal last lines here also
    // show that the secret is judged before the permissions.
    EXPECT_EQ(unknown.LastErrLine(), mistaken.LastErrLine()) << mistaken.Err;
    EXPECT_EQ(unknown.Err.find("no user"), std::string::npos) << unknown.Err;
}

} // namespace
