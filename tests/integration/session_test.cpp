// Loading the real module: the session start against a demo store, the
// company list, the status bar and the connection line, and unloading.
#include "module_fixture.h"

#include "platform/maker/components.h"
#include "platform/os/pending_launch.h"
#include "platform/os/registry.h"
#include "platform/vcl/application.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/user_actions.h"

namespace {

// Looks a control up by form handle and component name. The tests use the returned reference only
// before Unload, because afterwards the handle no longer resolves to a form.
template <class T>
T& Control(std::uintptr_t handle, const char* name) {
    return vcl::user::Find<T>(handle, name);
}

} // namespace

TEST_F(ModuleTest, LoadsLogsInFillsTheCompaniesAndUnloads) {
    std::uintptr_t handle = module_->Load(Args());
    ASSERT_NE(handle, 0u);
    // A normal start shows nothing to the user, so any recorded interaction is a failure.
    // ADD_FAILURE reports them all instead of stopping at the first.
    for (const auto& r : driver_.Record()) ADD_FAILURE() << "unexpected interaction: " << r.Describe();
    auto& empresas = Control<maker::TMsCmbCodigo>(handle, "cmbEmpresa");
    EXPECT_EQ(empresas.Codigos.Count(), 2);
    EXPECT_EQ(empresas.Items.Count(), 2);
    EXPECT_EQ(empresas.ItemIndex(), 0);
    // The tag follows the selected company: 1 for the first entry here, 2 once the next test
    // selects the second.
    EXPECT_EQ(vcl::Application().Tag, 1);
    EXPECT_EQ(vcl::Application().Title(), "Reporte de Grupos de Conceptos por Valos y Cantidad");
    EXPECT_EQ(Control<vcl::TPanel>(handle, "pnlPrograma").Caption(), "MNmDORVA");
    EXPECT_EQ(Control<vcl::TPanel>(handle, "pnlEmpresa").Color, vcl::clBtnFace);
    auto& info = Control<vcl::TMenuItem>(handle, "InfoBde");
    EXPECT_NE(info.Caption().find("    Motor :"), std::string::npos) << info.Caption();
    EXPECT_NE(info.Caption().find("     Protocolo: DCOM"), std::string::npos) << info.Caption();
    auto& exportar = Control<vcl::TMenuItem>(handle, "Exportar1");
    // The last two entries are reached by counting back from the end, so a menu that is too short
    // must end the test before it is indexed.
    ASSERT_GE(exportar.Count(), 5);
    EXPECT_EQ(exportar.Items(exportar.Count() - 2)->Caption(), "Administrador de Tareas");
    EXPECT_EQ(exportar.Items(exportar.Count() - 1)->Caption(), "QBE");
    module_->Unload();
    module_->Unload();  // a second unload does nothing
    EXPECT_THROW(vcl::user::Form(handle), rtl::EInvalidOperation);
}

TEST_F(ModuleTest, ChangingCompanyRecoloursThePanelsAndReloadsTheGroups) {
    std::uintptr_t handle = module_->Load(Args());
    auto& empresas = Control<maker::TMsCmbCodigo>(handle, "cmbEmpresa");
    auto& grupos = Control<maker::TMsListCodigo>(handle, "ListBox1");
    auto& ocultos = Control<vcl::TListBox>(handle, "ListBox2");
    // Kept as a number because grupos refers to the live list, which the company change refills.
    const int antes = grupos.Items.Count();
    EXPECT_GT(antes, 0);
    vcl::user::SelectItem(empresas, 1);
    EXPECT_EQ(vcl::Application().Tag, 2);
    EXPECT_EQ(Control<vcl::TPanel>(handle, "pnlEmpresa").Color, vcl::clInfoBk);
    // A reload must leave the names, the codes and ListBox2 with the same number of entries;
    // leftovers from the previous company in one of them would show here.
    EXPECT_EQ(grupos.Items.Count(), grupos.Codigos.Count());
    EXPECT_EQ(grupos.Items.Count(), ocultos.Items.Count());
    vcl::user::SelectItem(empresas, 0);
    EXPECT_EQ(Control<vcl::TPanel>(handle, "pnlEmpresa").Color, vcl::clBtnFace);
    EXPECT_EQ(grupos.Items.Count(), antes);
    module_->Unload();
}

TEST_F(ModuleTest, RefusalsOfTheSessionStartAreShown) {
    struct Case { std::string empresaTipo; std::string usuario; std::string expected; };
    // The first case fails on the type letter X, the second on converting an empty text to a
    // number, and the third on an unknown user.
    const Case cases[] = {
        {"1XNNNN", "DEMO", "Tipo de Usuario Invalido"},
        {"", "DEMO", "is not a valid integer value"},
        {"1DSSSSS", "NOBODY", "Error al iniciar sesión: "},
    };
    for (const auto& c : cases) {
        driver_.Reset();
        std::uintptr_t handle = module_->Load(Args(c.empresaTipo, c.usuario));
        // A refused start still returns a handle. The refusal shows only in the recorded messages,
        // and the module has to be unloaded as usual.
        EXPECT_NE(handle, 0u);
        bool shown = false;
        for (const auto& r : driver_.Record())
            if (r.Text.find(c.expected) != std::string::npos) shown = true;
        EXPECT_TRUE(shown) << c.empresaTipo << " " << c.usuario;
        module_->Unload();
    }
}

