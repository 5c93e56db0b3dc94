// Log lines as a reader sees them: the priority in words, then the tag and the text.
#include "pf/Device.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(SysLogTest, ALineNamesItsPriorityInWords)
{
    // One row per priority, all with the same tag and text, so the expected lines differ only in
    // the bracketed word.
    const struct
    {
        pf::LogPriority priority;
        const char* line;
    } cases[] = {
        {pf::LogPriority::Verbose, "[verbose] Tag: text"}, {pf::LogPriority::Debug, "[debug] Tag: text"},
        {pf::LogPriority::Info, "[info] Tag: text"},       {pf::LogPriority::Warn, "[warn] Tag: text"},
        {pf::LogPriority::Error, "[error] Tag: text"},     {pf::LogPriority::Fatal, "[fatal] Tag: text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pf::SysLog::Format(pf::SysLog::Line{c.priority, "Tag", "text"}), c.line);
}

TEST(SysLogTest, EchoedLinesAreTheFormattedOnes)
{
    // The log comes from Get() and is shared by the process, so the runtime is reset before and
    // after to keep these lines out of other tests.
    pf::Runtime::ResetForTest();
    pf::SysLog& log = pf::SysLog::Get();
    log.SetEcho(true);
    ::testing::internal::CaptureStderr();
    // Both writes fall between starting and reading the stderr capture. Each echoed line ends in a
    // newline, which Format itself does not add.
    log.Write(pf::LogPriority::Warn, "Prefs", "flush failed");
    log.Write(pf::LogPriority::Error, "Host", "no screen");
    const std::string echoed = ::testing::internal::GetCapturedStderr();
    log.SetEcho(false);
    EXPECT_EQ(echoed, "[warn] Prefs: flush failed\n[error] Host: no screen\n");
    pf::Runtime::ResetForTest();
}

} // namespace
