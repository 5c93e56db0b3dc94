// Weapon switch refusals, the reload's bullets, the reload request of remote users and bots, the
// reload clip resumed from its played time, and the end of firing.
#include "MotionFixture.h"

#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Guide/TutorialMgr.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace
{

using battletest::MotionFixture;

// Adds a pistol for the second slot, a weapon UI and a pair of cameras to the motion fixture,
// which supplies the rifle and the users. A test sets the state word, counts and weapon records
// directly, calls the scene as a button or a motion would, and reads the record, the carried items
// or the UI back.
class GameSceneWeaponTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        // Everything not named below is zero. Type 1 is also the item type that the inventory test
        // lists under the second slot.
        std::memset(&pistol, 0, sizeof pistol);
        pistol.m_byAnimationType = 2;
        pistol.m_byItemType = 1;
        pistol.m_nMagazine = 12;
    }
    void TearDown() override
    {
        // These globals hold plain pointers to the fixture's UI and cameras. They are cleared
        // before the base class tears down, and also when a failed ASSERT has left a test early.
        Cloud::GUIData::SetWeaponUI(nullptr);
        Cloud::CameraData::SetCamera(nullptr);
        Cloud::CameraData::SetNormalCamera(nullptr);
        Cloud::CameraData::SetZoomCamera(nullptr);
        MotionFixture::TearDown();
    }

    // The normal and the zoom camera on the map layer, the normal one in use.
    void Cameras()
    {
        normal = pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 100);
        zoomed = pf::ViewCamera::createPerspective(30, 1.5f, 0.1f, 100);
        m_layer->addChild(normal);
        m_layer->addChild(zoomed);
        // Hidden from the start, so a camera swap can be read from both visibility flags as well
        // as from the current camera.
        zoomed->setVisible(false);
        Cloud::CameraData::SetNormalCamera(normal);
        Cloud::CameraData::SetZoomCamera(zoomed);
        Cloud::CameraData::SetCamera(normal);
    }

    // A carried item as a pick-up leaves it: under the key of its item row.
    static ITEM::ItemInfo* Carry(UserInfor& user, unsigned short seq, unsigned char type, int key,
                                 unsigned char loaded = 0, unsigned char reserve = 0)
    {
        ITEM::ItemInfo item;
        item.usSeq = seq;
        item.btType = type;
        item.iIndex = key;
        item.btCount1 = loaded;
        item.btCount2 = reserve;
        // The returned pointer is the entry in the user's own list. Tests keep it to see the
        // counts that are written back later.
        return ItemUtil::NewUserItem(user, item);
    }

    StWeaponData pistol{};
    // Built without any parent. It serves the test that just asks which slot is marked; the
    // inventory test builds its own on the scene.
    UIWeapon weapons{nullptr, nullptr};
    pf::ViewCamera* normal = nullptr;
    pf::ViewCamera* zoomed = nullptr;
};

// Each value is a single bit of uState, so states combine: kMove | kReload is 65, a user reloading
// on the run.
constexpr unsigned int kMove = 1, kShot = 8, kDead = 16, kReload = 64, kFrozen = 8192;

TEST_F(GameSceneWeaponTest, ASwitchIsRefusedInBusyStates)
{
    const struct
    {
        const char* label;
        unsigned int state;
    } busy[] = {{"shooting", 8},   {"jump ready", 32}, {"reloading", 64}, {"throwing", 128},  {"skill", 256},
                {"swapping", 512}, {"casting", 1024},  {"frozen", 8192},  {"charging", 16384}};
    UserInfor& me = Me(1);
    me.btWeapon2 = 3;
    // Slot 1 holds a usable weapon, so each refusal below comes from the state or mode under test
    // and not from an empty slot.
    me.pWeaponData[1] = &pistol;
    for (const auto& c : busy)
    {
        SCOPED_TRACE(c.label);
        me.uState = c.state;
        scene->CallChangeGun(1);
        EXPECT_EQ(me.btCurWeaponSlot, 0);
    }
    me.uState = kDead;
    scene->CallChangeGun(1);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "dead: only the scoreboard closes";

    // With the state cleared, nothing but the tutorial can still refuse the switch.
    me.uState = 0;
    Cloud::GameData::SetIsTutorial(true);
    // The weapon switch only shows the slot; the reload switch admits the change.
    g_TutorialMgr.m_bEnableChangeWeapon = true;
    g_TutorialMgr.m_bEnableReload = false;
    scene->CallChangeGun(1);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "the tutorial has not allowed it yet";
    // The tutorial manager and the tutorial flag are global, so they are put back before the next
    // refusal is tried.
    g_TutorialMgr.m_bEnableChangeWeapon = false;
    Cloud::GameData::SetIsTutorial(false);

    Cloud::MapData::SetMode(12);
    // Mode 12 alone does not refuse the switch; the flag for a playing round has to be set as
    // well.
    Mode::Mgr::GetSingleTraining()->SetPlayingGame(true);
    scene->CallChangeGun(1);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "a range round is playing";
    Mode::Mgr::GetSingleTraining()->SetPlayingGame(false);
    Cloud::MapData::SetMode(0);

    // The slot still has its weapon number, so this shows that the switch also needs the weapon's
    // data record.
    me.pWeaponData[1] = nullptr;
    scene->CallChangeGun(1);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "no weapon record for the slot";
    scene->CallChangeGun(0);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "the slot in use: nothing outside battle royale";
}

