// Calendar conversions of the server's date-time records.
#pragma once

#include "Network/SystemTime.h"

#include <ctime>

namespace UtilTime
{

// Calendar seconds of the record read as local date and time; -1 for a date that cannot be
// represented. The day of week and the milliseconds are ignored.
std::time_t SystemTimeToTimeT(const _SYSTEMTIME& st);

} // namespace UtilTime
