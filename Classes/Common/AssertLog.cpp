/*
 * Formats an assertion's position, with or without a message, into one error-priority system log
 * entry.
 */
#include "Common/AssertLog.h"

#include "pf/Device.h"

namespace AssertLog
{

void Line(const char* source, const char* function, int line)
{
    pf::SysLog::Get().Printf(pf::LogPriority::Error, pf::kAssertTag, "%s function:%s line:%d", source,
                             function, line);
}

void Line(const char* source, const char* function, int line, const char* message)
{
    // A null message prints as empty text, since %s needs a valid string.
    pf::SysLog::Get().Printf(pf::LogPriority::Error, pf::kAssertTag, "file:%s function:%s line:%d, %s",
                             source, function, line, message ? message : "");
}

} // namespace AssertLog
