#pragma once
// Colours as templates write them: the class library's colour names
// (clBlack, clWindowText, clNavy, ...) or a number in its $00BBGGRR order,
// turned into the page model's 0xRRGGBB.
#include "platform/classes/resvalue.h"
#include "platform/pages/pages.h"

namespace report {

// Raises EReadError for an unknown colour name.
pages::TRgb ColorFromResource(const classes::TResValue& value);
// $00BBGGRR -> 0xRRGGBB.
pages::TRgb ColorFromBgr(long long bgr);

} // namespace report
