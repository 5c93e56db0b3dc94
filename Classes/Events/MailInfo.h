// One mail of the mail box as the mail messages carry it.
#pragma once

#include <cstdint>
#include <string>

struct MailInfo
{
    std::uint32_t uMailSeq = 0;
    std::uint32_t uSenderSeq = 0;
    std::string strSenderName;
    std::string strText;
    std::int64_t llSendTime = 0;
};
