// Map-wide buffs: one per kind, each with one icon in the HP panel's strip showing its strength; the
// all-buffs message; the health reset of the maximum-health buff; a map buff never runs out.
#include "BattleHudFixture.h"

#include "Hero/CBuffManager.h"
#include "Hero/MapAttackSpeedBuff.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "support/PacketWriter.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using battletest::BattleHudFixture;
using testsupport::PacketWriter;

// Each test starts in game state 1 with a filled buff table. Tests read the strip back through
// Strip and Texts, so they check what the panel shows and not only what the buff manager holds.
class GameSceneMapBuffTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        scene->InitControlUI();
        SetRates(1.2f, 0.95f, 0.8f);
        Cloud::GameData::SetGameState(1);
    }

    void TearDown() override
    {
        // Tests point this static at a user of the fixture, so it is cleared before the base class
        // tears down.
        UserInfoManager::MyClient = nullptr;
        ReferenceManager::Buff.Release();
        BattleHudFixture::TearDown();
    }

    // The buff table's first arguments of kinds 9, 10 and 11.
    static void SetRates(float move, float maxHp, float attack)
    {
        // Makes the call repeatable: a test can swap the rates midway. Buffs that already exist
        // have to be released separately through g_BuffManager.
        ReferenceManager::Buff.Release();
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_NE(ReferenceManager::Buff.AllocBuffData(16, 3, 48), nullptr);
        ReferenceManager::Buff.InsertBuffData(0, StBuffData{9, 0, move, 0});
        ReferenceManager::Buff.InsertBuffData(1, StBuffData{10, 0, maxHp, 0});
        ReferenceManager::Buff.InsertBuffData(2, StBuffData{11, 0, attack, 0});
    }

    // Gives null when the inner panel is missing, when it has no child with the strip's tag, or
    // when that child is not a list view. Texts accepts null; tests that call through the result
    // directly need the strip to exist.
    pf::ListView* Strip() const
    {
        pf::SceneNode* inner = scene->GetHPLayerChildByTag(GameScene::kTagHPInner);
        return inner ? dynamic_cast<pf::ListView*>(inner->getChildByTag(GameScene::kTagMapBuffStrip))
                     : nullptr;
    }

    // The percentage labels of the strip, in order.
    std::vector<std::string> Texts() const
    {
        // Only label children count, so an item's other nodes are passed over. A missing strip and
        // an empty one both give an empty list.
        std::vector<std::string> texts;
        if (pf::ListView* strip = Strip())
            for (pf::SceneNode* item : strip->getItems())
                for (pf::SceneNode* child : item->getChildren())
                    if (auto* label = dynamic_cast<pf::Label*>(child))
                        texts.push_back(label->getString());
        return texts;
    }

    void Receive147(const PacketWriter& body)
    {
        const auto& bytes = body.Bytes();
        // The first byte is the message number, which is also passed as an argument, so reading
        // starts at the byte after it. The length still covers the whole message.
        int cursor = 1;
        scene->ProcessAllMapBuffInfo(0, reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<int>(bytes.size()), 147, cursor);
    }

    // Its address goes into a user's weapon slot, so it is a member and outlives the test body.
    StWeaponData m_weapon{};
};

TEST_F(GameSceneMapBuffTest, IconShowsTheBuffsStrengthInPercent)
{
    UserInfor& me = AddUser(1);
    UserInfoManager::MyClient = &me;
    // The attack-speed icon needs a weapon in the current slot; without one it shows +0%, as a
    // later test checks.
    m_weapon.m_byWeaponType = 2;
    me.pWeaponData[0] = &m_weapon;

    const struct
    {
        // Kinds 9 and 10 show the rate minus one: 1.2 gives 20 and 0.95 gives -5. Kind 11 shows
        // the reciprocal, 1 / 0.8 = 1.25, so 25. The plus sign is put in front of negative numbers
        // too, hence "+-5%".
        int kind;
        const char* text;
    } cases[] = {{9, "+20%"}, {11, "+25%"}, {10, "+-5%"}};
    // Grows by one text per round, so each comparison also proves that earlier icons stay and new
    // ones go to the end, in creation order and not in order of kind.
    std::vector<std::string> expected;
    pf::SceneNode* gauge = scene->GetHPLayerChildByTag(GameScene::kTagHPGauge);
    ASSERT_NE(gauge, nullptr);
    // Where the gauge stood when the strip was made (the maximum-health buff redraws it).
    const pf::Rect2 g = gauge->getBoundingBox();
    for (const auto& c : cases)
    {
        ASSERT_NE(scene->CreateMapBuff(c.kind), nullptr) << c.kind;
        expected.push_back(c.text);
        EXPECT_EQ(Texts(), expected) << c.kind;
    }

    pf::ListView* strip = Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getContentSize(), pf::Extent2(164.0f, 60.0f));
    EXPECT_EQ(strip->getItemsMargin(), 7.0f);
    EXPECT_EQ(strip->getDirection(), pf::ListView::Direction::Horizontal);
    // The strip's top-left corner sits 10 right of and 8 below the HP gauge's bottom-left corner.
    const pf::Rect2 s = strip->getBoundingBox();
    EXPECT_FLOAT_EQ(s.minX(), g.minX() + 10.0f);
    // The y axis points up, so "below the gauge" means that the strip's top edge has the smaller
    // y.
    EXPECT_FLOAT_EQ(s.maxY(), g.minY() - 8.0f);
    pf::SceneNode* item = strip->getItem(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), pf::Extent2(50.0f, 60.0f));
}

