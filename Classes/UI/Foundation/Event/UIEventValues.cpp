#include "UI/Foundation/Event/UIEventValues.h"

#include "Common/AssertLog.h"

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

} // namespace UIEventValues
