// Reading the values of a routed event by position. Numbers convert between widths (and to and
// from bool); a string is read only as a string. A row reads its values only when the list holds
// every one it needs, else the event is dropped after a log line: nothing reads past the list.
#pragma once

#include "pf/Core.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace UIEventValues
{

// Where a routing function writes its lines from: source path and function name.
struct Where
{
    const char* source;
    const char* function;
};

// "%s function:%s line:%d" when the list does not hold count values; the event still goes on.
void CheckCount(const pf::VariantList& values, std::size_t count, const Where& where, int line);
// "file:%s function:%s line:%d, %s": the row drops its event.
void LogDropped(const Where& where, int line);
// A reward-notice caption: "%u" of the amount.
std::string AmountCaption(std::uint32_t amount);

template <class T> bool Read(const pf::VariantList& values, std::size_t index, T& out)
{
    if (index >= values.size())
        return false;
    return std::visit(
        [&out](const auto& value) -> bool
        {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>)
            {
                if constexpr (std::is_same_v<V, std::string>)
                {
                    out = value;
                    return true;
                }
                return false;
            }
            else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::monostate>)
            {
                return false;
            }
            else if constexpr (std::is_same_v<T, bool>)
            {
                out = value != V{};
                return true;
            }
            else
            {
                out = static_cast<T>(value);
                return true;
            }
        },
        values[index]);
}

// Every value from position 0 on; false, after a line, when one is missing or unreadable.
template <class... T> bool ReadAll(const pf::VariantList& values, const Where& where, int line, T&... out)
{
    std::size_t index = 0;
    const bool ok = (Read(values, index++, out) && ...);
    if (!ok)
        LogDropped(where, line);
    return ok;
}

} // namespace UIEventValues
