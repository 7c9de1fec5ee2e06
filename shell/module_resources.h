#pragma once
// The module's own resources: its form resources, report templates and
// bitmaps, compiled into the library.
#include "platform/rtl/resources.h"

const rtl::TResourceModule& ModuleResources();