// A rate like 1.15 is 1.1499999 as a float: the icon of an announced buff shows the percentage the
// announcement's notice names, not the one below it.
TEST_F(GameSceneMapBuffTest, AnnouncedIconsShowTheWholePercentage)
{
    UserInfor& me = AddUser(1);
    UserInfoManager::MyClient = &me;
    m_weapon.m_byWeaponType = 2;
    me.pWeaponData[0] = &m_weapon;
    const struct
    {
        // The attack column is inverted before it is shown: 0.5 gives 1 / 0.5 = 2, so +100%, and
        // 1.25 gives 0.8, so -20%. Cutting off 1.1499999 instead of rounding would show 14 for the
        // move rate.
        float move, maxHp, attack;
        std::vector<std::string> texts; // kinds 9, 10, 11 in that order
    } cases[] = {{1.15f, 1.15f, 0.8f, {"+15%", "+15%", "+25%"}},
                 {1.3f, 1.3f, 0.5f, {"+30%", "+30%", "+100%"}},
                 {0.95f, 0.7f, 1.25f, {"+-5%", "+-30%", "+-20%"}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.move);
        // Both the buffs and their icons have to go: while a kind still exists, announcing it
        // again adds no icon.
        g_BuffManager.Release();
        scene->ResetMapBuffIcon();
        SetRates(c.move, c.maxHp, c.attack);
        for (std::uint32_t kind : {9u, 10u, 11u})
        {
            // The kind follows as four bytes after the message number and one more byte; the
            // cursor again starts behind the message number.
            const auto bytes = PacketWriter().U8(94).U8(5).U32(kind).Bytes();
            int cursor = 1;
            scene->ProcessBuffInfo(0, reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<int>(bytes.size()), 94, cursor);
        }
        EXPECT_EQ(Texts(), c.texts);
    }
}

TEST_F(GameSceneMapBuffTest, AttackSpeedWithoutAWeaponInTheSlotShowsZero)
{
    UserInfor& me = AddUser(1);
    UserInfoManager::MyClient = &me;
    me.pWeaponData[0] = &m_weapon;
    // Slot 0 holds a weapon but slot 2 is empty, so this shows that the current slot is what
    // counts.
    me.btCurWeaponSlot = 2; // the grenade in hand
    scene->CreateMapBuff(11);
    EXPECT_EQ(Texts(), std::vector<std::string>{"+0%"});

    // A table without the rate gives 0, which has no percentage either.
    scene->ResetMapBuffIcon();
    // Without the release, kind 11 would still exist and the second call would add no icon to the
    // emptied strip.
    g_BuffManager.Release();
    // A rate of 0 has no reciprocal, so the text falls back to +0% even though the current slot
    // now holds a weapon.
    SetRates(1.2f, 0.95f, 0.0f);
    me.btCurWeaponSlot = 0;
    scene->CreateMapBuff(11);
    EXPECT_EQ(Texts(), std::vector<std::string>{"+0%"});
}

