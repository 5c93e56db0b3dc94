#include "EntityFixture.h"
#include "MapViewFixture.h"

#include "Hero/CKarogTurret.h"
#include "Reference/WeaponEffectData.h"

#include "pf/Visual2D.h"

#include <cstring>
#include <string>

namespace battletest
{
namespace
{

constexpr unsigned int kDead = 16;

class GameSceneDamageTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        other = &AddUser(9);
        GiveModel(*other, {0.0f, 0.0f, 10.0f});
        other->sHP = 100;
        other->sBarrier = 20;
        me->sHP = 100;
    }

    std::list<pf::Label*>& Labels() { return *Cloud::GUIData::GetDamageLabels(); }

    UserInfor* other = nullptr;
};

TEST_F(GameSceneDamageTest, NoLossKeepsTheValuesAndShowsNoNumber)
{
    scene->Damage(other, 100, 20, 3, nullptr, me, 0.0f, 0);
    EXPECT_EQ(other->sHP, 100);
    EXPECT_EQ(other->sBarrier, 20);
    EXPECT_EQ(other->btKillCause[0], 3);
    EXPECT_FLOAT_EQ(other->fLastDamageTime, 0.0f);
    EXPECT_TRUE(Labels().empty());
    Cloud::GameData::SetGameTime(4.0f);
    scene->Damage(other, 90, 0, 3, nullptr, me, 0.0f, 0);
    EXPECT_EQ(other->sHP, 90);
    EXPECT_EQ(other->sBarrier, 0);
    EXPECT_FLOAT_EQ(other->fLastDamageTime, 4.0f);
    EXPECT_FLOAT_EQ(other->fLastHurtTime2, 4.0f);
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_EQ(Labels().front()->getString(), "30");
}

TEST_F(GameSceneDamageTest, GrenadeMessagesByKind)
{
    StGrenadeData smoke{};
    smoke.m_byEffectKind = 2;
    other->pGrenadeData = &smoke;
    // No grenade kind: the message is dropped.
    other->btThrow = 0;
    scene->Damage(me, 10, 0, 6, nullptr, other, 0.0f, 0);
    EXPECT_EQ(me->sHP, 100);
    // A smoke on the local player changes nothing, not even the health.
    other->btThrow = 2;
    pf::Float3 at{0.0f, 0.0f, 5.0f};
    scene->Damage(me, 10, 0, 6, &at, other, 0.0f, 0);
    EXPECT_EQ(me->sHP, 100);
    EXPECT_EQ(me->btKillCause[0], 0);
    // A flash whites the screen out; without the blast row it ends there.
    StGrenadeData flash{};
    flash.m_byEffectKind = 1;
    other->pGrenadeData = &flash;
    auto* white = pf::ColorLayer::create(pf::Rgba8(255, 255, 255, 255));
    white->setName(GameScene::kWhiteOutName);
    white->setVisible(false);
    scene->addChild(white);
    scene->Damage(me, 10, 0, 6, &at, other, 0.0f, 0);
    EXPECT_TRUE(white->isVisible());
    EXPECT_EQ(white->getOpacity(), 0);
    EXPECT_GT(white->getRunningActionCount(), 0u);
    // A bot is blinded for 1.5 to 3 s instead.
    other->btUserType = 2;
    me->pGrenadeData = &flash;
    me->btThrow = 1;
    Cloud::GameData::SetGameTime(7.0f);
    scene->Damage(other, 100, 20, 6, &at, me, 0.0f, 0);
    EXPECT_FLOAT_EQ(other->fFlashStart, 7.0f);
    EXPECT_GE(other->fFlashLength, 1.5f);
    EXPECT_LT(other->fFlashLength, 3.0f);
}