// Between its rounds the range is a place to try weapons: the switch goes through, and only a
// round ended by the range itself takes the refusal away again.
TEST_F(GameSceneWeaponTest, TheRangeRefusesASwitchOnlyWhileARoundPlays)
{
    UserInfor& me = Me(1);
    me.btWeapon2 = 3;
    me.pWeaponData[1] = &pistol;
    Cloud::MapData::SetMode(12);
    Mode::SingleTraining& range = *Mode::Mgr::GetSingleTraining();
    range.SetPlayingGame(true);
    scene->CallChangeGun(1);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "a round is playing";

    // Ends the round through the range's own exit instead of clearing the flag by hand, so the
    // test covers that path too.
    range.BackToLobby(*scene);
    // The leave respawns him with his own guns; the fixture's are not in the item table.
    me.btWeapon1 = 1;
    me.pWeaponData[0] = &rifle;
    me.btWeapon2 = 3;
    me.pWeaponData[1] = &pistol;
    scene->CallChangeGun(1);
    EXPECT_EQ(me.btCurWeaponSlot, 1) << "the round is over";
    // Switching back is checked as well, so the range is seen to admit both directions between
    // rounds.
    scene->CallChangeGun(0);
    EXPECT_EQ(me.btCurWeaponSlot, 0);
    Cloud::MapData::SetMode(0);
}

TEST_F(GameSceneWeaponTest, ReloadMovesReserveIntoTheMagazine)
{
    // With 12 fired, 40 in reserve and a count of 30, just the 12 missing bullets move: 0 fired,
    // 28 left. A count of 5 moves 5: 7 fired, 35 left. A count of 50 exceeds the reserve, so
    // nothing moves at all. A reserve of 255 means unlimited and is not reduced.
    const struct
    {
        const char* label;
        unsigned char fired, reserve, count;
        unsigned char firedAfter, reserveAfter;
    } cases[] = {
        {"unlimited fills", 20, 255, 255, 0, 255},     {"30 into 12 missing", 12, 40, 30, 0, 28},
        {"more than the reserve", 12, 40, 50, 12, 40}, {"a full magazine", 0, 40, 30, 0, 40},
        {"less than missing", 12, 40, 5, 7, 35},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        UserInfor& user = Armed(5);
        user.btShotCount[0] = c.fired;
        user.btSpareAmmo[0] = c.reserve;
        // A number that no case passes as its count. Reload has to follow its argument: with 9 the
        // second case would end at 3 fired and 31 in reserve, not 0 and 28.
        user.btReloadAmount = 9;
        scene->Reload(&user, 0, c.count);
        EXPECT_EQ(user.btShotCount[0], c.firedAfter);
        EXPECT_EQ(user.btSpareAmmo[0], c.reserveAfter);
        // The next pass arms a new user under the same sequence number, so this one has to go
        // first.
        Manager::User()->RemoveUserByUserSeq(5, [](UserInfor&) {});
    }
    UserInfor& empty = Armed(6);
    // A weapon number of 0 marks the slot as empty, even though the user was armed and has counts
    // that would allow a reload.
    empty.btWeapon1 = 0;
    empty.btShotCount[0] = 5;
    empty.btSpareAmmo[0] = 10;
    scene->Reload(&empty, 0, 5);
    EXPECT_EQ(empty.btShotCount[0], 5) << "an empty slot";
    // Slot 2 holds no gun and the last call has no user. Nothing is checked afterwards; both calls
    // just have to return.
    scene->Reload(&empty, 2, 5);
    scene->Reload(nullptr, 0, 5);
}

