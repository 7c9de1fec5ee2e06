/*
 * Holds the single settings object, built on the first call.
 */
#include "platform/rtl/formatsettings.h"

namespace rtl {

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

} // namespace rtl