TEST_F(GameSceneDamageTest, QuickNumbersStandFiftyApartAndAHiddenFrontLabelIsReused)
{
    Cloud::GameData::SetGameTime(1.0f);
    const float centre =
        pf::Stage::Get().getVisibleOrigin().x + pf::Stage::Get().getVisibleSize().width * 0.5f;
    const float times[] = {1.0f, 1.04f, 1.08f};
    const float offsets[] = {0.0f, 50.0f, 100.0f};
    for (int i = 0; i < 3; ++i)
    {
        Cloud::GameData::SetGameTime(times[i]);
        scene->FloatingDamageSprite(me, 3, 10, 0.0f, false);
        ASSERT_EQ(Labels().size(), static_cast<size_t>(i + 1));
        EXPECT_FLOAT_EQ(Labels().back()->getPosition().x, centre + offsets[i]);
    }
    pf::Label* front = Labels().front();
    front->stopAllActions();
    front->setVisible(false);
    Cloud::GameData::SetGameTime(5.0f); // late: back to offset 0
    scene->FloatingDamageSprite(me, 3, 77, 0.0f, false);
    ASSERT_EQ(Labels().size(), 3u);
    EXPECT_EQ(Labels().back(), front);
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(front->getString(), "77");
    EXPECT_FLOAT_EQ(front->getPosition().x, centre);
    EXPECT_FLOAT_EQ(front->getFontSize(), 32.0f);
}

TEST_F(GameSceneDamageTest, NumberColoursAndTypesWithoutANumber)
{
    struct Case
    {
        unsigned char type;
        short damage;
        bool notUser;
        pf::Rgba8 colour;
    } cases[] = {
        {3, 50, false, {255, 255, 0, 255}},
        {3, 51, false, {255, 0, 0, 255}},
        {15, 20, true, {139, 0, 255, 255}},
        {15, 20, false, {255, 255, 0, 255}},
    };
    for (const Case& c : cases)
    {
        scene->FloatingDamageSprite(me, c.type, c.damage, 0.0f, c.notUser);
        EXPECT_EQ(Labels().back()->getTextColor(), c.colour) << int(c.type) << " " << c.damage;
    }
    const size_t shown = Labels().size();
    for (unsigned char type : {7, 12, 14, 24})
        scene->FloatingDamageSprite(me, type, 30, 0.0f, false);
    scene->FloatingDamageSprite(me, 3, 0, 0.0f, false);
    scene->FloatingDamageSprite(nullptr, 3, 30, 0.0f, false);
    EXPECT_EQ(Labels().size(), shown);
}

TEST_F(GameSceneDamageTest, ANegativeHealthFromTheWireKillsAndRecordsTheKiller)
{
    me->btCurWeaponSlot = 1;
    me->btWeapon2 = 24;
    scene->Damage(other, -5, 0, 3, nullptr, me, 0.0f, 0);
    EXPECT_EQ(other->sHP, -5);
    EXPECT_NE(other->uState & kDead, 0u);
    EXPECT_EQ(other->uKiller, me->uUserSeq);
    EXPECT_EQ(other->btKillCause[1], 1);
    EXPECT_EQ(other->btKillCause[2], 24);
    EXPECT_TRUE(other->bLaunch);
    EXPECT_FLOAT_EQ(other->fAirTime, 0.1f);
    EXPECT_LT(other->vLaunchVelocity.y, 0.0f); // the negated direction to the attacker, lifted by 0.5
    EXPECT_GT(other->vLaunchVelocity.z, 0.0f);

    // A grenade kill records slot 2 and the grenade kind; a skill kill only the killer.
    StGrenadeData blast{};
    UserInfor& third = AddUser(11);
    GiveModel(third, {5.0f, 0.0f, 0.0f});
    third.sHP = 40;
    me->pGrenadeData = &blast;
    me->btThrow = 3;
    pf::Float3 at{5.0f, 0.0f, 3.0f};
    scene->Damage(&third, 0, 0, 6, &at, me, 0.0f, 0);
    EXPECT_EQ(third.btKillCause[1], 2);
    EXPECT_EQ(third.btKillCause[2], 3);
    EXPECT_FLOAT_EQ(third.fAirTime, 0.0f);
    UserInfor& fourth = AddUser(12);
    fourth.sHP = 40;
    scene->Damage(&fourth, 0, 0, 30, nullptr, me, 0.0f, 0);
    EXPECT_EQ(fourth.uKiller, me->uUserSeq);
    EXPECT_EQ(fourth.btKillCause[1], 0);
}

