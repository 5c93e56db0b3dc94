// A town whose game connection is read back, with the local player's friends, requests and party
// written as the server's lists leave them.
#pragma once

#include "town/LeagueTownFixture.h"
#include "ui/ScreenFixture.h"
#include "ui/TownSpies.h"

#include "Common/MyClientData.h"
#include "UI/Social/PlayWithUserLayout.h"
#include "UI/Town/UIAlert.h"

#include "pf/Actions.h"
#include "pf/Device.h"

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

// The town's alert keeps what it was last told.
class KeptAlert : public UIAlert
{
public:
    void SetInfo(const stAlert& alert) override
    {
        s_last = alert;
        ++s_count;
        UIAlert::SetInfo(alert);
    }
    static inline stAlert s_last;
    static inline int s_count = 0;
};

class FriendSocialFixture : public LeagueTownFixture
{
public:
    static constexpr std::uint32_t kMe = 100;

    void SetUp() override
    {
        // The mail box reports the rebuilds it is asked for.
        Put<SpyMailBox>(Tag::UIMailBox);
        Put<KeptAlert>(Tag::UIAlert);
        KeptAlert::s_last = stAlert();
        KeptAlert::s_count = 0;
        LeagueTownFixture::SetUp();
        MyClientData& me = Me();
        me.uUserSeq = kMe;
        std::strcpy(me.szNickname, "Myself");
        me.btCountry = 7;
        me.btFriendMax = 20;
    }

    void TearDown() override
    {
        KeptAlert::s_last = stAlert();
        LeagueTownFixture::TearDown();
    }

    static MyClientData& Me() { return *Common::GetMyClientData(); }
    static FriendInfo& AddFriend(std::uint32_t seq, bool online, const char* name = "pal")
    {
        FriendInfo f;
        f.uUserSeq = seq;
        f.bOnline = online;
        std::strncpy(f.szNickname, name, sizeof(f.szNickname) - 1);
        Me().vecFriends.push_back(f);
        return Me().vecFriends.back();
    }
    // A request made `age` seconds before the rig's clock, its date written in local time.
    static RequestFriendInfo Request(std::uint32_t seq, std::int64_t age)
    {
        const std::time_t when = static_cast<std::time_t>(pf::Clock::Get().WallSeconds() - age);
        std::tm tm{};
        localtime_r(&when, &tm);
        RequestFriendInfo r;
        r.uUserSeq = seq;
        r.stDate.wYear = static_cast<unsigned short>(tm.tm_year + 1900);
        r.stDate.wMonth = static_cast<unsigned short>(tm.tm_mon + 1);
        r.stDate.wDay = static_cast<unsigned short>(tm.tm_mday);
        r.stDate.wHour = static_cast<unsigned short>(tm.tm_hour);
        r.stDate.wMinute = static_cast<unsigned short>(tm.tm_min);
        r.stDate.wSecond = static_cast<unsigned short>(tm.tm_sec);
        return r;
    }
    static bool Blinking(const pf::SceneNode* node)
    {
        return pf::ActionRunner::Get().numberOfRunningActions(node) > 0;
    }

    // Little-endian bytes after an opcode.
    static void Put32(Bytes& out, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    static Bytes Msg(std::initializer_list<std::uint8_t> head,
                     std::initializer_list<std::uint32_t> values = {})
    {
        Bytes out(head);
        for (std::uint32_t v : values)
            Put32(out, v);
        return out;
    }
};