TEST_F(GameSceneWeaponTest, OnlyTheLocalPlayerAndItsOwnBotsFinishAReloadHere)
{
    UserInfor& me = Me(1);
    UserInfor& remote = Armed(2);
    UserInfor& bot = Armed(3);
    // Names the local player, sequence 1, as the one who controls this bot. The remote user gets
    // no such link.
    bot.uControlUserSeq = 1;
    for (UserInfor* user : {&me, &remote, &bot})
    {
        user->uState = kReload;
        user->btShotCount[0] = 10;
        user->btSpareAmmo[0] = 40;
        // The bot starts with an amount of 0, so it can reload just because its count is taken
        // from the reserve. For both it and the local player, 10 fired and 40 in reserve become 0
        // and 30.
        user->btReloadAmount = user == &me ? 40 : 0;
        scene->ReqReload(user);
    }
    EXPECT_EQ(me.btShotCount[0], 0);
    EXPECT_EQ(me.btSpareAmmo[0], 30);
    EXPECT_EQ(remote.btShotCount[0], 10) << "another client's user";
    EXPECT_EQ(bot.btShotCount[0], 0) << "the bot's count comes from its reserve";
    EXPECT_EQ(bot.btSpareAmmo[0], 30);

    // Count and amount are made valid again, with 30 still in reserve, so the two refusals that
    // follow depend on the state word alone.
    me.btShotCount[0] = 10;
    me.btReloadAmount = 30;
    me.uState = kReload | kFrozen;
    scene->ReqReload(&me);
    EXPECT_EQ(me.btShotCount[0], 10) << "frozen";
    me.uState = 0;
    scene->ReqReload(&me);
    EXPECT_EQ(me.btShotCount[0], 10) << "not reloading";
}

TEST_F(GameSceneWeaponTest, AResumedReloadGoesOnFromItsPlayedTime)
{
    UserInfor& me = Me(1);
    me.btShotCount[0] = 10;
    me.btSpareAmmo[0] = 40;
    // Must be set before the motion starts, because the clip's duration is worked out from it.
    rifle.m_fReloadSpeedRate = 2.0f;
    scene->OnMotion(&me, kReload);
    Animate3DExtends* whole = ClipAction(me.pCharModel);
    ASSERT_NE(whole, nullptr);
    EXPECT_FLOAT_EQ(whole->getDuration(), 1.0f) << "2 s of clip at double speed";

    // At double speed 0.25 s of motion covers 0.5 s of the 2 s clip. The remaining 1.5 s of clip
    // then take 0.75 s.
    me.fMotionTime = 0.25f; // half a second of clip played
    scene->OnMotion(&me, kMove, true);
    Animate3DExtends* rest = ClipAction(me.pCharModel);
    ASSERT_NE(rest, nullptr);
    // The reload goes on in the running version of the clip, because moving has joined it.
    EXPECT_EQ(rest->getClip()->getFile(), "ch02_01_run_reload01.c3b");
    EXPECT_FLOAT_EQ(rest->getFromTime(), 0.5f);
    EXPECT_FLOAT_EQ(rest->getDuration(), 0.75f);
    EXPECT_EQ(me.uState, kMove | kReload);

    // Once the whole clip has played, the reload is finished instead.
    me.fMotionTime = 1.0f;
    scene->OffMotion(&me, kMove);
    EXPECT_EQ(me.uState, 0u);
    EXPECT_EQ(me.btShotCount[0], 0);
    EXPECT_EQ(me.btSpareAmmo[0], 30);
}

