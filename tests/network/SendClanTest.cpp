// Clan and clan-match messages, byte for byte, and the release of clan items after login.
#include "FamilySendFixture.h"

#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "common/ItemTableFixture.h"

#include <gtest/gtest.h>

namespace
{
class SendClanTest : public FamilySendFixture
{
protected:
    void SetUp() override
    {
        FamilySendFixture::SetUp();
        Cloud::GUIData::SetSelectedCharacterIndex(6);
    }
    void TearDown() override
    {
        ReferenceManager::Item.Release();
        GuildMgr* clans = GuildMgr::getInstance();
        clans->SetCurrentGuild(nullptr);
        clans->releaseAllGuildRecords();
        clans->SetSelectedCountry(0);
        clans->SetJoinRequestGuildNo(0);
        FamilySendFixture::TearDown();
    }
};

GameRecord Hero(unsigned char hero, unsigned char main, unsigned char sub, unsigned char extra)
{
    GameRecord r;
    r.btChar = hero;
    r.btWeapon1 = main;
    r.btWeapon2 = sub;
    r.btThrow = extra;
    return r;
}
} // namespace

TEST_F(SendClanTest, EveryMessageLayout)
{
    GuildMgr* clans = GuildMgr::getInstance();
    clans->SetCurrentGuild(clans->findOrAddGuildRecord(0x0111));
    GuildMgr::getInstance()->SetSelectedCountry(44);
    GuildMgr::getInstance()->SetJoinRequestGuildNo(0x0222);
    ExpectSent({
        {"report mark", [] { return SystemPacketSend::ReportClanMark(0x0A0B0C0D, 0x55); },
         Msg(3).U32(0x0A0B0C0D).U8(2).U32(0x55).U8(2)},
        {"join list", [] { return SystemPacketSend::ClanRequestJoinList(); }, Msg(124)},
        {"create", [] { return SystemPacketSend::ClanCreate("Owls", 3, 82); },
         Msg(189).Text("Owls", 37).Text("", 257).U8(3).U8(82)},
        {"create with introduction", [] { return SystemPacketSend::ClanCreate("Owls", "We hoot", 3, 82); },
         Msg(189).Text("Owls", 37).Text("We hoot", 257).U8(3).U8(82)},
        {"kick", [] { return SystemPacketSend::ClanKickMember(0x10); }, Msg(190, 1).U32(0x10)},
        {"leave", [] { return SystemPacketSend::ClanLeave(); }, Msg(190, 2)},
        {"break up", [] { return SystemPacketSend::ClanBreakup(); }, Msg(190, 3)},
        {"invite", [] { return SystemPacketSend::ClanInviteUser(0x11); }, Msg(191).U32(0x11)},
        {"invite accept", [] { return SystemPacketSend::ClanInviteAccept(0x12); }, Msg(192, 0).U32(0x12)},
        {"invite reject", [] { return SystemPacketSend::ClanInviteReject(0x13); }, Msg(192, 6).U32(0x13)},
        {"mark",
         [] {
             return SystemPacketSend::ClanChangeMark(0x14, {'\x89', 'P', 'N'});
         },
         Msg(193).U32(0x14).U32(3).U8(0x89).U8('P').U8('N')},
        {"empty mark", [] { return SystemPacketSend::ClanChangeMark(0x14, {}); }, Msg(193).U32(0x14).U32(0)},
        {"request mark", [] { return SystemPacketSend::ClanRequestMark(0x15); }, Msg(194).U32(0x15)},
        {"information", [] { return SystemPacketSend::ClanRequestInformation(0x16); }, Msg(195).U32(0x16)},
        {"members", [] { return SystemPacketSend::ClanRequestTotalMemberInformation(0x17); },
         Msg(196).U32(0x17)},
        {"introduction", [] { return SystemPacketSend::ClanChangeIntroduceMessage(0x18, "hi"); },
         Msg(197).U32(0x18).Text("hi", 257)},
        {"country", [] { return SystemPacketSend::ClanChangeCountry(0x19, 7); }, Msg(198).U32(0x19).U8(7)},
        {"country from the clan manager", [] { return SystemPacketSend::ChangeClanCountry(); },
         Msg(198).U32(0x0111).U8(44)},
        {"grade", [] { return SystemPacketSend::ClanChangeMemberGrade(0x1A, 2); }, Msg(199).U32(0x1A).U8(2)},
        {"ranking", [] { return SystemPacketSend::ClanRequestRanking(1); }, Msg(200).U8(1)},
        {"team members", [] { return SystemPacketSend::ClanMatchRequestTeamMemberInformation(4); },
         Msg(201).U8(4)},
        {"create team", [] { return SystemPacketSend::ClanMatchCreateTeam(); }, Msg(202, 0)},
        {"join team", [] { return SystemPacketSend::ClanMatchJoinTeam(1, 3); }, Msg(202, 1).U8(1).U8(3)},
        {"leave team", [] { return SystemPacketSend::ClanMatchLeaveTeam(); }, Msg(202, 2)},
        {"move team", [] { return SystemPacketSend::ClanMatchMoveTeam(0, 2); }, Msg(202, 3).U8(0).U8(2)},
        {"start", [] { return SystemPacketSend::ClanMatchStartRequest(); }, Msg(202, 4)},
        {"cancel", [] { return SystemPacketSend::ClanMatchCancelMatching(); }, Msg(202, 5)},
        {"no reward", [] { return SystemPacketSend::ClanMatchAcceptToNoReward(true, 9); },
         Msg(202, 12).U8(1).U8(9)},
        {"war chat", [] { return SystemPacketSend::ClanWarChatting("go"); },
         Msg(202, 13).U32(0x0A0B0C0D).Text("go", 61)},
        {"ready", [] { return SystemPacketSend::ClanMatchReqReady(); }, Msg(202, 15)},
        {"rejoin", [] { return SystemPacketSend::ClanMatchReJoin(); }, Msg(203)},
        {"end game", [] { return SystemPacketSend::ClanMatchEndGame(0x0A0B0C0D, 5, 0x0111); },
         Msg(205).U32(0x0A0B0C0D).U8(5).U32(0x0111)},
        {"information after match", [] { return SystemPacketSend::ClanRequestInformationEndMatch(0x1B); },
         Msg(206).U32(0x1B)},
        {"unlock item", [] { return SystemPacketSend::ClanUnlockItem(0x1C, 40, 1); },
         Msg(210).U32(0x1C).U8(40).U8(1)},
        {"upgrade", [] { return SystemPacketSend::ClanUpgrade(0x1D); }, Msg(212).U32(0x1D)},
        {"donation", [] { return SystemPacketSend::ClanGoldDomination(0x1E, 5000); },
         Msg(213).U32(0x1E).I32(5000)},
        {"name", [] { return SystemPacketSend::ClanChangeName(0x1F, "Larks"); },
         Msg(215).U32(0x1F).Text("Larks", 37)},
        {"waiting list", [] { return SystemPacketSend::ClanRequestJoinWaitingUserList(0x20); },
         Msg(217).U32(0x20)},
        // Accept and reject differ only in the last byte.
        {"accept", [] { return SystemPacketSend::ClanAcceptWaitingUserToJoin(0x21, 0x22); },
         Msg(218).U32(0x21).U32(0x22).U8(1)},
        {"reject", [] { return SystemPacketSend::ClanRejectWaitingUserToJoin(0x21, 0x22); },
         Msg(218).U32(0x21).U32(0x22).U8(0)},
        {"join request", [] { return SystemPacketSend::ClanRequestJoin(); }, Msg(219).U32(0x0222).U8(6)},
        {"closed to requests", [] { return SystemPacketSend::ClanSetStateToDotNotJoin(true); },
         Msg(220).U8(1)},
        {"unlocked items", [] { return SystemPacketSend::ClanRequestUnlockItemList(0x23); },
         Msg(230).U32(0x23)},
    });
}

