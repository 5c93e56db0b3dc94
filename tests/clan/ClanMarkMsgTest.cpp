/*
 * Follows clan marks from message to picture. Images arrive through Send, become textures cached
 * in GuildMgr, and are written to the preferences, from which the next manager loads them. An
 * image node or user that needs an uncached mark makes the manager send request 194, and the reply
 * fills the nodes that wait. SentMessages captures what goes out once Open() is called, and
 * TakeOpcode removes what it returns, so each check counts only messages sent since the last one.
 */
#include "ClanFixture.h"

#include "Cloud/GameData.h"
#include "Common/UserInfor.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/CommonUI.h"
#include "support/SentMessages.h"

#include "pf/Prefs.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstring>

namespace
{
using testsupport::PacketWriter;

// The default of 4096 bytes is the size that makes a mark; cases pass another size to have the
// image refused. The fill value tells one image from another.
std::vector<std::uint8_t> Image(std::uint8_t fill, std::size_t size = 4096)
{
    return std::vector<std::uint8_t>(size, fill);
}

// The length field is taken from the image, so it always matches the bytes that follow. A case
// that needs a false length writes its own packet.
PacketWriter MarkImage(std::uint32_t clan, std::uint8_t version, const std::vector<std::uint8_t>& image)
{
    PacketWriter w;
    w.U8(203).U32(clan).U8(version).U32(static_cast<std::uint32_t>(image.size())).Raw(image);
    return w;
}

class ClanMarkMsgTest : public ClanFixture
{
public:
    // Preferences outlast a manager, so marks and report flags left by an earlier case would be
    // loaded in the next. GMN holds the list of clans, GM plus the id the image, and GV plus the
    // id its version.
    ClanMarkMsgTest()
    {
        for (const char* key : {"GMN", "GM5", "GV5", "GM7", "GV7", "GM9", "GV9", "GM12", "GV12"})
            pf::Prefs::Get().Remove(key);
        for (unsigned int clan : {3456u, 12u, 44u})
            pf::Prefs::Get().Remove(GuildMgr::GetReportedGuildIDforCache(clan));
    }
    // A fresh manager, as after a return to the title.
    static void Restart()
    {
        auto& managers = Cloud::GameData::GetCommonManagers();
        // The search keeps the manager from being entered in the list twice.
        if (std::find(managers.begin(), managers.end(), GuildMgr::getInstance()) == managers.end())
            managers.push_back(GuildMgr::getInstance());
        UtilManager::ReleaseAllManagers();
    }
    static void Store(const std::string& key, const std::string& text)
    {
        pf::Prefs::Get().SetBytes(key, pf::Prefs::Bytes(text.begin(), text.end()));
    }
    static bool Same(const pf::Rect2& a, const pf::Rect2& b)
    {
        return a.origin == b.origin && a.size.width == b.size.width && a.size.height == b.size.height;
    }
    // Built-in marks share one sheet, so the texture shows only that the mark is built in; the
    // rectangle tells which one it is.
    static bool IsDefaultMark(pf::ImageNode* image, unsigned char mark)
    {
        return image->getTexture() != nullptr &&
               Same(image->getTextureRect(), getDefaultGuildMarkImageRect(mark)) &&
               image->getTexture() == pf::ImageNode::create(GuildMgr::kMarkSheet)->getTexture();
    }
    testsupport::SentMessages sent;
};

TEST_F(ClanMarkMsgTest, StoredMarksComeBackWithTheNextManager)
{
    // The entries "x" and "" name no clan and must be passed over without ending the load, since 7
    // stands before them and 9 after.
    Store("GMN", "5,7,x,,9");
    pf::Prefs::Get().SetBytes("GM5", Image(1));
    pf::Prefs::Get().SetInt("GV5", 25);
    pf::Prefs::Get().SetBytes("GM7", Image(2));
    pf::Prefs::Get().SetInt("GV7", 300); // low byte 44
    pf::Prefs::Get().SetBytes("GM9", Image(3, 4095));
    Restart();
    ASSERT_NE(Clans().GetGuildMark(5), nullptr);
    ASSERT_NE(Clans().GetGuildMark(7), nullptr);
    EXPECT_EQ(Clans().GetGuildMark(9), nullptr) << "4095 bytes make no mark";
    EXPECT_EQ(Clans().GetGuildMark(3), nullptr);

    // A cached mark of the same version needs no request; another version does.
    ASSERT_TRUE(sent.Open());
    UserInfor user;
    user.uGuildNo = 7;
    // The stored version 300 is cut to a byte, 300 - 256 = 44, so 44 counts as the same version.
    Clans().CheckMarkVersion(7, 44, &user);
    EXPECT_EQ(user.pGuildMark.get(), Clans().GetGuildMark(7));
    EXPECT_TRUE(sent.TakeOpcode(194).empty());
    Clans().CheckMarkVersion(7, 43, &user);
    EXPECT_EQ(sent.TakeOpcode(194).size(), 1u);
    Clans().CheckMarkVersion(8, 30, &user);
    Clans().CheckMarkVersion(7, 19, nullptr);
    EXPECT_TRUE(sent.TakeOpcode(194).empty()) << "another clan's user, or a built-in mark";

    // Releasing writes the list back; an empty one is left as it was.
    Store("GMN", "");
    Restart();
    const pf::Prefs::Bytes list = pf::Prefs::Get().GetBytes("GMN");
    EXPECT_EQ(std::string(list.begin(), list.end()), "5,7,9,");
    Store("GMN", "");
    Restart();
    // The bytes under GM5 are still stored, so the missing mark shows that the list decides what
    // is loaded.
    EXPECT_EQ(Clans().GetGuildMark(5), nullptr) << "an empty list loads nothing";
}

TEST_F(ClanMarkMsgTest, AMarkImageIsCachedStoredAndFillsTheWaitingImage)
{
    ASSERT_TRUE(sent.Open());
    pf::ImageNode* image = nullptr;
    Clans().setGuildMarkSprite(12, 20, image);
    ASSERT_NE(image, nullptr);
    // The node has no parent here, so this reference keeps it alive until the reply fills it.
    pf::Ref<pf::ImageNode> keep(image);
    EXPECT_EQ(image->getTexture(), pf::ImageNode::create(GuildMgr::kMarkSheet)->getTexture())
        << "a placeholder";
    pf::ImageNode* second = nullptr;
    Clans().setGuildMarkSprite(12, 20, second);
    ASSERT_EQ(sent.TakeOpcode(194).size(), 1u) << "one request while one image waits";

    Send(MarkImage(12, 20, Image(9)));
    ASSERT_NE(Clans().GetGuildMark(12), nullptr);
    EXPECT_EQ(image->getTexture(), Clans().GetGuildMark(12));
    // The mark has a texture of its own, so the rectangle must change from a cut of the sheet to
    // the full 32 by 32.
    EXPECT_TRUE(Same(image->getTextureRect(), pf::Rect2(0.0f, 0.0f, 32.0f, 32.0f)));
    EXPECT_EQ(pf::Prefs::Get().GetBytes("GM12"), Image(9));
    EXPECT_EQ(pf::Prefs::Get().GetInt("GV12"), 20);
    pf::ImageNode* third = nullptr;
    Clans().setGuildMarkSprite(12, 20, third);
    EXPECT_EQ(third->getTexture(), Clans().GetGuildMark(12));
    EXPECT_TRUE(sent.TakeOpcode(194).empty());

    // Built-in versions, and a reported clan whatever its version.
    pf::ImageNode* builtIn = nullptr;
    // Version 19 is built in while 20 above had to be requested, which marks the boundary between
    // the two kinds.
    Clans().setGuildMarkSprite(44, 19, builtIn);
    EXPECT_TRUE(IsDefaultMark(builtIn, 19));
    Clans().ReportBadClanMark(12);
    EXPECT_EQ(sent.TakeOpcode(3).size(), 1u);
    // The mark of clan 12 is still the right version, yet the report flag comes first and gives
    // built-in mark 1.
    Clans().setGuildMarkSprite(12, 20, third);
    EXPECT_TRUE(IsDefaultMark(third, 1));
    EXPECT_EQ(GuildMgr::GetReportedGuildIDforCache(3456), "ReportedGuildByMe__3456");
    EXPECT_TRUE(pf::Prefs::Get().GetBool("ReportedGuildByMe__12"));
}

TEST_F(ClanMarkMsgTest, AUsersMarkOutlivesTheCacheEntryItShows)
{
    Send(MarkImage(9, 25, Image(1)));
    UserInfor user;
    user.uGuildNo = 9;
    Clans().CheckMarkVersion(9, 25, &user);
    pf::Texture* shown = user.pGuildMark.get();
    ASSERT_NE(shown, nullptr);
    // Counts the cache's reference as well as the user's. Replacing the mark must give up just the
    // cache's share, hence one less below.
    const std::uint32_t before = shown->referenceCount();

    // A new version replaces the cached texture; the user still holds the one it shows.
    Send(MarkImage(9, 26, Image(2)));
    EXPECT_NE(Clans().GetGuildMark(9), shown);
    EXPECT_EQ(shown->referenceCount(), before - 1);
    Clans().DeleteGuildMarkForUpdate(9, 27);
    EXPECT_EQ(Clans().GetGuildMark(9), nullptr);
    Restart();
    EXPECT_EQ(user.pGuildMark.get(), shown);
    // Reading the count is valid only because the user's reference keeps the texture alive after
    // the manager that cached it has gone.
    EXPECT_GE(shown->referenceCount(), 1u);
}

TEST_F(ClanMarkMsgTest, MarkChangeAndReportResults)
{
    // A length that does not fit is one short field; a wrong size caches nothing.
    Send(PacketWriter().U8(203).U32(9).U8(25).U32(5000).Raw(Image(1, 10)));
    EXPECT_EQ(Errors().errors.size(), 1u);
    Send(MarkImage(9, 25, Image(1, 100)));
    EXPECT_EQ(Clans().GetGuildMark(9), nullptr);

    Send(PacketWriter().U8(204).U8(0));
    EXPECT_TRUE(Saw("Town.SetMessageOn(" + Text(33) + ",18,1,0,0)"));

    JoinOwnClan();
    PacketWriter change;
    // Result 2 carries the new mark: clan, version, length and image, then the value that becomes
    // the clan's money. The version has to reach both the clan record and the player's own data,
    // so the clan must be joined first.
    change.U8(204).U8(2).U32(kOwnClan).U8(31).U32(4096).Raw(Image(4)).U32(777).U32(0);
    Send(change);
    EXPECT_EQ(Clans().findGuildRecord(kOwnClan)->uMoney, 777u);
    EXPECT_EQ(Clans().findGuildRecord(kOwnClan)->btMarkVersion, 31);
    EXPECT_EQ(Common::GetMyClientData()->stGuild.btMarkVersion, 31);
    EXPECT_NE(Clans().GetGuildMark(kOwnClan), nullptr);

    // The report's answer opens the common alert over the town, with the text of the result.
    const struct
    {
        std::uint8_t result;
        std::string text;
    } reports[] = {{0, Text(20002)}, {1, Text(20004)}, {2, Text(20003)}, {3, ""}};
    // The texts do not follow the order of the codes: 1 gives 20004 and 2 gives 20003. Code 3 has
    // no text, yet the alert still opens, with an empty message.
    for (const auto& r : reports)
    {
        SCOPED_TRACE(int(r.result));
        town->ShowLoadingPopup();
        Send(PacketWriter().U8(10).U8(r.result));
        auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->GetMessageLabel()->getString(), r.text);
    }
}

} // namespace