TEST_F(GameSceneWeaponTest, TheEndOfFiringByWeapon)
{
    UserInfor& me = Me(1);
    Cloud::CameraData::SetCamera(pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 100));
    Cloud::CharData::SetIsPossibleAttack(true);
    // A plain gun leaves the shot state at once. For melee and charge weapons the end is merely
    // reserved: the cancel flag is set and the shot bit stays.
    const struct
    {
        const char* label;
        unsigned char kind, charge;
        bool reserved;
    } cases[] = {{"rifle", 0, 0, false}, {"melee", 6, 0, true}, {"charge", 0, 1, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        rifle.m_byWeaponType = c.kind;
        rifle.m_byChargeWeapon = c.charge;
        // One user serves all cases, so the state and the reservation left by the previous case
        // are cleared before the next shot starts.
        me.uState = 0;
        me.bReservedShotCancel = false;
        scene->OnMotion(&me, kShot);
        GameScene::shotState = true;
        scene->CallShootEnd();
        EXPECT_FALSE(GameScene::shotState);
        EXPECT_EQ(me.bReservedShotCancel, c.reserved);
        EXPECT_EQ(me.uState, c.reserved ? kShot : 0u);
    }
    Cloud::CameraData::SetCamera(nullptr);
}

TEST_F(GameSceneWeaponTest, BattleRoyaleOpensTheInventoryOfTheSlotInUse)
{
    // Two weapons of type 0 and one of type 1. They get the keys 100, 101 and 102 from their row
    // index, and the carried items below refer to those keys.
    const struct
    {
        int number;
        unsigned char type;
    } table[] = {{1, 0}, {2, 0}, {3, 1}};
    // Room for the rows is reserved first, because InsertItem places each row by its index.
    ReferenceManager::Item.AllocItem(sizeof(StItemData), std::size(table), sizeof(StItemData));
    ReferenceManager::Item.AllocItemWeapon(sizeof(StWeaponData), std::size(table), sizeof(StWeaponData));
    for (std::size_t i = 0; i < std::size(table); ++i)
    {
        StItemData row;
        std::memset(static_cast<void*>(&row), 0, sizeof row);
        row.m_nKey = 100 + static_cast<int>(i);
        row.m_nItemNumber = table[i].number;
        row.m_byItemType = table[i].type;
        ReferenceManager::Item.InsertItem(static_cast<int>(i), row);
        StWeaponData weapon;
        std::memset(static_cast<void*>(&weapon), 0, sizeof weapon);
        // Item row and weapon row share one key, which ties the magazine size to the item.
        weapon.m_nKey = row.m_nKey;
        weapon.m_nMagazine = 30;
        ReferenceManager::Item.InsertItem(static_cast<int>(i), weapon);
    }
    UIWeapon hud(scene, scene);
    // The hud is local to this test, so the global pointer to it is cleared again at the end,
    // before the hud goes out of scope.
    Cloud::GUIData::SetWeaponUI(&hud);
    UserInfor& me = Me(1);
    me.btWeapon2 = 3;
    me.pWeaponData[1] = &pistol;
    Carry(me, 7, 0, 100, 30, 60);
    Carry(me, 8, 0, 101, 20, 40);
    // An item of type 5 among the guns. It must not turn up in the list of slot 0.
    Carry(me, 9, 5, 1);
    Carry(me, 10, 1, 102, 12, 24);
    // A cell carries the item's sequence number in its user data, cast to a pointer. A missing or
    // hidden cell reads as 0, so a 0 marks the end of the list.
    const auto seqAt = [&hud](int slot, int row) -> std::uintptr_t
    {
        const pf::Button* cell = hud.GetInvenCell(slot, row);
        return cell != nullptr && cell->isVisible() ? reinterpret_cast<std::uintptr_t>(cell->getUserData())
                                                    : 0;
    };

    Cloud::MapData::SetMode(1);
    // Slot 0 is already in use, so this press is no switch. The same press opens the inventory
    // once the mode is 6.
    scene->CallChangeGun(0);
    EXPECT_FALSE(hud.IsOpenInven(0)) << "outside battle royale nothing happens";

    Cloud::MapData::SetMode(6);
    scene->CallChangeGun(0);
    ASSERT_TRUE(hud.IsOpenInven(0));
    EXPECT_EQ(seqAt(0, 0), 7u) << "the weapon in hand";
    EXPECT_EQ(seqAt(0, 1), 8u) << "the carried weapons of the slot only";
    EXPECT_EQ(seqAt(0, 2), 0u);

    // The slot is set directly, so the next press again falls on the slot in use and opens its
    // inventory instead of switching.
    me.btCurWeaponSlot = 1;
    scene->CallChangeGun(1);
    ASSERT_TRUE(hud.IsOpenInven(1));
    EXPECT_FALSE(hud.IsOpenInven(0));
    EXPECT_TRUE(hud.GetSlotButton(0)->isVisible()) << "the other slot has its button back";
    EXPECT_EQ(seqAt(1, 0), 10u);
    Cloud::GUIData::SetWeaponUI(nullptr);
    ReferenceManager::Item.Release();
}

