/*
 * Converts date records to calendar seconds and computes the time left in a window, which turns
 * negative once the window has ended.
 */
#include "UtilFunction/UtilTime.h"

#include <limits>

namespace
{
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
} // namespace

namespace UtilTime
{

std::time_t SystemTimeToTimeT(const _SYSTEMTIME& st)
{
    std::tm tm{};
    tm.tm_sec = st.wSecond;
    tm.tm_min = st.wMinute;
    tm.tm_hour = st.wHour;
    tm.tm_mday = st.wDay;
    // std::tm counts months from 0 and years from 1900.
    tm.tm_mon = st.wMonth - 1;
    tm.tm_year = st.wYear - 1900;
    tm.tm_isdst = 0;
    return std::mktime(&tm);
}

std::int64_t RemainSeconds(std::int64_t start, std::int32_t hours, std::int64_t now)
{
    // Hours fit 64 bits as seconds; only the two sums can leave the range.
    const std::int64_t span = static_cast<std::int64_t>(hours) * 3600;
    std::int64_t end = 0;
    // The sum can only overflow in the direction of span, so its sign picks the limit.
    if (__builtin_add_overflow(start, span, &end))
        end = span > 0 ? kMax : kMin;
    std::int64_t left = 0;
    // Subtracting a negative now can only overflow upward, and a positive one only downward.
    if (__builtin_sub_overflow(end, now, &left))
        left = now < 0 ? kMax : kMin;
    return left;
}

} // namespace UtilTime
