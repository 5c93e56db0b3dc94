// A running town with the league setting room's state reset, and room messages written as the league
// server writes them. The room's sent messages are read back on a loopback league connection.
#pragma once

#include "App/FrameworkScene.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Ranking/League/SettingRoomData.h"
#include "UI/Ranking/League/SettingRoomReceiver.h"
#include "UI/Ranking/League/SettingRoomUI.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"
#include "support/GuideState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace roomtest
{

namespace room = LeagueMatch::SettingRoom;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// Leads the messages fed to the room, both as their first byte and as the receiver's opcode
// argument. What the room sends carries 111 instead, which Sent picks out.
constexpr std::uint8_t kOpRoom = 136;

struct Member
{
    std::uint32_t sequence;
    std::string name;
    std::string clan;
    std::uint8_t grade;
};

// Sequences run on from the first and grades from 1 to 5: with 1000 and "P", member 2 is sequence
// 1002, "P2", "Clan2", grade 3. Member 1 has an empty clan, so that case is in every list.
inline std::vector<Member> FiveMembers(std::uint32_t firstSequence, const std::string& prefix)
{
    std::vector<Member> members;
    for (std::uint32_t i = 0; i < 5; ++i)
        members.push_back({firstSequence + i, prefix + std::to_string(i),
                           i == 1 ? "" : "Clan" + std::to_string(i), static_cast<std::uint8_t>(i + 1)});
    return members;
}

// Sub-code 0 up to the team byte; members follow when given.
inline PacketWriter Opening(std::uint8_t heroTime, std::uint8_t weaponTime, std::uint32_t index,
                            std::uint8_t map, std::uint8_t mode, std::uint8_t team,
                            const std::vector<Member>& members = {})
{
    PacketWriter w;
    w.U8(0).U8(heroTime).U8(weaponTime).U32(index).U8(map).U8(mode).U8(team);
    for (const Member& m : members)
        w.U32(m.sequence).FixedText(m.name, 37).FixedText(m.clan, 37).U8(m.grade);
    return w;
}

// Picks count by position, since each sequence is written as 0. {2, 0, 0, 0, 0} gives member 0
// hero 2 and leaves the other four without one.
inline PacketWriter HeroPicks(const std::vector<std::uint8_t>& heroes)
{
    PacketWriter w;
    w.U8(1).U8(0);
    for (std::uint8_t hero : heroes)
        w.U32(0).U8(hero);
    return w;
}

// Shares sub-code 1 with the hero picks; the second byte, 1 here, tells them apart. It carries a
// single member, named by sequence.
inline PacketWriter WeaponPick(std::uint32_t sequence, std::uint8_t w0, std::uint8_t w1, std::uint8_t w5)
{
    PacketWriter w;
    w.U8(1).U8(1).U32(sequence).U8(w0).U8(w1).U8(w5);
    return w;
}

// No sequences are written for this team, so Member::sequence is ignored here.
inline PacketWriter OtherTeam(std::uint8_t team, const std::vector<Member>& members)
{
    PacketWriter w;
    w.U8(3).U8(team);
    for (const Member& m : members)
        w.FixedText(m.name, 37).FixedText(m.clan, 37).U8(m.grade);
    return w;
}

// The sequence is the speaker's: kMe + 2 comes out as "P2 : ..." in the room that OpenRoom builds.
inline PacketWriter Chat(std::uint32_t sequence, const std::string& text)
{
    PacketWriter w;
    w.U8(5).U32(sequence).FixedText(text, 61);
    return w;
}

class SettingRoomFixture : public ::testing::Test
{
protected:
    // 1000 is 0x03E8, which sent messages show as the bytes E8 03 00 00.
    static constexpr std::uint32_t kMe = 1000;

    // These are globals that outlive a test. The reset runs before a derived SetUp, so records
    // filled in there are kept.
    SettingRoomFixture()
    {
        room::ResetState();
        UIMediatorTown::ResetTable();
        Common::myClientData = MyClientData{};
        testsupport::ResetGuide();
    }

    // The body runs before the members are destroyed, so the rig still exists while the globals
    // let go of the town.
    ~SettingRoomFixture() override
    {
        UIMediatorTown::ResetTable();
        Cloud::MapData::SetTownScene(nullptr);
        testsupport::ResetGuide();
        Common::myClientData = MyClientData{};
        room::ResetState();
    }

    void BuildTown()
    {
        town = pf::Create<TownScene>();
        auto* scene = FrameworkScene::createScene(town, SCENE_TYPE_TOWN);
        // A second town in the same test has to replace the running scene.
        if (pf::Stage::Get().getRunningScene())
            pf::Stage::Get().replaceScene(scene);
        else
            pf::Stage::Get().runWithScene(scene);
        Cloud::MapData::SetTownScene(town);
        rig.Advance();
    }

    // The league connection on a loopback server, to read what the room sends.
    void OpenLeague() { ASSERT_TRUE(sent.Open(room::Receiver::kLeagueTag)); }
    // Reading takes the messages out, so tests call this once to drop what opening the room sent,
    // then act and read again.
    std::vector<Bytes> Sent() { return sent.TakeOpcode(111); }

    // The message as the title layer hands it on: the opcode, then the body.
    bool Feed(const PacketWriter& body, int tag = room::Receiver::kLeagueTag)
    {
        Bytes message{kOpRoom};
        message.insert(message.end(), body.Bytes().begin(), body.Bytes().end());
        return room::g_leagueMatchSettingRoomReceiver.onRecvPacket(
            tag, reinterpret_cast<const char*>(message.data()), static_cast<int>(message.size()), kOpRoom, 1);
    }

    // An opened room of team 0 whose member 0 is the local player.
    room::UI* OpenRoom(std::uint8_t heroTime = 30, std::uint8_t weaponTime = 10)
    {
        // The index has four different bytes, so a sent message shows their order: 04 03 02 01.
        Feed(Opening(heroTime, weaponTime, 0x01020304, 3, 2, 0, FiveMembers(kMe, "P")));
        return room::UI::FindOpened();
    }

    std::vector<std::string> EffectsPlayed() const
    {
        std::vector<std::string> files;
        for (const auto& effect : pf::AudioRecorder::Get().Effects())
            files.push_back(effect.file);
        return files;
    }
    // Counts from the start of the recording; to judge one action, compare the counts before and
    // after it.
    int Played(const std::string& file) const
    {
        int n = 0;
        for (const std::string& f : EffectsPlayed())
            n += f == file ? 1 : 0;
        return n;
    }

    // Declared first and so destroyed last, after the loopback connection.
    pf::test::Rig rig;
    TownScene* town = nullptr;
    testsupport::SentMessages sent;
};

} // namespace roomtest
