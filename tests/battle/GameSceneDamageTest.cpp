/*
 * Checks what a GameScene does with damage, heal and hero-change calls: the health, barrier and
 * death state they leave, and the numbers, sounds, counters and effects that follow. The calls
 * carry the new health rather than the loss, and the tests then read back the user, the shared
 * label list, the audio log and the lists that the fixture's scene records. One group works on
 * users on a map layer, the other on placed entities, down to the raw bytes of a damage message.
 * Game time, mode, tutorial flag and reference tables are shared static state, so they must be set
 * before the call they steer.
 */
#include "EntityFixture.h"
#include "MapViewFixture.h"

#include "App/GameSoundMgr.h"
#include "Hero/CKarogTurret.h"
#include "Mode/ModeMgr.h"
#include "Mode/RangeTarget.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"
#include "System/CharStatusCalculator.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalUserCount.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <string>

namespace battletest
{
namespace
{

// A bit of uState, so it is tested with a mask; other state bits may be set beside it.
constexpr unsigned int kDead = 16;

// Gives each test two users: `me`, the local player and usual attacker, and `other`, the usual
// victim, with 100 health and a barrier of 20. Expected losses are worked out from these values.
class GameSceneDamageTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines below already use what it provides, such
        // as `me`.
        MapViewFixture::SetUp();
        // The address is kept while tests add further users, so AddUser has to hand out references
        // that stay valid as the user list grows.
        other = &AddUser(9);
        GiveModel(*other, {0.0f, 0.0f, 10.0f});
        other->sHP = 100;
        other->sBarrier = 20;
        me->sHP = 100;
    }

    std::list<pf::Label*>& Labels() { return *Cloud::GUIData::GetDamageLabels(); }

