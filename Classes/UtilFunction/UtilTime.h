// Calendar conversions of the server's date-time records, and time left in a window of hours.
#pragma once

#include "Network/SystemTime.h"

#include <cstdint>
#include <ctime>

namespace UtilTime
{

// Calendar seconds of the record read as local date and time; -1 for a date that cannot be
// represented. The day of week and the milliseconds are ignored.
std::time_t SystemTimeToTimeT(const _SYSTEMTIME& st);

// Seconds from now to the end of a window of hours opened at start, held to the 64-bit range:
// a start date from the server near either limit must not overflow.
std::int64_t RemainSeconds(std::int64_t start, std::int32_t hours, std::int64_t now);

} // namespace UtilTime