TEST_F(GameSceneWeaponTest, ASwitchMarksTheSlotAndShowsTheZoomButtonForScopes)
{
    Cloud::GUIData::SetWeaponUI(&weapons);
    Cameras();
    pf::SceneNode* zoomButton = pf::SceneNode::create();
    scene->addChild(zoomButton, 0, GameScene::kTagZoomButton);
    // Loads the sample item table, from which both weapons are fetched by number and type. The
    // test cannot go on without it.
    ASSERT_TRUE(ReferenceManager::Item.Initialize());
    UserInfor& me = Me(1);
    me.btWeapon1 = 1;  // the sample splash rifle
    me.btWeapon2 = 24; // the sample twin squirters
    const StWeaponData* main = ReferenceManager::Item.GetWeaponByNumType(1, 0);
    const StWeaponData* sub = ReferenceManager::Item.GetWeaponByNumType(24, 1);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(sub, nullptr);
    me.pWeaponData[0] = main;
    me.pWeaponData[1] = sub;
    // The user starts on slot 0. Going to 1 first and then back to 0 makes each pass a real
    // switch.
    for (unsigned char slot : {1, 0})
    {
        SCOPED_TRACE(int(slot));
        const int closes = scene->scoreboardCloses;
        scene->CallChangeGun(slot);
        EXPECT_EQ(me.btCurWeaponSlot, slot);
        EXPECT_EQ(weapons.GetSelectedSlot(), slot);
        // Compared with the weapon's own scope value, so the check holds whichever of the two
        // sample weapons can zoom.
        EXPECT_EQ(zoomButton->isVisible(), me.pWeaponData[slot]->m_byZoom != 0);
        EXPECT_GT(scene->scoreboardCloses, closes);
    }
    // The user's weapon pointers were handed out by this table, so it is released after the last
    // check that reads them.
    ReferenceManager::Item.Release();
}

TEST_F(GameSceneWeaponTest, ZoomInAndOut)
{
    Cameras();
    UserInfor& me = Me(1);
    rifle.m_byZoom = 1;
    pf::SceneNode* helmetCostume = pf::SceneNode::create();
    me.pCharModel->addChild(helmetCostume);
    // Index 3 is the helmet's place among the costume parts. The btCostume entry at the same index
    // decides later whether it is shown again.
    me.pCostumeModel[3] = helmetCostume;

    scene->CallZoom(false);
    EXPECT_EQ(scene->scoreboardCloses, 0) << "not zoomed: nothing changes";

    scene->CallZoom(true);
    EXPECT_TRUE(Cloud::InputData::GetIsZoom());
    EXPECT_EQ(Cloud::CameraData::GetCamera(), zoomed);
    EXPECT_TRUE(zoomed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_FALSE(helmetCostume->isVisible()) << "costume parts leave the scope's view";
    // A second request while zoomed changes nothing, so the scoreboard count stays at 1.
    scene->CallZoom(true);
    EXPECT_EQ(scene->scoreboardCloses, 1) << "entered once";

    // A costume number other than 0 means the part is worn, so leaving the zoom makes its node
    // visible again.
    me.btCostume[3] = 5;
    scene->CallZoom(false);
    EXPECT_FALSE(Cloud::InputData::GetIsZoom());
    EXPECT_EQ(Cloud::CameraData::GetCamera(), normal);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(zoomed->isVisible());
    EXPECT_TRUE(helmetCostume->isVisible()) << "the helmet costume is back";

    const struct
    {
        const char* label;
        unsigned int state;
        unsigned char scope;
    } refused[] = {{"reloading", kReload, 1}, {"frozen", kFrozen, 1}, {"no scope", 0, 0}};
    // The zoom is off when each case begins. The last one has state 0, so the missing scope alone
    // refuses it.
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.label);
        const int closes = scene->scoreboardCloses;
        me.uState = c.state;
        rifle.m_byZoom = c.scope;
        scene->CallZoom(true);
        EXPECT_FALSE(Cloud::InputData::GetIsZoom());
        EXPECT_EQ(Cloud::CameraData::GetCamera(), normal) << "cameras untouched";
        EXPECT_EQ(scene->scoreboardCloses, closes + 1) << "the scoreboard still closes";
    }
}

