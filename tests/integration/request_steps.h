#pragma once
// The first steps of a request, as a person takes them on the loaded form:
// the start date in 2000 (the end stays today), every source record through
// the query-by-example dialog, the concept groups by name.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/rtl/datetime.h"
#include "platform/vcl/scripted_driver.h"
#include "platform/vcl/user_actions.h"

inline vcl::TCustomForm& PrepareRequest(std::uintptr_t handle, vcl::TScriptedDriver& driver,
                                        const std::vector<std::string>& groups) {
    vcl::TCustomForm& form = vcl::user::Form(handle);
    vcl::user::TypeText(vcl::user::Find<vcl::TWinControl>(form, "DBEdtfec_inic"),
                        rtl::DateToStr(rtl::EncodeDate(2000, 1, 1)));
    vcl::user::Focus(vcl::user::Find<vcl::TWinControl>(form, "EdtTitulo"));
    driver.AnswerDialog("qbe", true, {{"conditions", nlohmann::json::array()}});
    vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "DBQbe1"));
    vcl::user::SelectListItemsByText(vcl::user::Find<vcl::TCustomListBox>(form, "ListBox1"), groups);
    return form;
}
