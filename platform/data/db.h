#pragma once
// The data-access layer in one include: datasets and their fields, filters,
// bookmarks, parameters, the client dataset, data sources and data links.
#include "platform/data/client_dataset.h"
#include "platform/data/datapacket_xml.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/db_error.h"
#include "platform/data/db_types.h"
#include "platform/data/field.h"
#include "platform/data/field_classes.h"
#include "platform/data/field_datalink.h"
#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/data/params.h"
#include "platform/data/remote_server.h"