TEST_F(SendClanTest, TextsAreCutToTheirFields)
{
    const std::string intro(300, 'i');
    ASSERT_TRUE(SystemPacketSend::ClanCreate(std::string(40, 'n'), intro, 1, 2));
    EXPECT_EQ(One(),
              Msg(189).Text(std::string(36, 'n'), 37).Text(std::string(256, 'i'), 257).U8(1).U8(2).Bytes());
}

TEST_F(SendClanTest, ClanItemLocksRewritesTheAccountRecord)
{
    // Clan items: main weapon 40, sub weapon 41, throwable 7. Main weapon 41 is an ordinary one.
    itemtables::FillItems({[]
                           {
                               auto r = itemtables::MakeItem(1, 40, 0);
                               r.m_byAttribute = 1;
                               return r;
                           }(),
                           []
                           {
                               auto r = itemtables::MakeItem(2, 41, 1);
                               r.m_byAttribute = 1;
                               return r;
                           }(),
                           []
                           {
                               auto r = itemtables::MakeItem(3, 7, 5);
                               r.m_byAttribute = 1;
                               return r;
                           }(),
                           itemtables::MakeItem(4, 41, 0)});
    const struct
    {
        const char* name;
        unsigned int clan;
        std::vector<std::pair<int, GameRecord>> records; // index, record
        std::vector<std::pair<int, GameRecord>> after;   // the records that change
        std::vector<std::uint8_t> entries;               // empty: nothing is sent
    } cases[] = {
        {"in a clan nothing changes", 0x99, {{0, Hero(1, 40, 41, 7)}}, {}, {}},
        {"no clan item, nothing to report", 0, {{0, Hero(1, 41, 3, 2)}, {4, Hero(5, 3, 40, 6)}}, {}, {}},
        {"three heroes",
         0,
         {{0, Hero(1, 40, 3, 2)},
          {1, Hero(2, 41, 4, 3)},
          {4, Hero(5, 6, 41, 7)},
          {8, Hero(9, 40, 41, 7)},
          {10, Hero(0, 40, 41, 7)}},
         {{0, Hero(1, 1, 3, 2)}, {4, Hero(5, 6, 2, 1)}, {8, Hero(9, 1, 2, 1)}},
         {1, 1, 3, 2, 5, 6, 2, 1, 9, 1, 2, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MyClientData& me = *Common::GetMyClientData();
        me.stGuild.uGuildNo = c.clan;
        for (GameRecord& r : me.stRecord)
            r = GameRecord();
        for (const auto& [index, record] : c.records)
            me.stRecord[index] = record;
        std::vector<std::pair<int, GameRecord>> expected = c.records;
        for (auto& [index, record] : expected)
            for (const auto& [changedIndex, changed] : c.after)
                if (changedIndex == index)
                    record = changed;

        EXPECT_EQ(!c.entries.empty(), SystemPacketSend::ClanItemLocks());
        for (const auto& [index, record] : expected)
        {
            const GameRecord& now = me.stRecord[index];
            EXPECT_EQ(record.btChar, now.btChar) << index;
            EXPECT_EQ(record.btWeapon1, now.btWeapon1) << index;
            EXPECT_EQ(record.btWeapon2, now.btWeapon2) << index;
            EXPECT_EQ(record.btThrow, now.btThrow) << index;
        }
        if (c.entries.empty())
        {
            EXPECT_TRUE(Sent().empty());
            continue;
        }
        const auto bytes = One();
        EXPECT_EQ(bytes.size(), 1u + 4u + c.entries.size());
        Msg message(231);
        message.U32(static_cast<std::uint32_t>(c.entries.size() / 4));
        EXPECT_EQ(bytes, RawBytes(message, c.entries).Bytes());
    }
}
