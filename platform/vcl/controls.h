#pragma once
// The controls a form is made of: the base classes (control.h), the
// standard controls (stdctrls.h), the extended ones (extctrls.h) and the
// picture buttons (buttons.h), with the forms and scroll boxes they stand
// on (forms.h).
#include "platform/vcl/buttons.h"
#include "platform/vcl/control.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