// The tutorial's zoom permission decides; the button toggles on touch-ended only; a helmet costume
// keeps the helmet hidden after the zoom.
TEST_F(GameSceneWeaponTest, ZoomInTheTutorialAndTheHelmetUnderACostume)
{
    Cameras();
    UserInfor& me = Me(1);
    rifle.m_byZoom = 1;
    // The sample body has the head bone the helmet hangs on.
    pf::ModelNode* body = pf::ModelNode::create("ch02_01.c3b");
    ASSERT_NE(body, nullptr);
    me.pCharModel->removeFromParent();
    me.pCharModel = body;
    m_layer->addChild(body);
    pf::BoneSocket* head = UtilCharSprite::GetBone(body, UtilCharSprite::Head);
    ASSERT_NE(head, nullptr);
    pf::SceneNode* helmet = pf::SceneNode::create();
    // The helmet hangs on the head bone under its own tag and is also entered in pBodyModel, so it
    // can be reached either way.
    head->addChild(helmet, 0, UtilCharSprite::kTagHelmet);
    me.pBodyModel[0] = helmet;
    pf::SceneNode* helmetCostume = pf::SceneNode::create();
    me.pCharModel->addChild(helmetCostume);
    me.pCostumeModel[3] = helmetCostume;
    me.btCostume[3] = 5;

    Cloud::GameData::SetIsTutorial(true);
    scene->touchZoomEvent(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_FALSE(Cloud::InputData::GetIsZoom()) << "the stick is not allowed yet";
    // The permission checked here is the one for moving, so setting this flag is what lets the
    // zoom button work in the tutorial.
    g_TutorialMgr.m_bEnableMove = true;
    // The reference keeps the node alive for the rest of the test, while the tutorial manager is
    // given a plain pointer.
    pf::Ref<pf::SceneNode> waited(pf::SceneNode::create());
    g_TutorialMgr.m_pWaitTouchTarget = waited.get();
    scene->touchZoomEvent(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_FALSE(Cloud::InputData::GetIsZoom()) << "a touch is awaited";
    EXPECT_EQ(scene->scoreboardCloses, 0);
    g_TutorialMgr.m_pWaitTouchTarget = nullptr;
    scene->touchZoomEvent(nullptr, GameScene::TouchEventType::Began);
    EXPECT_FALSE(Cloud::InputData::GetIsZoom()) << "touch-ended only";
    scene->touchZoomEvent(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_TRUE(Cloud::InputData::GetIsZoom());
    EXPECT_FALSE(helmet->isVisible());
    EXPECT_FALSE(helmetCostume->isVisible());

    // The same event now leaves the zoom, since the button toggles. The costume returns, but the
    // helmet stays hidden because btCostume[3] is set.
    scene->touchZoomEvent(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_FALSE(Cloud::InputData::GetIsZoom());
    EXPECT_FALSE(helmet->isVisible()) << "the costume stands in for the helmet";
    EXPECT_TRUE(helmetCostume->isVisible());
    Cloud::GameData::SetIsTutorial(false);
}

TEST_F(GameSceneWeaponTest, BattleRoyaleWritesTheCountsBackIntoTheCarriedItem)
{
    Cloud::MapData::SetMode(6);
    UserInfor& me = Me(1);
    rifle.m_nItemNumber = 1;
    // The carried item is matched by this key. Item 7 was picked up under 101 and follows the
    // rifle; item 8 has 102 and must not change.
    rifle.m_nKey = 101;
    ITEM::ItemInfo* carried = Carry(me, 7, 0, 101, 30, 60);
    ITEM::ItemInfo* other = Carry(me, 8, 0, 102, 30, 60);
    ASSERT_NE(carried, nullptr);
    me.btShotCount[0] = 12;
    me.btSpareAmmo[0] = 40;
    me.uState = kReload;
    // 12 bullets are missing from a magazine of 30, so 12 of the 40 move. The item then reads 30
    // loaded and 28 in reserve.
    me.btReloadAmount = 40;
    scene->ReqReload(&me);
    EXPECT_EQ(carried->btCount1, 30) << "a full magazine";
    EXPECT_EQ(carried->btCount2, 28);
    EXPECT_EQ(other->btCount1, 30) << "another weapon's item is left alone";

    // 30 - 40 would be negative, so the loaded count has to stop at 0 instead of wrapping round to
    // a large number.
    me.btShotCount[0] = 40; // more fired than the magazine holds
    me.btSpareAmmo[0] = 255;
    scene->UpdateEquipedItemCount(0);
    EXPECT_EQ(carried->btCount1, 0);
    EXPECT_EQ(carried->btCount2, 250) << "capped";

    // Grenade 2's item row, key 152.
    StItemData row;
    std::memset(static_cast<void*>(&row), 0, sizeof row);
    row.m_nKey = 152;
    row.m_nItemNumber = 2;
    row.m_byItemType = 5;
    ReferenceManager::Item.AllocItem(sizeof(StItemData), 1, sizeof(StItemData));
    ReferenceManager::Item.InsertItem(0, row);
    // Grenade numbers start at 1 and the counts at index 0, so grenade 2 has its count in
    // usThrowCount[1].
    me.btThrow = 2;
    me.usThrowCount[1] = 300;
    ITEM::ItemInfo* grenade = Carry(me, 9, 5, 152);
    // The argument 5 selects the grenade, matching the item type of its row. The 300 held are
    // written as 250, the same cap as for the reserve.
    scene->UpdateEquipedItemCount(5);
    EXPECT_EQ(grenade->btCount1, 250);

    me.uState = kDead;
    // Differs from the 250 already stored, so a write made while dead would show.
    me.usThrowCount[1] = 3;
    scene->UpdateEquipedItemCount(5);
    EXPECT_EQ(grenade->btCount1, 250) << "not while dead";
    ReferenceManager::Item.Release();
}

TEST_F(GameSceneWeaponTest, TheMuzzleFlashIsCutForTheWeapon)
{
    UserInfor& user = Armed(5);
    pf::Billboard* main = pf::Billboard::create();
    // The main flash is entry 0 of pShotBillboard and the three animation frames are entries 2 to
    // 4. Entry 1 is not set here.
    pf::Billboard* frames[3] = {pf::Billboard::create(), pf::Billboard::create(), pf::Billboard::create()};
    user.pCharModel->addChild(main);
    user.pShotBillboard[0] = main;
    for (int i = 0; i < 3; ++i)
    {
        user.pCharModel->addChild(frames[i]);
        user.pShotBillboard[2 + i] = frames[i];
    }
    scene->UpdateBillShotSprite(user, rifle); // no table row: the plain cut
    EXPECT_FLOAT_EQ(main->getTextureRect().size.width, 120.0f);
    EXPECT_FLOAT_EQ(main->getTextureRect().size.height, 100.0f);
    EXPECT_FLOAT_EQ(frames[1]->getTextureRect().origin.x, 262.0f);
    // The frame's centre (317, 26) of the cut (262, 0, 58, 60) becomes its anchor.
    EXPECT_FLOAT_EQ(frames[1]->getAnchorPoint().x, 55.0f / 58.0f);
    // The anchor is a share of the cut, measured from below: x is (317 - 262) / 58, and y is
    // turned over as 1 - 26 / 60.
    EXPECT_FLOAT_EQ(frames[1]->getAnchorPoint().y, 1.0f - 26.0f / 60.0f);

    // A size no cut would give. If it is still there after the next call, the main flash was left
    // alone.
    main->setTextureRect(pf::Rect2(1, 1, 1, 1));
    rifle.m_byWeaponType = 4;
    scene->UpdateBillShotSprite(user, rifle);
    EXPECT_FLOAT_EQ(main->getTextureRect().size.width, 1.0f) << "weapon type 4 keeps its own main flash";
    user.btCurWeaponSlot = 2;
    scene->UpdateBillShotSprite(user, rifle); // no weapon in hand: nothing to cut
}

TEST_F(GameSceneWeaponTest, TheEndOfFiringWithNoWeaponInHand)
{
    UserInfor& me = Me(1);
    Cloud::CameraData::SetCamera(pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 100));
    Cloud::CharData::SetIsPossibleAttack(true);
    // Slot 2 holds no gun, so there is no weapon type or charge value to reserve a cancel for, and
    // the shot bit has to clear at once.
    me.btCurWeaponSlot = 2;
    me.uState = kShot;
    scene->CallShootEnd();
    EXPECT_EQ(me.uState, 0u) << "the shot motion simply ends";
    EXPECT_FALSE(me.bReservedShotCancel);
}

} // namespace
