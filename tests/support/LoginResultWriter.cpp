/*
 * Serialises an account snapshot into the bytes of a login answer and can play them into a
 * temporary title scene. Write() appends the fields in wire order through one PacketWriter and
 * calls Mark() between them, so each recorded offset closes a field or a run of fields;
 * HeroBlock() adds one hero. ReceiveLogin() remembers the current scenes and the tutorial flag,
 * feeds the bytes to the title's OnReceive() and then puts back what was displaced. The order and
 * width of the appends are the format: a moved or resized field shifts everything behind it.
 */
#include "support/LoginResultWriter.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Title/LobbyScene.h"
#include "UtilFunction/UtilManager.h"

#include "pf/Core.h"

namespace testsupport
{

LoginResultWriter LoginResultWriter::Write(const LoginSnapshot& s)
{
    LoginResultWriter w;
    PacketWriter& o = w.m_out;
    // Opcode 2 and the signed code. For a code without a snapshot these two bytes are the whole
    // message, with one mark at offset 2.
    o.U8(2).I8(s.code);
    w.Mark();
    if (s.code != 1 && s.code != 103)
        return w;
    const auto mark = [&w] { w.Mark(); };
    o.U32(s.userSeq);
    mark();
    o.FixedText(s.nickname, 37);
    mark();
    o.U8(s.freeNickChanges);
    mark();
    o.U8(s.identity ? 1 : 0);
    mark();
    // The flag byte just written announces these two fields; when it is 0 they take no bytes at
    // all.
    if (s.identity)
    {
        o.U8(s.clientPlatform);
        mark();
        o.FixedText(s.platformId, 51);
        mark();
    }
    o.U16(s.accountValue).U8(s.country).U8(s.allHeroes ? 1 : 0).I64(s.created);
    o.U8(s.guideStage).U8(s.guideGames).U16(s.guideRewardBits).I64(s.guideEnd).U8(s.guideEndGames);
    mark();
    for (auto v : s.expBooster)
        o.U16(v);
    for (auto v : s.goldBooster)
        o.U16(v);
    o.I64(s.lobbyAdTime).U8(s.lobbyAdCount).I64(s.royalAdTime).U8(s.royalAdCount);
    mark();
    // The count takes one byte, so a list may hold at most 255 entries: 256 would be announced as
    // 0 with the records still following. The same holds for the player events and the heroes
    // below.
    o.U8(static_cast<std::uint8_t>(s.events.size()));
    mark();
    for (const auto& e : s.events)
    {
        o.U16(e.id).I64(e.start).I64(e.end).U32(e.cooldown).U32(e.windowStart).U32(e.windowEnd);
        o.U8(e.windowUsed ? 1 : 0).U32(e.useLimit).I32(e.param1).I32(e.param2).F32(e.param3);
        o.U8(e.perPlayer ? 1 : 0);
        mark();
    }
    o.U8(static_cast<std::uint8_t>(s.playerEvents.size()));
    mark();
    for (const auto& e : s.playerEvents)
    {
        o.U16(e.id).U32(e.uses).I64(e.last);
        mark();
    }
    o.I32(s.eventCurrency).U8(s.giftsTaken).U8(s.giftToday ? 1 : 0);
    for (auto v : s.nextGift)
        o.U8(v);
    o.U8(s.kept36).U32(s.bestHero[0]).U32(s.bestHero[1]);
    o.U8(s.starState).U16(s.starSeason).U8(s.starValue).U8(s.starRegion).U16(s.starValue43);
    o.U8(s.starReward).U8(s.leagueButton).U16(s.leagueRating).U32(s.starsEarned).U32(s.starsSpent);
    o.U64(s.starMedals[0]).U64(s.starMedals[1]);
    for (auto v : s.starRecords)
        o.U32(v);
    o.U8(s.leagueValues[0]).U8(s.leagueValues[1]);
    for (auto v : s.kept56)
        o.U32(v);
    o.U8(s.penalty[0]).U8(s.penalty[1]).I64(s.penaltyEnd);
    mark();
    for (auto v : s.royalRecords)
        o.U32(v);
    for (auto v : s.bombRecords)
        o.U32(v);
    o.U8(s.joinToday).U32(s.loginCount).U8(s.dailyBonus);
    o.I64(s.shopAd1Time).U8(s.shopAd1Count).I64(s.shopAd2Time).U8(s.shopAd2Count);
    // A constant date rather than a snapshot value, the same in every message; the snapshot's own
    // serverTime follows it.
    o.Date(2026, 1, 1, 1, 0, 0, 0);
    o.I64(s.serverTime).U8(s.selectedHero);
    mark();
    for (auto v : s.wallet)
        o.I32(v);
    mark();
    // Five single bytes and fourteen pairs of eight and one: 5 + 14 * 9 = 131 zero bytes that no
    // snapshot value fills. They keep the friend capacity and the heroes at their offsets.
    for (int i = 0; i < 5; ++i)
        o.U8(0);
    for (int i = 0; i < 14; ++i)
        o.I64(0).U8(0);
    o.U8(s.friendCapacity).U8(static_cast<std::uint8_t>(s.heroes.size()));
    mark();
    for (const auto& h : s.heroes)
    {
        w.HeroBlock(h);
        mark();
    }
    o.U32(s.clanId);
    mark();
    // An id of 0 ends the clan part after its four bytes, and the class packages follow directly.
    if (s.clanId != 0)
    {
        o.U8(s.clanGrade).U64(s.clanValues[0]).U64(s.clanValues[1]);
        for (const auto& p : s.clanPairs)
            o.U64(p[0]).U64(p[1]);
        o.U64(s.clanValue).U8(s.clanFlag).U32(s.clanValue115).U8(s.clanRejoin);
        mark();
    }
    o.U64(s.classPackages[0]).U64(s.classPackages[1]);
    mark();
    if (s.defaultServer)
    {
        o.U8(0);
        mark();
    }
    return w;
}

void LoginResultWriter::HeroBlock(const LoginSnapshot::Hero& h)
{
    // A hero without options takes 290 bytes, and each option adds two. The caller marks only the
    // end of the block, so a cut never falls inside a hero.
    PacketWriter& o = m_out;
    o.U8(h.hero).U8(h.owned).U32(h.exp).U8(h.medal).U64(h.medalBits).U64(h.valueE);
    o.U32(h.kills).U32(h.deaths).U32(h.assists);
    for (auto v : h.costume)
        o.U8(v);
    o.U8(h.weapon1).U8(h.weapon2);
    for (auto v : h.weapons)
        o.U64(v);
    for (const auto& kind : h.costumes)
        for (auto v : kind)
            o.U64(v);
    o.U8(h.grenade);
    for (auto v : h.valuesG)
        o.U16(v);
    // Each of the five lists carries its own count, so an empty one still takes a byte and one
    // with two entries takes 1 + 2 * 2 = 5.
    for (const auto& list : h.options)
    {
        o.U8(static_cast<std::uint8_t>(list.size()));
        for (const auto& [item, value] : list)
            o.U8(item).U8(value);
    }
    for (auto v : h.communication)
        o.U64(v);
    o.U64(h.packageRewards[0]).U64(h.packageRewards[1]);
}

void ReceiveLogin(const LoginSnapshot& s)
{
    // Read before the temporary title is created, because its creation can change which lobby
    // scene is current.
    LobbyScene* before = Common::PeekLobbyScene();
    // The made title's creation forgets the scenes that stand and reads the tutorial flag from the
    // stored settings; the test's own stay.
    GameScene* game = Cloud::MapData::GetGameScene();
    TownScene* town = Cloud::MapData::GetTownScene();
    const bool tutorial = Cloud::GameData::GetIsTutorial();
    {
        // The block drops the host reference at its end, before the managers are released and the
        // earlier scenes are put back.
        pf::Ref<FrameworkScene> host(LobbyScene::createScene(false));
        // The title is looked up as the child with tag 0. If the scene or that child is absent,
        // nothing is delivered, yet the steps after the block still run.
        auto* title = host ? dynamic_cast<LobbyScene*>(host->getChildByTag(0)) : nullptr;
        const std::vector<std::uint8_t> bytes = LoginResultWriter::Write(s).Bytes();
        if (title != nullptr)
            title->OnReceive(2, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    // The managers the made title registered go with it, as a title's own release takes its list.
    // No other title would release them (the one put back below, if any, handed its own over
    // already): the login's server time would outlive the test, and a later title would delete a
    // manager that a test has deleted since.
    UtilManager::ReleaseAllManagers();
    // Also covers a null before: if no title stood at the start, none is put down as current at
    // the end.
    if (Common::PeekLobbyScene() != before)
        Common::SetLobbyScene(before);
    // Put back only into an empty slot, so a scene that has been set in the meantime is kept. The
    // town scene is treated alike.
    if (Cloud::MapData::GetGameScene() == nullptr)
        Cloud::MapData::SetGameScene(game);
    if (Cloud::MapData::GetTownScene() == nullptr)
        Cloud::MapData::SetTownScene(town);
    Cloud::GameData::SetIsTutorial(tutorial);
}

} // namespace testsupport
