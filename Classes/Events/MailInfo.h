// One mail of the mail box: what the mail messages carry and the store keeps.
#pragma once

#include "Network/SystemTime.h"

#include <cstdint>

struct MailInfo
{
    static constexpr int kTextBytes = 512;
    // The sender of a system mail, whose text is a language text id.
    static constexpr std::uint32_t kSystemSender = 0xFFFFFFFFu;

    std::uint32_t mailNo = 0;
    std::uint32_t senderSeq = 0;
    std::uint32_t receiverSeq = 0;
    // Always zero-terminated.
    char mailText[kTextBytes + 1] = {};
    _SYSTEMTIME sendDate = {};
    // 1 currency, 2 booster time; other kinds show no reward.
    std::uint8_t rewardKind = 1;
    // Currency: 1 gold, else diamonds. Booster: 1 gold booster, else EXP booster.
    std::uint8_t rewardSubKind = 1;
    // Currency amount, or booster duration in seconds.
    std::uint32_t rewardValue = 0;
    // Nonzero: a reward waits to be collected.
    std::uint32_t hasReward = 0;
    std::uint8_t rewardTaken = 0;
    std::uint8_t isRead = 0;
};
