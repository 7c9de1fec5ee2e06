/*
 * Builds one resource module on first use and shares it afterwards.
 */
#include "shell/module_resources.h"

const rtl::ResourceEntry* module_resource_table();

const rtl::TResourceModule& ModuleResources() {
    static const rtl::TResourceModule resources(module_resource_table());
    return resources;
}