TEST_F(ModuleTest, ResizeSetsTheConstraintsAndBadTextChangesNothing) {
    std::uintptr_t handle = module_->Load(Args());
    // Height comes first. The limits are 600 - 18 = 582 and 800 - 2 = 798.
    module_->Resize(600, 800);
    vcl::TCustomForm& form = vcl::user::Form(handle);
    EXPECT_EQ(form.Constraints.MaxHeight(), 582);
    EXPECT_EQ(form.Constraints.MaxWidth(), 798);
    // "700" converts but "ancho" does not. The height limit must stay 582 instead of becoming 700
    // - 18 = 682, so a half-valid pair may not be half applied.
    EXPECT_THROW(module_->ResizeText("700", "ancho"), rtl::EConvertError);
    EXPECT_EQ(form.Constraints.MaxHeight(), 582);
    // 18 - 18 = 0, and a VCL size constraint of 0 means no limit.
    module_->ResizeHeight(18);
    EXPECT_EQ(form.Constraints.MaxHeight(), 0);
    module_->Unload();
    EXPECT_NO_THROW(module_->Resize(100, 100));
}

TEST_F(ModuleTest, UserTypeDecidesWhoMayRunTheProgram) {
    struct Case { std::string typeText; std::string launch; bool allowed; };
    // The launch text is company 1 followed by the type text saved for the user. In "CNNNNS" the S
    // is at index 5, counting the C as 0; "CNN" has no index 5 and must be refused.
    const Case cases[] = {
        {"DSNNNS", "1DSNNNS", true},   // D: allowed
        {"ASNNNS", "1ASNNNS", true},   // A: allowed, with audit
        {"CNNNNS", "1CNNNNS", true},   // C: allowed, S five places after the letter
        {"CNNNNN", "1CNNNNN", false},  // C without S there
        {"CNN", "1CNN", false},        // C with the text ending early
    };
    for (const auto& c : cases) {
        appserver::TUserChange u;
        u.Code = "TIPO";
        u.Secret = "secreto-de-prueba";
        u.TypeText = c.typeText;
        u.Companies = std::vector<int>{1, 2};
        // Saved before the load so that the session start finds it. The code stays TIPO, and only
        // the type text changes from case to case.
        appserver::SaveUser(store_.StorePath, u);
        driver_.Reset();
        std::vector<std::string> args = Args(c.launch, "TIPO");
        args[5] = "secreto-de-prueba";
        module_->Load(args);
        bool refused = false;
        for (const auto& r : driver_.Record())
            if (r.Text == "El usuario No Tiene Permisos Para Acceder Al programa") refused = true;
        EXPECT_EQ(refused, !c.allowed) << c.typeText;
        module_->Unload();
    }
}

TEST_F(ModuleTest, AHostNameThatCannotBeLookedUpLeavesTheAddressEmpty) {
    ::setenv("MORVEX_HOSTNAME_OVERRIDE", "no-such-host.invalid", 1);
    // The override surrounds this one load and is removed straight after it, so later tests do not
    // inherit the unknown host name.
    std::uintptr_t handle = module_->Load(Args());
    ::unsetenv("MORVEX_HOSTNAME_OVERRIDE");
    for (const auto& r : driver_.Record()) ADD_FAILURE() << "unexpected interaction: " << r.Describe();
    EXPECT_EQ(vcl::user::Find<maker::TMsCmbCodigo>(handle, "cmbEmpresa").Codigos.Count(), 2);
    module_->Unload();
}

TEST_F(ModuleTest, ALaunchTokenFromEitherSourceOpensATokenSessionAndIsUsedUp) {
    appserver::TUserChange u;
    u.Code = "DEMO";
    u.TokenRequired = true;
    appserver::SaveUser(store_.StorePath, u);
    const std::string refused =
        "No ha ejecutado el programa a través del Menú MORVEX HCM o el tiempo de sesión ha sido superado.";
    // Searches whatever the driver holds at the time of the call. Without the Reset between loads,
    // the refusal of the first load would still be found after the later ones.
    auto shown = [&](const std::string& text) {
        for (const auto& r : driver_.Record())
            if (r.Text == text) return true;
        return false;
    };
    // Neither source holds a token: refused.
    module_->Load(Args());
    EXPECT_TRUE(shown(refused));
    module_->Unload();
    // The launch-parameter library's pending text.
    driver_.Reset();
    os::SetPendingLaunchText("token-del-menu");
    std::uintptr_t handle = module_->Load(Args());
    EXPECT_FALSE(shown(refused));
    EXPECT_EQ(vcl::user::Find<maker::TMsCmbCodigo>(handle, "cmbEmpresa").Codigos.Count(), 2);
    EXPECT_EQ(os::ReadPendingLaunchText(), "");
    module_->Unload();
    // The registry value alone.
    driver_.Reset();
    {
        os::TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", true));
        reg.WriteString("CusVerM", "token-del-registro");
    }
    // The previous load emptied the pending text, so the registry value is the only token left to
    // find.
    module_->Load(Args());
    EXPECT_FALSE(shown(refused));
    os::TRegistry reg;
    // Passing false opens the key without creating it, so the key itself must survive the load
    // while its value is emptied.
    ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", false));
    EXPECT_EQ(reg.ReadString("CusVerM"), "");
    module_->Unload();
}
