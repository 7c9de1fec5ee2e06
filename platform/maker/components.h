#pragma once
// The suite maker's components that the report modules are built from:
// the remote client dataset and its connection, the query-by-example
// button, the data grid, the notes button, the code combo and list boxes,
// the date, time, level and political-division pickers, the field and
// query buttons, the navigator, the ancestor client form and the about form.
#include "platform/maker/connection.h"
#include "platform/maker/controls.h"
#include "platform/maker/dataset.h"
#include "platform/maker/forms.h"
#include "platform/maker/qbe.h"
