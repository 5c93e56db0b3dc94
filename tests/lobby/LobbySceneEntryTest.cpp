// The server's screen switches: the enter-town family starts the loading screen with the stores
// filled; a message cut short starts nothing; the server's end notice.
#include "LobbyScene.h"

#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "FrameworkScene.h"
#include "Network/SystemOfflinePacket.h"
#include "TitleFixture.h"
#include "support/PacketWriter.h"

#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using testsupport::PacketWriter;

class SceneEntryTest : public lobbytest::TitleFixture
{
protected:
    void TearDown() override
    {
        Cloud::MapData::SetLoadingScene(nullptr);
        TitleFixture::TearDown();
    }
    void Send(const PacketWriter& w, std::size_t cut = 0) { Receive(w.Bytes(), cut); }
    static PacketWriter Head(std::uint8_t opcode, std::uint8_t hero)
    {
        PacketWriter w;
        w.U8(opcode).U32(5000).U8(hero).U8(1).U8(2).U8(3);
        return w;
    }
};

TEST_F(SceneEntryTest, EnterTownFillsTheStoresAndStartsTheLoadingScreen)
{
    Common::GetMyClientData()->btCustomTown[0] = 1;
    PacketWriter w = Head(13, 4);
    w.U8(9);
    Send(w);
    const MyClientData& me = *Common::GetMyClientData();
    EXPECT_EQ(me.btCurrentChar, 4);
    EXPECT_EQ(me.btHeroState[0], 9);
    EXPECT_EQ(me.btCustomTown[0], 0);
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 4);
    EXPECT_EQ(Cloud::MapData::GetStageType(), 1);
    EXPECT_EQ(Cloud::MapData::GetMapType(), 2);
    EXPECT_EQ(Cloud::MapData::GetMode(), 3);
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
}

TEST_F(SceneEntryTest, EnterCustomTownMarksItAndKeepsTheGuiHero)
{
    Cloud::GUIData::SetSelectedCharacterIndex(2);
    PacketWriter w = Head(14, 6);
    w.U32(777);
    Send(w);
    const MyClientData& me = *Common::GetMyClientData();
    EXPECT_EQ(me.uCustomTownNo, 777u);
    EXPECT_EQ(me.btCustomTown[0], 1);
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 2);
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
}

TEST_F(SceneEntryTest, ReturnTownLeavesTheCustomMarkAndCutShortStartsNothing)
{
    Common::GetMyClientData()->btCustomTown[0] = 1;
    PacketWriter w = Head(65, 4);
    w.U8(9).U32(31);
    Send(w, w.Size() - 1);
    EXPECT_EQ(Cloud::MapData::GetLoadingScene(), nullptr);
    Send(w);
    EXPECT_EQ(Common::GetMyClientData()->btCustomTown[0], 1);
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
}

TEST_F(SceneEntryTest, ServerEndIsRecorded)
{
    PacketWriter w;
    w.U8(58);
    Send(w);
    EXPECT_TRUE(Cloud::NetData::GetIsEndServer());
}

} // namespace
