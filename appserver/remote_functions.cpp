/*
 * Looks up a function by name in a small table and runs it against the store, turning its outcome
 * into a result code and a message. The table's functions report bad input by throwing;
 * ExecRemoteFunction is the one place that catches, so they need no error parameter. The form code
 * goes through FormCode in each of them, so a blank code is refused alike when reading and when
 * writing.
 */
#include "appserver/remote_functions.h"

#include <array>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace appserver {
namespace {

std::string FormCode(const rtl::Variant& in) {
    std::string form = rtl::Trim(in.AsString());
    if (form.empty()) throw rtl::Exception("Falta el código de la forma");
    return form;
}

rtl::Variant ExistenNotas(TStore& store, const TSession&, const rtl::Variant& in) {
    return rtl::Variant(store.HasNotes(FormCode(in)));
}

rtl::Variant LeerNotas(TStore& store, const TSession&, const rtl::Variant& in) {
    std::vector<rtl::Variant> texts;
    for (std::string& t : store.Notes(FormCode(in))) texts.emplace_back(std::move(t));
    return rtl::Variant::ArrayOf(std::move(texts));
}

rtl::Variant GuardarNota(TStore& store, const TSession& session, const rtl::Variant& in) {
    // HighBound - LowBound is the element count less one: bounds 0..1 give 1 and pass, bounds 0..0
    // give 0 and are refused.
    if (!in.IsArray() || in.HighBound() - in.LowBound() < 1)
        throw rtl::Exception("GuardarNota espera un arreglo con el código de la forma y el texto");
    std::string text = in[in.LowBound() + 1].AsString();
    // Trimming serves the test alone; the note is stored with its own spacing.
    if (rtl::Trim(text).empty()) throw rtl::Exception("La nota está vacía");
    store.AddNote(FormCode(in[in.LowBound()]), session.User, text, rtl::Now());
    return rtl::Variant();
}

struct TNamedFunction {
    std::string_view Name;
    rtl::Variant (*Run)(TStore&, const TSession&, const rtl::Variant&);
};

constexpr std::array kFunctions{
    TNamedFunction{"ExistenNotas", ExistenNotas},
    TNamedFunction{"LeerNotas", LeerNotas},
    TNamedFunction{"GuardarNota", GuardarNota},
};

} // namespace

int ExecRemoteFunction(TStore& store, const TSession& session, std::string_view name, const rtl::Variant& in,
                       rtl::Variant& out, std::string& error) {
    error.clear();
    for (const TNamedFunction& f : kFunctions) {
        if (!rtl::SameText(f.Name, name)) continue;
        try {
            // When Run throws, out keeps the value the caller gave it.
            out = f.Run(store, session, in);
            return 0;
        } catch (const rtl::Exception& e) {
            error = e.Message();
            return 1;
        }
    }
    error = "Función remota desconocida: " + std::string(name);
    return 1;
}

} // namespace appserver