    // A box model on the map layer, standing on the point.
    pf::ModelNode* BoxModel(const pf::Float3& at)
    {
        Sprite3DMergeExtend* model = Sprite3DMergeExtend::create();
        std::vector<float> v;
        std::vector<std::uint16_t> i;
        Sprite3DMergeExtend::createBoxGeometry(v, i, 0.0f, 3.0f, 0.0f, 3.0f, 3.0f, 3.0f);
        model->addMesh(pf::MeshPart::createFromArrays(
            "box", v, i, {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
        model->setPosition3D(at);
        m_layer->addChild(model);
        return model;
    }

    // Looks only at log entries from `mark` on. Take the log size before the call under test, so
    // that a sound played earlier cannot satisfy the check.
    bool Played(const std::string& file, std::size_t mark)
    {
        const auto& log = m_rig.Audio().Log();
        for (std::size_t i = mark; i < log.size(); ++i)
            if (log[i].file == file)
                return true;
        return false;
    }

    // A kill of the other user, standing again with 50 health first.
    void KillOther(UserInfor* attacker, unsigned char type = 1)
    {
        // Clears the dead bit along with all other state. Without this a second call would hit a
        // corpse, which does not count as a new kill.
        other->uState = 0;
        other->sHP = 50;
        other->sBarrier = 0;
        scene->Damage(other, 0, 0, type, nullptr, attacker, 5.0f, 0);
    }

    UserInfor* other = nullptr;
};

// Hero h: health 100 + h, barrier 40 + h, skill damage 2h; the table goes with the scope.
struct HeroTable
{
    HeroTable()
    {
        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            StCharacterData& r = heroes[h - 1];
            // Fields not set below must read as zero. The cast to void* keeps compilers from
            // warning about clearing a class type byte by byte.
            std::memset(static_cast<void*>(&r), 0, sizeof r);
            r.m_nHeroNumber = h;
            r.m_nMaxHP = 100 + h;
            r.m_nMaxBarrier = 40 + h;
            r.m_nSkillDamage = 2 * h;
        }
        // The table takes raw bytes, the total size and the row count, here 28. Row h - 1 holds
        // hero h, so the numbers run from 1 without a gap.
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
    }
    // The table is static and would otherwise still hold these heroes when the next test runs.
    ~HeroTable() { ReferenceManager::Character.Release(); }
    // A copy would release the shared table a second time, and while the first object is still in
    // use.
    HeroTable(const HeroTable&) = delete;
    HeroTable& operator=(const HeroTable&) = delete;
};

// Limited minimum 10, full band 20-40, limited maximum 60, rates 0.5 and 0.6.
StWeaponData BandedGun()
{
    StWeaponData gun;
    // Starts from all zeros so that only the damage, the four range limits and the two rates
    // differ from an empty weapon.
    std::memset(static_cast<void*>(&gun), 0, sizeof gun);
    gun.m_nDamage = 20;
    gun.m_fLimitedRangeMin = 10.0f;
    gun.m_fAttackRangeMin = 20.0f;
    gun.m_fAttackRangeMax = 40.0f;
    gun.m_fLimitedRangeMax = 60.0f;
    gun.m_fOutRangeDamageRateMin = 0.5f;
    gun.m_fOutRangeDamageRateMax = 0.6f;
    return gun;
}

// The number shown is the loss of health and barrier together. Going from 100/20 to 90/0 loses 10
// + 20, hence the label "30"; passing the present 100/20 again loses 0, so no label appears and
// the damage time stays at 0, yet the cause is still recorded.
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

// Walks through the grenade kinds in turn. The thrower's btThrow and pGrenadeData decide the
// effect, so both are set on whichever user is the attacker in that step.
TEST_F(GameSceneDamageTest, GrenadeMessagesByKind)
{
    StGrenadeData smoke{};
    smoke.m_byEffectKind = 2;
    other->pGrenadeData = &smoke;
    // No grenade kind: the message is dropped.
    other->btThrow = 0;
    // Health 10 is offered in each call on the local player, so a message that went through as
    // plain damage would show up at once as a drop from 100.
    scene->Damage(me, 10, 0, 6, nullptr, other, 0.0f, 0);
    EXPECT_EQ(me->sHP, 100);
    // A smoke on the local player changes nothing, not even the health.
    other->btThrow = 2;
    pf::Float3 at{0.0f, 0.0f, 5.0f};
    scene->Damage(me, 10, 0, 6, &at, other, 0.0f, 0);
    EXPECT_EQ(me->sHP, 100);
    // The smoke case ends before the cause is recorded, unlike a hit without loss, which does
    // record it.
    EXPECT_EQ(me->btKillCause[0], 0);
    // A flash in sight whites the screen out; without the blast row it ends there.
    StGrenadeData four{};
    four.m_nGrenadeNumber = 4;
    // A full circle, so the direction in which the player looks cannot rule the flash out.
    four.m_fFlashAngle = 360.0f;
    ReferenceManager::Item.AllocItemGrenade(sizeof four, 1, sizeof four);
    ReferenceManager::Item.InsertItem(0, four);
    StGrenadeData flash{};
    flash.m_byEffectKind = 1;
    other->pGrenadeData = &flash;
    auto* white = pf::ColorLayer::create(pf::Rgba8(255, 255, 255, 255));
    white->setName(GameScene::kWhiteOutName);
    // Starts hidden, so that its being visible later can only come from the flash.
    white->setVisible(false);
    scene->addChild(white);
    scene->Damage(me, 10, 0, 6, &at, other, 0.0f, 0);
    EXPECT_TRUE(white->isVisible());
    // No frame has run since the call, so the layer is shown but still at opacity 0, and the
    // running action has yet to change it.
    EXPECT_EQ(white->getOpacity(), 0);
    EXPECT_GT(white->getRunningActionCount(), 0u);
    // A bot is blinded for 1.5 to 3 s instead.
    other->btUserType = 2;
    me->pGrenadeData = &flash;
    me->btThrow = 1;
    Cloud::GameData::SetGameTime(7.0f);
    // Passes the bot's present 100/20, so the call brings no loss and the blinding is the one
    // effect to check.
    scene->Damage(other, 100, 20, 6, &at, me, 0.0f, 0);
    EXPECT_FLOAT_EQ(other->fFlashStart, 7.0f);
    // The length varies within a half-open range: 1.5 can occur, 3 cannot.
    EXPECT_GE(other->fFlashLength, 1.5f);
    EXPECT_LT(other->fFlashLength, 3.0f);
    ReferenceManager::Item.Release();
}

// Labels form a pool in which the newest is at the back. A hidden label at the front is moved to
// the back and given the new text, so the count stays at 3 instead of growing to 4.
TEST_F(GameSceneDamageTest, QuickNumbersStandFiftyApartAndAHiddenFrontLabelIsReused)
{
    Cloud::GameData::SetGameTime(1.0f);
    const float centre =
        pf::Stage::Get().getVisibleOrigin().x + pf::Stage::Get().getVisibleSize().width * 0.5f;
    // The calls follow each other by 0.04 s, close enough for each to shift 50 further right: 0,
    // 50, 100. The later call at 5.0 comes 3.92 s after the last one and starts again at the
    // centre.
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
    // Puts the label into the state of one whose animation is over: no action left that could
    // still change it, and hidden, which marks it as free.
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

// Checks both sides of the colour limit: 50 is still yellow and 51 is red. For type 15 the notUser
// flag decides instead, as the same 20 points give purple with it and yellow without.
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
    // Four types that show no number, followed by zero damage and a missing user. The label count
    // must not move for any of them.
    for (unsigned char type : {7, 12, 14, 24})
        scene->FloatingDamageSprite(me, type, 30, 0.0f, false);
    scene->FloatingDamageSprite(me, 3, 0, 0.0f, false);
    scene->FloatingDamageSprite(nullptr, 3, 30, 0.0f, false);
    EXPECT_EQ(Labels().size(), shown);
}

// For types 1 and 2 the colour depends on where the distance falls among the gun's limits of 10,
// 20, 40 and 60: 5 lies below them all, 15 in the lower limited band, 30 in the full band and 70
// beyond the last. Type 3 ignores the gun, so 80 points at distance 30 are red by amount.
TEST_F(GameSceneDamageTest, GunHitNumbersTakeTheDistanceBandColour)
{
    StWeaponData gun = BandedGun();
    me->pWeaponData[0] = &gun;
    // The bands are those of the weapon in the current slot, so the slot has to point at the gun
    // placed in it.
    me->btCurWeaponSlot = 0;
    const pf::Rgba8 yellow(255, 255, 0, 255), red(251, 5, 5, 255), orange(255, 192, 0, 255),
        lightBlue(129, 218, 245, 255), grey(pf::Rgb8::GRAY);
    scene->FloatingDamageSprite(me, 3, 10, 0.0f, false); // the first label of the pool
    struct Case
    {
        unsigned char type;
        float distance;
        short damage;
        pf::Rgba8 colour;
    } cases[] = {
        {1, 5.0f, 80, yellow}, // the band, not the amount, picks the colour
        {1, 30.0f, 10, orange},
        {1, 70.0f, 10, grey},
        {2, 15.0f, 10, red},
        {2, 30.0f, 80, lightBlue},
        {3, 30.0f, 80, {255, 0, 0, 255}},
    };
    for (const Case& c : cases)
    {
        scene->FloatingDamageSprite(me, c.type, c.damage, c.distance, false);
        EXPECT_EQ(Labels().back()->getTextColor(), c.colour) << int(c.type) << " at " << c.distance;
        EXPECT_FLOAT_EQ(Labels().back()->getFontSize(), 32.0f);
    }
    // A damage message hands its shot distance on to the number.
    scene->Damage(other, 60, 0, 2, nullptr, me, 30.0f, 0);
    // From 100/20 to 60/0 is a loss of 40 + 20 = 60. By amount that would be red; distance 30 in
    // the full band makes it light blue.
    EXPECT_EQ(Labels().back()->getString(), "60");
    EXPECT_EQ(Labels().back()->getTextColor(), lightBlue);
}

// Kills the same user once per mode and checks which follow-up ran: the pumping flag, the recount
// of who holds the bottle, or the bottle reset.
TEST_F(GameSceneDamageTest, DeathsReachTheHooksOfTheirMode)
{
    UserInfor& pumper = AddUser(20);
    pumper.btTeam = 1;
    pumper.bPumping = true;
    other->btTeam = 0;
    struct Case
    {
        unsigned char mode;
        bool pumpingCleared;
        bool bottleRecounted;
        bool bottleReset;
    } cases[] = {
        {0, true, true, false},
        {8, true, true, false},
        {3, true, false, true}, // the carrier drops its can
        {1, false, false, false},
    };
    for (const Case& c : cases)
    {
        Cloud::MapData::SetMode(c.mode);
        // Both flags start as the opposite of what a recount gives. The victim is on team 0 and
        // the one user still pumping is on team 1, so a recount turns Sarn off and Tormo on, while
        // a skipped one leaves true and false.
        Mode::_bSarnInBottle = true;
        Mode::_bTormoInBottle = false;
        other->bPumping = true;
        // The list grows with each reset, so it is emptied to let each case see only its own.
        scene->bottleResets.clear();
        KillOther(me);
        EXPECT_NE(other->uState & kDead, 0u) << int(c.mode);
        EXPECT_EQ(!other->bPumping, c.pumpingCleared) << int(c.mode);
        // Only the users still pumping hold the bottle: the victim's team no longer does.
        EXPECT_EQ(Mode::_bSarnInBottle, !c.bottleRecounted) << int(c.mode);
        EXPECT_EQ(Mode::_bTormoInBottle, c.bottleRecounted) << int(c.mode);
        EXPECT_EQ(scene->bottleResets, c.bottleReset ? std::vector<bool>{true} : std::vector<bool>{})
            << int(c.mode);
    }
}

// The count rises only if the tutorial is on, the local player is the killer, the victim was alive
// and the goal is not yet reached. Each step breaks one of these conditions and expects the number
// to stay.
TEST_F(GameSceneDamageTest, TutorialKillsOfTheLocalPlayerCountUpToTheGoal)
{
    Cloud::GameData::SetIsTutorial(true);
    // The goal a tutorial starts with.
    g_TutorialMgr.m_nKillTarget = 6;
    pf::Label* counter = pf::Label::createWithTTF("", "fonts/ArchivoBlack-Regular.ttf", 40.0f);
    scene->addChild(counter);
    // The label is registered under the name by which the kill count finds it; its text then reads
    // as count / goal.
    g_TutorialMgr.AddToNodeMap("killpoint_label", counter);
    UserInfor& bot = AddUser(21);
    KillOther(&bot);
    EXPECT_EQ(g_TutorialMgr.m_nKillPoint, 0);
    KillOther(me);
    EXPECT_EQ(g_TutorialMgr.m_nKillPoint, 1);
    EXPECT_EQ(counter->getString(), "1 / 6");
    // A hit on the corpse is no second kill.
    scene->Damage(other, 0, 0, 1, nullptr, me, 5.0f, 0);
    EXPECT_EQ(g_TutorialMgr.m_nKillPoint, 1);
    g_TutorialMgr.m_nKillPoint = 6;
    KillOther(me);
    EXPECT_EQ(g_TutorialMgr.m_nKillPoint, 6);
    EXPECT_EQ(counter->getString(), "6 / 6");
    // With the flag off, the same kill that counted before must leave the reset count at 0.
    Cloud::GameData::SetIsTutorial(false);
    g_TutorialMgr.m_nKillPoint = 0;
    KillOther(me);
    EXPECT_EQ(g_TutorialMgr.m_nKillPoint, 0);
}

// The counter recounts from the user list at each death instead of subtracting one, so its number
// follows from the state, health and last damage of the users at that moment.
TEST_F(GameSceneDamageTest, BattleRoyalDeathsRecountTheAliveUsers)
{
    UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud);
    // A death reaches the counter through this pointer; putting the HUD into the scene tree alone
    // does not set it.
    scene->m_pUIBRHUD = hud;
    UIBattleRoyalUserCount* counter = hud->GetUserCount();
    pf::Label* label = counter->GetCountLabel();
    AddUser(22);
    // Outside battle royale, or before the scene is given, the counter stays as it was.
    KillOther(me);
    Cloud::MapData::SetMode(6);
    KillOther(me);
    EXPECT_EQ(label->getString(), "");
    // From here on the counter has a scene whose users it can count. The next kill leaves `me` and
    // user 22 standing, hence "2".
    counter->SetGameScene(scene);
    scene->Damage(other, 20, 0, 1, nullptr, me, 5.0f, 0); // hurt, not dead
    EXPECT_EQ(label->getString(), "");
    KillOther(me);
    EXPECT_EQ(label->getString(), "2");
    EXPECT_TRUE(label->isVisible());

    // In the duo mode a downed user counts until it is out (health -1) or fell or burnt.
    Cloud::MapData::SetMode(10);
    // Each row varies what the duo rule looks at. The first counts as downed with health 0 and the
    // last as standing; -1 health, or a last damage of 7 or 101, takes the other three out.
    struct Case
    {
        unsigned int state;
        short hp;
        unsigned char lastDamage;
    } users[] = {{kDead, 0, 1}, {kDead, -1, 1}, {0, 40, 7}, {0, 40, 101}, {0, 40, 1}};
    unsigned int seq = 30;
    for (const Case& c : users)
    {
        UserInfor& u = AddUser(seq++);
        u.uState = c.state;
        u.sHP = c.hp;
        u.btKillCause[0] = c.lastDamage;
    }
    counter->resetBattleRoyalAliveUserCount();
    // me, 22, the downed `other` (health 0) and two of the five.
    EXPECT_EQ(label->getString(), "5");
    Cloud::MapData::SetMode(6);
    counter->resetBattleRoyalAliveUserCount();
    EXPECT_EQ(label->getString(), "5"); // me, 22 and the three standing ones
    scene->m_pUIBRHUD = nullptr;
}

// The user is already dead but still shown upright, so the hit has no kill to make. It must swap
// the character model for the body model, stop the pull and hide the corpse mark.
TEST_F(GameSceneDamageTest, AHitOnAStandingCorpseLaysItDownAndBreaksThePull)
{
    pf::SceneNode* body = pf::SceneNode::create();
    // The body and the pull effect both start hidden, so that the visibility checks show a real
    // change.
    body->setVisible(false);
    m_layer->addChild(body);
    other->pBodyModel[1] = body;
    pf::SceneNode* pull = pf::SceneNode::create();
    pull->setVisible(false);
    m_layer->addChild(pull);
    other->pSkillEffectNode[UserInfor::kPullEffectNode] = pull;
    scene->SetUpHookPull(*other, other->vPosition + pf::Float3{10.0f, 0.0f, 0.0f}); // hooked
    ASSERT_TRUE(pull->isVisible());
    UtilCharSprite::ApplyRotation(other, pf::Float3{1.0f, 0.0f, 0.0f});
    other->uState = kDead;
    other->sHP = 0;
    other->sBarrier = 0;
    // In battle royale the corpse's mark goes, and a mate's fall is heard.
    Cloud::MapData::SetMode(6);
    scene->ShowUserCorpseMark(other);
    pf::SceneNode* mark = other->pCharModel->getChildByTag(GameScene::kTagModelCorpseMark);
    ASSERT_NE(mark, nullptr);
    me->cCustomTeam = other->cCustomTeam = 1;
    // Taken right before the hit, so that only the sound of this fall counts.
    const std::size_t sounds = m_rig.Audio().Log().size();
    scene->Damage(other, -10, 0, 1, nullptr, me, 5.0f, 0);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(Played("die.ogg", sounds));
    EXPECT_FALSE(other->pCharModel->isVisible());
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(other->bDeadBodyShown);
    EXPECT_EQ(body->getPosition3D(), other->pCharModel->getPosition3D());
    // Flat on the ground, lengthwise along the model's front.
    const pf::Matrix4 flat = body->getNodeToWorldTransform();
    const pf::Float3 front = other->pCharModel->getNodeToWorldTransform().forward();
    // The body's back axis points straight up and its up axis runs along the model's front, which
    // is how a lying figure is told from a standing one. The tolerance allows for rounding in the
    // rotations.
    EXPECT_NEAR(flat.back().y, 1.0f, 1e-5f);
    EXPECT_NEAR(flat.up().dot(front), 1.0f, 1e-5f);
    EXPECT_TRUE(other->vPushVelocity.isZero()) << "the body does not slide on";
    EXPECT_FALSE(pull->isVisible());
}

// Each snail hit is a new health value, and the score is the drop from the old one. The calls are
// repeated with changes of mode, team, attacker and type to separate health, score, sound and
// billboard.
TEST_F(GameSceneDamageTest, SnailHitsOnlyInTheEscortModes)
{
    // The hurt billboard depends on the snail being in sight, so the camera has to look at the
    // models.
    camera->setPosition3D({0.0f, 10.0f, 60.0f});
    camera->lookAt({0.0f, 0.0f, 0.0f});
    Mode::Escort* escort = Mode::Mgr::GetEscort();
    pf::ModelNode* snail = BoxModel({0.0f, 0.0f, 0.0f});
    escort->SetSnailModel(1, snail);
    escort->SetSnailModel(0, BoxModel({20.0f, 0.0f, 0.0f}));
    // Same call as in the escort mode below, but here the mode is not one of those, so the health
    // stays at 2500.
    scene->Damage_Snail(1, 2400, 3, false, {0.0f, 2.0f, 0.0f}, me, 0.0f);
    EXPECT_EQ(+escort->GetSnailHp(1), 2500);

    Cloud::MapData::SetMode(11);
    std::size_t mark = m_rig.Audio().Log().size();
    scene->Damage_Snail(1, 2400, 3, false, {0.0f, 2.0f, 0.0f}, me, 0.0f);
    EXPECT_EQ(+escort->GetSnailHp(1), 2400);
    EXPECT_TRUE(Played("snall.ogg", mark));
    // A hit on the second team's snail scores for the first team, and the reverse.
    EXPECT_EQ(Cloud::GameData::GetSnailSarnPoint(), 100);
    // From 2500 to 2450 gives 50 points to the other team. With no attacker the hit still scores
    // and shows its billboard, but no number.
    scene->Damage_Snail(0, 2450, 3, false, {}, nullptr, 0.0f);
    EXPECT_EQ(Cloud::GameData::GetSnailTormoPoint(), 50);
    EXPECT_EQ(scene->scoreRedraws, 2);
    ASSERT_EQ(scene->hurts.size(), 2u);
    EXPECT_EQ(scene->hurts[0].position, (pf::Float3{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(scene->hurts[0].team, 1);
    EXPECT_EQ(scene->hurts[1].team, 0);
    ASSERT_EQ(Labels().size(), 1u); // only the local player's hit
    EXPECT_EQ(Labels().back()->getString(), "100");

    // A heal scores and sounds nothing.
    mark = m_rig.Audio().Log().size();
    scene->Damage_Snail(1, 2500, 12, false, {}, me, 0.0f);
    EXPECT_EQ(+escort->GetSnailHp(1), 2500);
    EXPECT_FALSE(Played("snall.ogg", mark));
    EXPECT_EQ(Cloud::GameData::GetSnailSarnPoint(), 100);

    // The killing hit: the snail goes, with the explosion; no billboard on a snail out of sight.
    scene->hurts.clear();
    Cloud::MapData::SetMode(2);
    // The snail is hidden as part of this hit, which is why the billboard list stays empty. The
    // score also stays at 100 although 2500 health were lost.
    scene->Damage_Snail(1, 0, 3, false, {}, me, 0.0f);
    EXPECT_FALSE(snail->isVisible());
    EXPECT_TRUE(Played("char_explosion.ogg", mark));
    EXPECT_TRUE(scene->hurts.empty());
    EXPECT_EQ(Cloud::GameData::GetSnailSarnPoint(), 100); // mode 2 keeps no snail points
}

// The new maximums come from the hero table: hero 6 gives 100 + 6 health and 40 + 6 barrier. The
// present health and barrier are those passed in the call, 90 and 30.
TEST_F(GameSceneDamageTest, AnItemChangesTheHeroOfAStandingUserOnly)
{
    HeroTable heroes;
    me->btChar = 1;
    me->uState = 1;
    scene->ChangeCharByItem(me, 6, 90, 30);
    EXPECT_EQ(me->btChar, 6);
    EXPECT_EQ(me->sHP, 90);
    EXPECT_EQ(me->sBarrier, 30);
    EXPECT_EQ(me->iMaxHP, 106);
    EXPECT_EQ(me->iMaxBarrier, 46);
    EXPECT_EQ(me->uState & 1u, 0u); // the user was reset: no longer running
    EXPECT_EQ(scene->skillCountBuilds, 1);
    EXPECT_EQ(scene->coolTimeResets, std::vector<bool>{true});

    // The same hero again, a dead or a frozen user: nothing changes.
    struct Case
    {
        unsigned int state;
        unsigned char hero;
    } refused[] = {{0, 6}, {kDead, 8}, {8192, 8}};
    // The first row is refused for its hero alone and the other two for their state alone, since
    // hero 8 would be a real change.
    for (const Case& c : refused)
    {
        me->uState = c.state;
        scene->ChangeCharByItem(me, c.hero, 10, 10);
        EXPECT_EQ(me->btChar, 6) << c.state;
        EXPECT_EQ(me->sHP, 90) << c.state;
    }
    // A user on a jump stand keeps its flight; another user's change rebuilds no skill display.
    other->btChar = 1;
    // This state bit must outlive the reset that the change brings, unlike the running bit of `me`
    // above, which is cleared.
    other->uState = 4096;
    scene->ChangeCharByItem(other, 8, 70, 10);
    EXPECT_EQ(other->btChar, 8);
    EXPECT_NE(other->uState & 4096u, 0u);
    EXPECT_EQ(other->iMaxHP, 108);
    EXPECT_EQ(scene->skillCountBuilds, 1);
}

// Two effects of a loss: it ends a cloak early, and it locks the local player's skill once the
// remaining health no longer exceeds the skill's cost.
TEST_F(GameSceneDamageTest, ALossEndsTheCloakAndAStimmedPlayersSkillWhenItWouldCostTooMuch)
{
    HeroTable heroes; // hero 22's skill costs 44
    // Hero 8 cloaks with its skill for 3 s; enemy bots cannot target it meanwhile, until a hit ends it.
    ReferenceManager::Character.Characters().GetData(8)->m_fArg2 = 3.0f;
    Cloud::GameData::SetGameTime(50.0f);
    other->btChar = 8;
    UserInfor& bot = AddUser(30);
    bot.btUserType = 2;
    bot.btTeam = 1;
    scene->OnMotionSkill(other);
    // One second into the three, so the cloak would still hold if the hit did not end it.
    Cloud::GameData::SetGameTime(51.0f);
    EXPECT_FALSE(scene->CanAtk(&bot, other, 1)) << "cloaked";
    scene->Damage(other, 90, 20, 1, nullptr, me, 5.0f, 0);
    EXPECT_TRUE(scene->CanAtk(&bot, other, 1)) << "the hit ended the cloak";
    Cloud::GameData::SetGameTime(0.0f);
    // Hero 22's skill costs 2 * 22 = 44. With 45 health left it can be paid and 1 remains, so
    // there is no lock; with 44 it would take all of it and is locked. Another user never causes a
    // lock, even at 10.
    struct Case
    {
        bool local;
        short hp;
        int locks;
    } cases[] = {{true, 45, 0}, {true, 44, 1}, {false, 10, 0}};
    for (const Case& c : cases)
    {
        UserInfor* user = c.local ? me : other;
        user->btChar = 22;
        user->sHP = 100;
        user->sBarrier = 0;
        scene->skillLocks = 0;
        scene->Damage(user, c.hp, 0, 1, nullptr, nullptr, 5.0f, 0);
        EXPECT_EQ(scene->skillLocks, c.locks) << c.local << " " << c.hp;
    }
}

// A user keeps the negative health as sent, whereas an object's is raised to zero. btKillCause
// holds the damage type first, then the weapon slot, then the weapon or grenade kind.
TEST_F(GameSceneDamageTest, ANegativeHealthFromTheWireKillsAndRecordsTheKiller)
{
    me->btCurWeaponSlot = 1;
    // Slot 1 goes with btWeapon2, so the kill must record 1 and 24.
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
    // No air time is set here, unlike for the type 3 kill above, which sets 0.1.
    EXPECT_FLOAT_EQ(third.fAirTime, 0.0f);
    UserInfor& fourth = AddUser(12);
    fourth.sHP = 40;
    // Type 30 stands for the skill kill: the killer is stored, but the slot entry stays 0 because
    // no weapon was used.
    scene->Damage(&fourth, 0, 0, 30, nullptr, me, 0.0f, 0);
    EXPECT_EQ(fourth.uKiller, me->uUserSeq);
    EXPECT_EQ(fourth.btKillCause[1], 0);
}

// The heal passes the new health, not the amount gained. Asking for the present 100 therefore does
// nothing at all, while 130 raises the health, shows a billboard and plays the sound.
TEST_F(GameSceneDamageTest, ItemHealsSkipTheSameHealthAndTheDead)
{
    // The model at the origin has to be in view for the billboard that the test expects.
    camera->setPosition3D({0.0f, 10.0f, -60.0f});
    camera->lookAt({0.0f, 0.0f, 0.0f});
    GameSoundMgr::s_inst.PreloadSkillSounds();
    me->pCharModel = BoxModel({0.0f, 0.0f, 0.0f});
    me->btStartTeam = 1;
    scene->CharHealByItem(me, 100);
    EXPECT_EQ(me->sHP, 100);
    EXPECT_TRUE(scene->hurts.empty()); // not even the billboard
    const std::size_t mark = m_rig.Audio().Log().size();
    scene->CharHealByItem(me, 130);
    EXPECT_EQ(me->sHP, 130);
    ASSERT_EQ(scene->hurts.size(), 1u);
    EXPECT_EQ(scene->hurts[0].kind, 104);
    EXPECT_EQ(scene->hurts[0].team, 1); // the colour team
    EXPECT_TRUE(Played("skill_effect2_s.ogg", mark));
    me->uState = kDead;
    // 150 would be a real gain, so only the dead state can be what holds it back.
    scene->CharHealByItem(me, 150);
    EXPECT_EQ(me->sHP, 130);
    // There is nothing to check afterwards: the call must simply return when no user is given.
    scene->CharHealByItem(nullptr, 10);
}

// Adds nothing of its own; the separate name gives these tests their own suite, built on the
// fixture that can place entities.
class EntityDamageMessageTest : public EntityFixture
{
};

// The same kind of message is tried with the health on either side of one, and in and out of the
// training range: 0 outside it does nothing, 1 inside it leaves the target up, -3 takes it down.
TEST_F(EntityDamageMessageTest, ARangeTargetShotBelowOneHealthGoesDownInTheRangeOnly)
{
    UserInfor& shooter = AddUser(4);
    RangeTarget* target = Place<RangeTarget>(41, {0.0f, 0.0f, 0.0f});
    // The qualified name calls GameScene's own Damage_Object, even if the fixture's scene class
    // overrides it.
    scene->GameScene::Damage_Object(target, 0, 1, {}, &shooter, 5.0f);
    EXPECT_NE(target->GetState(), RangeTarget::STATE_DESTROYED);
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    target->ProcessGetHurt(5);
    scene->GameScene::Damage_Object(target, 1, 1, {}, &shooter, 5.0f);
    EXPECT_NE(target->GetState(), RangeTarget::STATE_DESTROYED);
    scene->GameScene::Damage_Object(target, -3, 1, {}, &shooter, 5.0f);
    EXPECT_EQ(target->GetState(), RangeTarget::STATE_DESTROYED);
}

// Starting at 50, a message of -20 must leave 0 and not -20. The message of 10 without an attacker
// that follows must not bring the health back up.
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

// The length depends on the type: 4 + 1 + 4 + 2 + 2 = 13 bytes are common to all, an offset of 12
// makes 25, and a distance of 4 makes 29. Type 22 stops after the first part and type 3 after the
// offset.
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
        // Appends the fields one by one. A struct would put padding after the one-byte type and
        // shift everything behind it.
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
            // Back to 100 before each cut, so that a message wrongly applied at one length cannot
            // hide or cause a failure at the next.
            turret->ProcessGetHurt(100);
            scene->ProcessGetHurtEntityObject(242, body.data(), cut, 0, 0);
            EXPECT_EQ(turret->GetHP(), 100) << int(c.type) << " cut " << cut;
        }
        // The very bytes that failed when cut are now given in full, which shows that the length
        // alone held them back.
        scene->ProcessGetHurtEntityObject(242, body.data(), c.length, 0, 0);
        EXPECT_EQ(turret->GetHP(), 70) << int(c.type);
        last = body;
    }
    // Outside game state 1 the message is not read.
    Cloud::GameData::SetGameState(0);
    turret->ProcessGetHurt(100);
    // `last` is the whole type 3 message, which was applied a moment ago, so only the game state
    // can be what stops it now.
    scene->ProcessGetHurtEntityObject(242, last.data(), static_cast<int>(last.size()), 0, 0);
    EXPECT_EQ(turret->GetHP(), 100);
}

} // namespace
} // namespace battletest
