#pragma once
// The maker's forms: the ancestor of every client form of the suite, and
// the about box.
#include <string>

#include "platform/maker/connection.h"
#include "platform/vcl/forms.h"

namespace maker {

class TFrmCliAncestro : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    static void DescribeClass(classes::TClassBuilder<TFrmCliAncestro>&) {}

    // Runs a named function of the application server: the data in, the
    // data out and an error text; the server's result (0 for success).
    int ExecRemoteFunction(SDCOMConnection* pConexion, const std::string& FunctionName, const rtl::Variant& pDataIn,
                           rtl::Variant& pDataOut, std::string& pStError);
};

class TFrmGnAcerc : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    static void DescribeClass(classes::TClassBuilder<TFrmGnAcerc>&) {}

    // The six texts the about box shows.
    void PGn_Acercade(const std::string& pStTitulo, const std::string& pStPrograma, const std::string& pStFecha,
                      const std::string& pStTexto, const std::string& pStFechaServidor,
                      const std::string& pStVersionServidor);
    const std::string& Titulo() const { return titulo_; }

protected:
    std::string ModalKind() const override { return "about"; }
    void ModalPayload(nlohmann::json& payload) const override;

private:
    std::string titulo_, programa_, fecha_, texto_, fechaServidor_, versionServidor_;
};

extern TFrmGnAcerc* FrmGnAcerc;

} // namespace maker