TEST_F(GameSceneMapBuffTest, SecondAnnouncementAddsNoIconButResetsHealthAgain)
{
    UserInfor& alive = AddUser(1);
    UserInfor& dead = AddUser(2);
    dead.uState = 16;
    dead.sHP = 0;
    // A stand-by node under this tag lets the test see that creating a map buff removes it.
    scene->addChild(pf::SceneNode::create(), 0, GameScene::kTagMapBuffRemoved);

    CBuff* buff = scene->CreateMapBuff(10);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->GetGameScene(), scene);
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagMapBuffRemoved), nullptr);
    // Worked out after the buff exists, so the expected value already contains the 0.95 rate.
    const short expected = CharStatusCalculator::GetMaxHP(alive, 17);
    EXPECT_EQ(alive.sHP, expected);
    EXPECT_EQ(alive.iMaxHP, expected);
    EXPECT_EQ(dead.iMaxHP, expected);
    EXPECT_EQ(dead.sHP, 0) << "the dead stay dead";

    // -7 is a value the reset cannot produce: if it is gone, health was reset, and if it stays,
    // health was left alone.
    alive.sHP = -7;
    // The scene hands back the existing buff for a repeated kind, whereas the buff manager's own
    // CreateMapBuff returns null.
    EXPECT_EQ(scene->CreateMapBuff(10), buff);
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(alive.sHP, expected);
    scene->CreateMapBuff(9);
    alive.sHP = -7;
    scene->CreateMapBuff(9);
    EXPECT_EQ(alive.sHP, -7) << "only the maximum-health kind touches health";
    EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(GameSceneMapBuffTest, AllMapBuffsMessageInStateOne)
{
    // The body is the message number, a count and then four bytes per kind. Icons follow the order
    // in the message, and kind 11 reads +0% because this test equips no weapon.
    Receive147(PacketWriter().U8(147).U8(3).U32(9).U32(11).U32(10));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"+20%", "+0%", "+-5%"}));

    // A kind the buff manager does not know makes no icon; a short message stops at the kind that is cut.
    scene->ResetMapBuffIcon();
    g_BuffManager.Release();
    // The count promises three kinds: 12 is unknown and skipped, 9 gets its icon, and the last has
    // only two of its four bytes, so it is not read.
    Receive147(PacketWriter().U8(147).U8(3).U32(12).U32(9).U16(11));
    EXPECT_EQ(Texts(), std::vector<std::string>{"+20%"});
    EXPECT_EQ(g_BuffManager.FindMapBuff(11), nullptr);

    g_BuffManager.Release();
    scene->ResetMapBuffIcon();
    EXPECT_EQ(Strip()->getItemCount(), 0u);
    // In these states the message creates neither a buff nor an icon.
    for (unsigned char state : {0, 2})
    {
        Cloud::GameData::SetGameState(state);
        Receive147(PacketWriter().U8(147).U8(1).U32(9));
        EXPECT_EQ(g_BuffManager.FindMapBuff(9), nullptr) << int(state);
    }
    EXPECT_EQ(Strip()->getItemCount(), 0u);
}

TEST_F(GameSceneMapBuffTest, MapBuffsNeverRunOutAndTakeTheirTableRate)
{
    CBuffManager& buffs = g_BuffManager;
    for (std::uint32_t kind : {9u, 10u, 11u})
        ASSERT_NE(buffs.CreateMapBuff(kind), nullptr) << kind;
    EXPECT_EQ(buffs.CreateMapBuff(9), nullptr) << "one per kind";
    // Kind 8 is no map buff, so it is refused even though nothing of that kind exists yet.
    EXPECT_EQ(buffs.CreateMapBuff(8), nullptr);
    // A million seconds in one update would end any buff that has a running time.
    buffs.OnUpdate(1.0e6f);
    for (std::uint32_t kind : {9u, 10u, 11u})
    {
        EXPECT_FALSE(buffs.FindMapBuff(kind)->IsExpired()) << kind;
        EXPECT_EQ(buffs.FindMapBuff(kind)->GetBuffType(), static_cast<EBuffType>(kind));
    }
    EXPECT_FLOAT_EQ(buffs.FindMapBuff(9)->GetMoveSpeedRate(), 1.2f);
    EXPECT_FLOAT_EQ(buffs.FindMapBuff(10)->GetMaxHpRate(), 0.95f);
    EXPECT_FLOAT_EQ(buffs.CalcMapBuffedMaxHp(), 0.95f);
    const CBuff* attack = buffs.FindMapBuff(11);
    // The stored rate is the raw table value for each weapon type; taking the reciprocal is left
    // to the icon.
    for (std::uint8_t weapon = 0; weapon <= 8; ++weapon)
        EXPECT_FLOAT_EQ(attack->GetAttackSpeedRate(static_cast<eWeaponDataType>(weapon)), 0.8f)
            << int(weapon);
    // The other kinds' rates stay neutral.
    EXPECT_FLOAT_EQ(attack->GetMoveSpeedRate(), 1.0f);
    EXPECT_FLOAT_EQ(attack->GetMaxHpRate(), 1.0f);
}

TEST_F(GameSceneMapBuffTest, RoundResetEmptiesTheStrip)
{
    AddUser(1);
    scene->CreateMapBuff(9);
    scene->CreateMapBuff(11);
    // Makes sure there is something to remove, so the zero after the reset means something.
    ASSERT_EQ(Strip()->getItemCount(), 2u);
    scene->ResetUserForRound(*Manager::User()->GetUserByUserSeq(1));
    EXPECT_EQ(Strip()->getItemCount(), 0u);
}

} // namespace
