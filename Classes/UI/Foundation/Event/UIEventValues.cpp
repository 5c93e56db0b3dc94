/*
 * Logs value lists of the wrong size or with unreadable entries under the caller's own source,
 * function and line, and turns amounts into plain decimal captions, 1500 giving "1500".
 */
#include "UI/Foundation/Event/UIEventValues.h"

#include "Common/AssertLog.h"

#include <boost/format.hpp>

namespace UIEventValues
{

void CheckCount(const pf::VariantList& values, std::size_t count, const Where& where, int line)
{
    if (values.size() != count)
        AssertLog::Line(where.source, where.function, line);
}

void LogDropped(const Where& where, int line)
{
    AssertLog::Line(where.source, where.function, line, "event values missing or unreadable: dropped");
}

std::string AmountCaption(std::uint32_t amount)
{
    return (boost::format("%u") % amount).str();
}

} // namespace UIEventValues
