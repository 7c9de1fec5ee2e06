#pragma once
// The first steps of a request, as a person takes them on the loaded form:
// the start date in 2000 (the end stays today), every source record through
// the query-by-example dialog, the concept groups by name; the options and
// the preview are the test's own.
#include <cstdint>
#include <string>
#include <vector>

#include "host/request_actor.h"

inline host::TRequestChoices RequestFrom2000(const std::vector<std::string>& groups) {
    host::TRequestChoices c;
    c.From = rtl::EncodeDate(2000, 1, 1);
    c.Groups = groups;
    c.Preview = false;
    return c;
}