TEST_F(GameSceneDamageTest, ItemHealsSkipTheSameHealthAndTheDead)
{
    scene->CharHealByItem(me, 100);
    EXPECT_EQ(me->sHP, 100);
    scene->CharHealByItem(me, 130);
    EXPECT_EQ(me->sHP, 130);
    me->uState = kDead;
    scene->CharHealByItem(me, 150);
    EXPECT_EQ(me->sHP, 130);
    scene->CharHealByItem(nullptr, 10);
}

class EntityDamageMessageTest : public EntityFixture
{
};

TEST_F(EntityDamageMessageTest, AnObjectsNegativeHealthCountsAsZero)
{
    UserInfor& shooter = AddUser(4);
    CKarogTurret* turret = Place<CKarogTurret>(31, {0.0f, 0.0f, 0.0f}, 5);
    turret->ProcessGetHurt(50);
    scene->GameScene::Damage_Object(turret, -20, 3, {0.0f, 1.0f, 0.0f}, &shooter, 0.0f);
    EXPECT_EQ(turret->GetHP(), 0);
    scene->GameScene::Damage_Object(turret, 10, 3, {0.0f, 1.0f, 0.0f}, nullptr, 0.0f);
    EXPECT_EQ(turret->GetHP(), 0);
}

TEST_F(EntityDamageMessageTest, TheMessageIsReadToItsLastFieldByTypeAndCutsStopIt)
{
    Cloud::GameData::SetGameState(1);
    AddUser(4);
    CKarogTurret* turret = Place<CKarogTurret>(31, {0.0f, 0.0f, 0.0f}, 4);
    struct Case
    {
        unsigned char type;
        int length;
    } cases[] = {{1, 29}, {2, 29}, {22, 13}, {3, 25}};
    std::string last;
    for (const Case& c : cases)
    {
        std::string body;
        auto put = [&body](const void* p, size_t n) { body.append(static_cast<const char*>(p), n); };
        const std::uint32_t attacker = 4, id = 31;
        const std::int16_t damage = 30, hp = 70;
        const float offset[3] = {0.0f, 1.0f, 0.0f}, distance = 12.0f;
        put(&attacker, 4);
        put(&c.type, 1);
        put(&id, 4);
        put(&damage, 2);
        put(&hp, 2);
        if (c.type != 22)
            put(offset, 12);
        if (c.type == 1 || c.type == 2)
            put(&distance, 4);
        ASSERT_EQ(static_cast<int>(body.size()), c.length);
        // Cut before the last byte of each field: nothing is applied.
        for (int cut : {3, 4, 8, 10, 12, c.length - 1})
        {
            turret->ProcessGetHurt(100);
            scene->ProcessGetHurtEntityObject(242, body.data(), cut, 0, 0);
            EXPECT_EQ(turret->GetHP(), 100) << int(c.type) << " cut " << cut;
        }
        scene->ProcessGetHurtEntityObject(242, body.data(), c.length, 0, 0);
        EXPECT_EQ(turret->GetHP(), 70) << int(c.type);
        last = body;
    }
    // Outside game state 1 the message is not read.
    Cloud::GameData::SetGameState(0);
    turret->ProcessGetHurt(100);
    scene->ProcessGetHurtEntityObject(242, last.data(), static_cast<int>(last.size()), 0, 0);
    EXPECT_EQ(turret->GetHP(), 100);
}

} // namespace
} // namespace battletest
