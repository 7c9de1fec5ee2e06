#pragma once
// The functions a client reaches through ExecRemoteFunction(name, in, out,
// error): the notes of a form, for the notes component.
//   ExistenNotas  in: form code            out: Boolean, whether notes exist
//   LeerNotas     in: form code            out: array 0..n-1 of note texts
//   GuardarNota   in: array (form, text)   out: empty; adds a note by the
//                                          session's user
// The result is 0 on success and 1 on failure, with the reason in `error`;
// an unknown function name is such a failure.
#include <string>
#include <string_view>

#include "appserver/login.h"
#include "appserver/store.h"
#include "platform/rtl/variant.h"

namespace appserver {

int ExecRemoteFunction(TStore& store, const TSession& session, std::string_view name, const rtl::Variant& in,
                       rtl::Variant& out, std::string& error);

} // namespace appserver
