/*
 * Drives the static stores of the Cloud namespaces through their setters, getters and Init calls,
 * and checks which values survive and which go back to a default. The stores are process-wide, so
 * a value written in one test is still there afterwards unless something puts it back: the
 * fixture's TearDown does part of that, and tests clear by hand what Init keeps. Most pointers
 * handed to the stores are made-up addresses that may be compared but not followed. The last two
 * tests form a pair that depends on running in order in one process: the first changes the store
 * widely, the second expects to find the start values again.
 */
#include "Ads/AdManager.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Cloud/WeaponData.h"
#include "Common/CPList.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketReceive.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/WidgetComposite.h"
#include "UtilFunction/GameTypes.h"

#include "BuildSettings.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Model3D.h"
#include "pf/Runtime.h"
#include "pf/Scheduler.h"
#include "pf/Stage.h"
#include "pf/World3D.h"
#include "support/SharedStore.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

namespace
{

// The visible size of the design space, as start-up leaves it for that screen.
void SetVisibleSize(float width, float height)
{
    // Frame and design size get the same numbers, so ExactFit has nothing to stretch and the
    // visible size equals the arguments.
    pf::Stage::Get().setFrameSize({width, height});
    pf::Stage::Get().setDesignResolutionSize({width, height}, pf::ResolutionPolicy::ExactFit);
}

// Fake pointers: the store only keeps them.
template <class T> T* Fake(std::uintptr_t n)
{
    // Different n give different addresses, 16 bytes apart: 1 becomes 16, 2 becomes 32. An n of 0
    // would give null, which could not be told from a cleared pointer, so loops that start at 0
    // pass slot + 1.
    return reinterpret_cast<T*>(n * 16);
}

// What a new process holds; every test starts from it.
void ExpectStartValues()
{
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 2);
    EXPECT_TRUE(Cloud::NetData::IsDefaultServer());
    EXPECT_TRUE(Cloud::CharData::GetEnableJump());
    EXPECT_TRUE(Cloud::CharData::GetIsPossibleAttack());
    EXPECT_TRUE(Cloud::CharData::GetIsEnableChargeSkill());
    // FLT_MAX, not 0, is the resting value here; CharData::Init puts the same value back.
    EXPECT_EQ(Cloud::CharData::GetGrenadeTime(), FLT_MAX);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraSpeed(), 0.5f);
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 1);
    EXPECT_EQ(Cloud::GUIData::GetScrollCharacterIndex(), 1);
    EXPECT_TRUE(Cloud::GUIData::GetIsSelectCharList());
    EXPECT_EQ(Cloud::GUIData::GetMainChatLayerPos(), pf::Float2(70.0f, 150.0f));
    EXPECT_EQ(Cloud::GameData::GetGameState(), 0);
    EXPECT_EQ(Cloud::GameData::GetCharDrawLimit(), 15);
    EXPECT_EQ(Cloud::MapData::GetMode(), 0);
    EXPECT_EQ(Cloud::WeaponData::GetCenter(), pf::Float2(0.0f, 0.0f));
    EXPECT_FALSE(Cloud::PurchaseData::GetAdManager()->IsPlayingAd());
    // The default weapon record must exist even when no table is loaded, since memcmp below reads
    // sizeof(StWeaponData) bytes through this pointer. Comparing the whole record also covers
    // fields added to the struct later.
    const StWeaponData* none = Cloud::WeaponData::GetDefaultWeaponData();
    const StWeaponData zero{};
    EXPECT_EQ(std::memcmp(none, &zero, sizeof(StWeaponData)), 0);
}

// Resets the runtime before and after each test, but the runtime reset does not restore the
// store's values. TearDown therefore calls the groups' own Init functions, and a test has to put
// back what those keep. gtest runs TearDown even when an ASSERT has ended the test early, so
// shared tables and pointers are dropped in that case too.
class CloudStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { pf::Runtime::ResetForTest(); }
    void TearDown() override
    {
        Cloud::MapData::Init();
        Cloud::CharData::Init();
        Cloud::CameraData::Init();
        Cloud::GUIData::Init();
        // Init leaves some GUI values alone, such as the root widget composite and the main
        // chatting layer; InitEx is the call that clears them, so both are needed.
        Cloud::GUIData::InitEx();
        Cloud::NetData::SetLoginCount(0);
        // Some tests fill these two reference tables; releasing them keeps their rows out of the
        // next test.
        ReferenceManager::DailyBonus.Release();
        ReferenceManager::Item.Release();
        // A test points this at a UserInfor on its own stack, so the pointer must not stay set
        // once the test body has ended.
        UserInfoManager::MyClient = nullptr;
        pf::Runtime::ResetForTest();
    }
};

TEST_F(CloudStoreTest, StartValuesThatAreNotZero)
{
    // Runs after SetUp only, with no setter called first, so a failure here means that the process
    // started differently or that an earlier test left something behind.
    ExpectStartValues();
}

TEST_F(CloudStoreTest, TheAdManagerIsOneObjectForEveryCaller)
{
    // The flag is written through one call's pointer and read through another's, which fails if
    // GetAdManager ever hands out a separate object. It is set back to false because the manager
    // outlives the test.
    Korvanta::AdManager* manager = Cloud::PurchaseData::GetAdManager();
    ASSERT_NE(manager, nullptr);
    manager->SetPlayingAd(true);
    EXPECT_TRUE(Cloud::PurchaseData::GetAdManager()
                    ->IsPlayingAd()); // a state set through one call is seen by the next
    manager->SetPlayingAd(false);
    EXPECT_FALSE(Cloud::PurchaseData::GetAdManager()->IsPlayingAd());
}

TEST_F(CloudStoreTest, AdReloadCheckAsksTheRewardedAdBridge)
{
    bool asked = false;
    // Stands in for the platform side of the bridge. Class, method and signature together name the
    // handler, and "()V" means no arguments and no result.
    pf::HostBridge::Get().Define("KorvantaRewardedAd", "CheckNeedToReloadAd", "()V",
                                 [&asked] { asked = true; });
    Cloud::PurchaseData::GetAdManager()->CheckNeedToReloadAd();
    EXPECT_TRUE(asked);
    // The handler holds a reference to the local variable asked, so it has to go before the test
    // returns. The same three strings as in Define are needed to find it.
    pf::HostBridge::Get().Undefine("KorvantaRewardedAd", "CheckNeedToReloadAd", "()V");
}

// Init clears only part of the map store. Sky boxes, cube textures, the layer and the village grid
// become null, the load index becomes -1 and each mode is marked as needing a load, while
// directional lights, the game scene and the map object lists stay. Code that relies on Init for a
// clean map must deal with those three itself.
TEST_F(CloudStoreTest, MapDataInitMarksEveryModeAndForgetsTheSlotsScenery)
{
    using namespace Cloud::MapData;
    for (unsigned char slot = 0; slot < kMapSlotCount; ++slot)
    {
        SetSkyBox(slot, Fake<pf::SkyBox>(slot + 1));
        SetTextureCube(slot, Fake<pf::CubeTexture>(slot + 1));
        SetDirectionalLight(slot, Fake<pf::DirectionalLight>(slot + 1));
    }
    SetLayer(Fake<pf::LayerNode>(1));
    SetVillageGridManager(Fake<VillageGridMgr>(1));
    SetGameScene(Fake<GameScene>(1));
    SetLoadMapIndex(4);
    // One mode is switched off first, so the loop after Init proves that the flag was really set
    // to true again.
    SetIsNeedLoadMode(3, false);
    int object = 0;
    // The list stores the address of a local variable, so the entry has to be removed before the
    // test ends.
    GetMapObjects(29)->AddTail(&object);

    Init();

    EXPECT_EQ(GetLoadMapIndex(), -1);
    // The loop variable is an unsigned char, which a stream would print as a character; int(mode)
    // makes the failure message show the number.
    for (unsigned char mode = 0; mode < kGameModeCount; ++mode)
        EXPECT_TRUE(GetIsNeedLoadMode(mode)) << int(mode);
    for (unsigned char slot = 0; slot < kMapSlotCount; ++slot)
    {
        EXPECT_EQ(GetSkyBox(slot), nullptr);
        EXPECT_EQ(GetTextureCube(slot), nullptr);
        EXPECT_EQ(GetDirectionalLight(slot), Fake<pf::DirectionalLight>(slot + 1)); // kept
    }
    EXPECT_EQ(GetLayer(), nullptr);
    EXPECT_EQ(GetVillageGridManager(), nullptr);
    EXPECT_EQ(GetGameScene(), Fake<GameScene>(1));
    EXPECT_EQ(GetMapObjects(29)->GetCount(), 1u);

    // Init keeps the object list, the game scene and the lights, so TearDown's Init would not
    // remove them either and the test clears them by hand.
    GetMapObjects(29)->RemoveAll();
    SetGameScene(nullptr);
    for (unsigned char slot = 0; slot < kMapSlotCount; ++slot)
        SetDirectionalLight(slot, nullptr);
    // Two different indexes must give two different grids, so that filling one does not change the
    // other.
    EXPECT_NE(GetGridMap(0), GetGridMap(29));
    EXPECT_FLOAT_EQ(GetMapScale(), 0.32f);
    EXPECT_FLOAT_EQ(GetMapTileSize(), 320.0f);
}

// Each value is first moved away from its default, because a field that already held the default
// would pass without Init touching it. Init resets the timers, flags and battle poses, but keeps
// the level-up animation, the next gun index and the blade hit count.
TEST_F(CloudStoreTest, CharDataInitResetsTheBattleStateAndKeepsTheChoices)
{
    using namespace Cloud::CharData;
    SetEnableSkill(true);
    SetStartSkill(true);
    SetEnableJump(false);
    SetIsPossibleAttack(false);
    SetLastAreaDamageTime(1.0f);
    SetLastDamageTime(2.0f);
    SetStartRotationTime(3.0f);
    SetMoveInformationSendTime(4.0f);
    SetRifleAnimation(Fake<pf::Clip3D>(1));
    SetWinAnimation(Fake<pf::Clip3D>(2));
    SetLoseAnimation(Fake<pf::Clip3D>(3));
    SetDrawAnimation(Fake<pf::Clip3D>(4));
    SetRankingAnimation(Fake<pf::Clip3D>(5));
    SetLevelUpAnimation(Fake<pf::Clip3D>(6));
    SetIsEnableGrenade(true);
    SetIsEnableChargeSkill(false);
    SetIsChangeGrenadeInBattleRoyal(true);
    SetNextGrenadeInBattleRoyal(3);
    SetGrenadeTime(5.0f);
    SetPreviousSelectCharacterIndex(7);
    SetNextGunIndex(1, 9);
    SetBladeHitCount(2);
    SetSkillTime(6.0f);

    Init();

    EXPECT_FALSE(GetEnableSkill());
    // The first cool time of a battle runs from its start.
    EXPECT_EQ(GetSkillTime(), 0.0f);
    EXPECT_FALSE(GetStartSkill());
    // Jump, attack and charge skill go back to true, not false: they are allowed until something
    // forbids them.
    EXPECT_TRUE(GetEnableJump());
    EXPECT_TRUE(GetIsPossibleAttack());
    EXPECT_EQ(GetLastAreaDamageTime(), 0.0f);
    EXPECT_EQ(GetLastDamageTime(), 0.0f);
    EXPECT_EQ(GetStartRotationTime(), 0.0f);
    EXPECT_EQ(GetMoveInformationSendTime(), 0.0f);
    EXPECT_EQ(GetRifleAnimation(), nullptr);
    EXPECT_EQ(GetWinAnimation(), nullptr);
    EXPECT_EQ(GetLoseAnimation(), nullptr);
    EXPECT_EQ(GetDrawAnimation(), nullptr);
    EXPECT_EQ(GetRankingAnimation(), nullptr);
    EXPECT_FALSE(GetIsEnableGrenade());
    EXPECT_TRUE(GetIsEnableChargeSkill());
    EXPECT_FALSE(GetIsChangeGrenadeInBattleRoyal());
    EXPECT_EQ(GetNextGrenadeInBattleRoyal(), 0);
    // The grenade time returns to FLT_MAX while the other times checked here return to 0, so a
    // blanket zeroing of the group would break this line.
    EXPECT_EQ(GetGrenadeTime(), FLT_MAX);
    // Init gives 0 here, so the 7 set above does not carry over into the next battle.
    EXPECT_EQ(GetPreviousSelectCharacterIndex(), 0);
    // Kept.
    EXPECT_EQ(GetLevelUpAnimation(), Fake<pf::Clip3D>(6));
    EXPECT_EQ(GetNextGunIndex(1), 9);
    EXPECT_EQ(GetBladeHitCount(), 2);

    // These three survive Init, so they are put back by hand; otherwise the fake clip pointer
    // would stay in the store after the test.
    SetLevelUpAnimation(nullptr);
    SetNextGunIndex(1, 0);
    SetBladeHitCount(0);
}

// The pose setters add to a list instead of replacing a single value. A getter with an index
// counts from 0 and gives null past the end, and the getter without an index picks one entry.
TEST_F(CloudStoreTest, PoseListsGiveNullPastTheEndAndWhenEmpty)
{
    using namespace Cloud::CharData;
    // A null pose must not enter the list, or the draws below could return null although real
    // poses are there.
    SetWinAnimation(nullptr); // ignored
    EXPECT_EQ(GetWinAnimation(), nullptr);
    for (std::uintptr_t i = 1; i <= 3; ++i)
        SetWinAnimation(Fake<pf::Clip3D>(i));
    // Three poses were added, so index 2 is the third and last, while index 5 is past the end and
    // gives null.
    EXPECT_EQ(GetWinAnimation(2u), Fake<pf::Clip3D>(3));
    EXPECT_EQ(GetWinAnimation(5u), nullptr);
    // A fixed seed makes the draws the same on each run, so a failure can be repeated.
    pf::Random::Get().SeedShared(7);
    for (int draw = 0; draw < 20; ++draw)
    {
        // Each draw must be one of the three stored poses. The test does not ask that all three
        // turn up in the 20 draws.
        pf::Clip3D* pose = GetWinAnimation();
        EXPECT_TRUE(pose == Fake<pf::Clip3D>(1) || pose == Fake<pf::Clip3D>(2) ||
                    pose == Fake<pf::Clip3D>(3));
    }
    // Nothing was added to the lose and draw lists, so both the indexed getter and the drawing
    // getter must cope with an empty list.
    EXPECT_EQ(GetLoseAnimation(0u), nullptr);
    EXPECT_EQ(GetDrawAnimation(), nullptr);
    ClearWinAnimation();
    EXPECT_EQ(GetWinAnimation(0u), nullptr);
}

// Setting 2 and then 0 leaves the current state at 0 and the previous one at 2. A zero therefore
// ends the current state without wiping the record of the last real one.
TEST_F(CloudStoreTest, MagoStateKeepsTheLastNonZeroState)
{
    using namespace Cloud::CharData;
    SetCurChangeMagoSkillState(2);
    SetCurChangeMagoSkillState(0);
    EXPECT_EQ(GetCurChangeMagoSkillState(), 0);
    EXPECT_EQ(GetPrevChangeMagoSkillState(), 2);
}

// Only the combination of btChar 20 and the bit of value 2 in uState blocks the skill. The test
// takes away one condition at a time and expects the skill to be available again.
TEST_F(CloudStoreTest, SkillIsUnavailableOnlyForHeroTwentyInAJump)
{
    UserInfor me;
    UserInfoManager::MyClient = &me;
    me.btChar = 20;
    // 2 | 1 is 3, so a second bit is set as well. The check has to mask out the bit of value 2;
    // comparing the whole state with 2 would miss this case.
    me.uState = 2 | 1;
    EXPECT_FALSE(Cloud::CharData::IsSkillAvailable());
    me.uState = 1;
    EXPECT_TRUE(Cloud::CharData::IsSkillAvailable());
    me.btChar = 19;
    me.uState = 2;
    EXPECT_TRUE(Cloud::CharData::IsSkillAvailable());
    // With no local client the answer is still true, so the function has to test the pointer
    // before it reads the character or the state.
    UserInfoManager::MyClient = nullptr;
    EXPECT_TRUE(Cloud::CharData::IsSkillAvailable());
}

// Each table is tried at its edge: 28 is valid and 29 gives null, and for battle royal 3 is valid
// and 4 gives null. An index outside the table must give null, not the memory behind it, so
// callers have to check the result. GetMapObjects does accept 29, so one range cannot be used for
// both stores.
TEST_F(CloudStoreTest, RankingListsOutsideTheirTablesAreNone)
{
    using namespace Cloud::CharData;
    EXPECT_NE(GetRankingTopUserInformations(28), nullptr);
    EXPECT_EQ(GetRankingTopUserInformations(29), nullptr);
    EXPECT_NE(GetBattleRoyalRankingTopUserInformations(3), nullptr);
    EXPECT_EQ(GetBattleRoyalRankingTopUserInformations(4), nullptr);
    EXPECT_NE(GetBombRankingTopUserInformations(2), nullptr);
    EXPECT_EQ(GetSwitchPlatformBombRankingTopUserInformations(3), nullptr);
}

// Init drops the camera and user pointers and resets the distance, the previous zoom and the
// reserved flag. Speed, the X angle and the ray stay as they were set.
TEST_F(CloudStoreTest, CameraDataInitRestoresTheDefaultDistance)
{
    using namespace Cloud::CameraData;
    UserInfor user;
    SetCameraDistanceZ(-5.0f);
    SetCameraUserInformation(&user);
    // The store makes its game camera the one the world is drawn with, so it takes a real one.
    pf::Ref<pf::ViewCamera> camera(pf::ViewCamera::createPerspective(60.0f, 1.0f, 1.0f, 100.0f));
    // The local Ref keeps the camera alive past Init, so the store has let go of the pointer
    // before the camera can be destroyed.
    SetCamera(camera.get());
    SetZoomCamera(Fake<pf::ViewCamera>(2));
    SetNormalCamera(Fake<pf::ViewCamera>(3));
    SetIsCameraReserved(true);
    SetPreviousCameraZoom(2.0f);
    SetCameraSpeed(0.7f);
    SetCameraAngleX(30.0f);
    SetCameraRay({1, 2, 3}, {0, 0, -1});

    Init();

    // The distance goes back to -22, not to 0; the -5 set above shows that Init wrote it.
    EXPECT_FLOAT_EQ(GetCameraDistanceZ(), -22.0f);
    EXPECT_EQ(GetCameraUserInformation(), nullptr);
    EXPECT_EQ(GetCamera(), nullptr);
    EXPECT_EQ(GetZoomCamera(), nullptr);
    EXPECT_EQ(GetNormalCamera(), nullptr);
    EXPECT_FALSE(GetIsCameraReserved());
    EXPECT_EQ(GetPreviousCameraZoom(), 0.0f);
    EXPECT_FLOAT_EQ(GetCameraSpeed(), 0.7f);
    EXPECT_FLOAT_EQ(GetCameraAngleX(), 30.0f);
    EXPECT_EQ(GetCameraRay().origin, pf::Float3(1, 2, 3));

    // Init keeps these three, so the test restores them; 0.5 is the speed ExpectStartValues asks
    // for.
    SetCameraSpeed(0.5f);
    SetCameraAngleX(0.0f);
    SetCameraRay({}, {});
}

// The GUI store is cleared in two steps. Init empties the billboard and label lists and the battle
// sprites, while InitEx clears the inventory flag, the root composite and the chatting layer. The
// weapon UI pointer is touched by neither, so whoever sets it must also clear it.
TEST_F(CloudStoreTest, GUIDataInitEmptiesThePoolsAndLists)
{
    using namespace Cloud::GUIData;
    GetHurtShieldBillBoards()->push_back(Fake<pf::Billboard>(1));
    GetBulletMarkBillBoards(6)->push_back(Fake<pf::Billboard>(2));
    GetDeadMarkBillBoards(1)->push_back(Fake<pf::Billboard>(3));
    GetSkillBillBoards(27, 1)->push_back(Fake<pf::Billboard>(4));
    GetDamageLabels()->push_back(Fake<pf::Label>(5));
    GetScoreActionLabels()->push_back(Fake<pf::Label>(6));
    SetAimZoomSprite(1, Fake<pf::ImageNode>(7));
    SetLoadingScreenLayer(Fake<pf::ColorLayer>(1));
    SetDamageOffsetX(3.0f);
    SetZoomSprite(Fake<pf::ImageNode>(8));
    SetIsPossibleBattleRoyalInventory(true);
    SetRootWidgetComposite(Fake<WidgetComposite>(1));
    SetMainChattingLayer(Fake<pf::LayerNode>(1));
    SetWeaponUI(Fake<UIWeapon>(1));

    Init();
    // Init must empty the lists without deleting what they point to: the entries are fake
    // addresses, and following one would crash the test.
    EXPECT_TRUE(GetHurtShieldBillBoards()->empty());
    EXPECT_TRUE(GetBulletMarkBillBoards(6)->empty());
    EXPECT_TRUE(GetDeadMarkBillBoards(1)->empty());
    EXPECT_TRUE(GetSkillBillBoards(27, 1)->empty());
    EXPECT_TRUE(GetDamageLabels()->empty());
    EXPECT_TRUE(GetScoreActionLabels()->empty());
    EXPECT_EQ(GetAimZoomSprite(1), nullptr);
    EXPECT_EQ(GetLoadingScreenLayer(), nullptr);
    EXPECT_EQ(GetDamageOffsetX(), 0.0f);
    EXPECT_EQ(GetZoomSprite(), nullptr);
    EXPECT_TRUE(GetIsPossibleBattleRoyalInventory()); // InitEx's
    EXPECT_EQ(GetWeaponUI(), Fake<UIWeapon>(1));      // kept

    InitEx();
    EXPECT_FALSE(GetIsPossibleBattleRoyalInventory());
    EXPECT_EQ(GetRootWidgetComposite(), nullptr);
    EXPECT_EQ(GetMainChattingLayer(), nullptr);
    // Both Init and InitEx leave this pointer, so the fake address has to be taken out here.
    SetWeaponUI(nullptr);
}

TEST_F(CloudStoreTest, AimZoomSpriteIsTheFirstOfItsType)
{
    using namespace Cloud::GUIData;
    // Two sprites are set for type 2, and the getter must go on giving the first. To change a
    // type's sprite, ClearAimZoomSprite has to come first, and it drops the sprites of the other
    // types too.
    SetAimZoomSprite(2, Fake<pf::ImageNode>(1));
    SetAimZoomSprite(2, Fake<pf::ImageNode>(2));
    SetAimZoomSprite(3, Fake<pf::ImageNode>(3));
    EXPECT_EQ(GetAimZoomSprite(2), Fake<pf::ImageNode>(1));
    EXPECT_EQ(GetAimZoomSprite(3), Fake<pf::ImageNode>(3));
    EXPECT_EQ(GetAimZoomSprite(1), nullptr);
    ClearAimZoomSprite();
    EXPECT_EQ(GetAimZoomSprite(2), nullptr);
}

TEST_F(CloudStoreTest, HideUIToGameEndIsReplacedByACopy)
{
    using namespace Cloud::GUIData;
    // Put in through the list pointer before the setter runs, so the comparison below fails if the
    // setter appends instead of replacing.
    GetHideUIToGameEnd()->push_back(Fake<pf::SceneNode>(9));
    // The null in the middle is kept in its place, so code that walks this list has to expect null
    // entries.
    SetHideUIToGameEnd({Fake<pf::SceneNode>(1), nullptr, Fake<pf::SceneNode>(2)});
    EXPECT_EQ(*GetHideUIToGameEnd(),
              (std::list<pf::SceneNode*>{Fake<pf::SceneNode>(1), nullptr, Fake<pf::SceneNode>(2)}));
    SetHideUIToGameEnd({});
}

TEST_F(CloudStoreTest, CentresAreMeasuredFromTheTopOfTheVisibleScreen)
{
    using namespace Cloud::GUIData;
    // At height 540 the ranking centre is 540 - 60 = 480, the mini map 540 - 62 = 478 and the chat
    // view 540 - 240.5 = 299.5. At height 640 the ranking centre moves up by the same 100 to 580,
    // which shows that the distance from the top is what stays fixed.
    SetVisibleSize(960.0f, 540.0f);
    EXPECT_EQ(GetSingleRankingCenterPos(), pf::Float2(139.0f, 480.0f));
    EXPECT_EQ(GetMiniMapCenterPos(), pf::Float2(73.0f, 478.0f));
    EXPECT_EQ(GetChatViewCenterPos(), pf::Float2(187.0f, 299.5f));
    // The item list stays at 54 for both heights, so unlike the others it must not be computed
    // from the screen height.
    EXPECT_EQ(GetGameItemListCenterPos(), pf::Float2(200.0f, 54.0f));
    SetVisibleSize(960.0f, 640.0f);
    EXPECT_EQ(GetSingleRankingCenterPos(), pf::Float2(139.0f, 580.0f));
    EXPECT_EQ(GetGameItemListCenterPos(), pf::Float2(200.0f, 54.0f));
    EXPECT_EQ(GetChatOpenBtnSize(), GetMainChatLayerSubBtnSize());
    EXPECT_EQ(GetUserListOpenBtnSize(), pf::Extent2(58.0f, 58.0f));
}

// When the weapon in hand has cartridge type 1, damage types 3 and 10 both turn into 5, while 11
// passes unchanged, so the replaced range ends at 10. Without a user, with another cartridge type
// or with an empty slot, the given type comes back as it is.
TEST_F(CloudStoreTest, DamageTypeOfAWaterWeaponInHand)
{
    // Both roots must be registered before Initialize, which reads the item tables from files.
    pf::Files::Get().AddSearchRoot(std::string(BuildSettings::kBuildResourcesDir) + "/tables");
    pf::Files::Get().AddSearchRoot(BuildSettings::kBuildResourcesDir);
    ASSERT_TRUE(ReferenceManager::Item.Initialize());
    const StWeaponData* water = nullptr;
    const StWeaponData* plain = nullptr;
    // Keeps the first weapon of each kind from the real table, so the test does not depend on a
    // particular weapon number. The pointers lead into the table and stay good until TearDown
    // releases it.
    ReferenceManager::Item.Weapons().ForEachIndexed(
        [&](const StWeaponData& weapon)
        {
            const std::uint8_t cartridge = ReferenceManager::Item.GetWeaponCartridgeType(&weapon);
            if (cartridge == 1 && !water)
                water = &weapon;
            if (cartridge != 1 && !plain)
                plain = &weapon;
        });
    // Without both weapons the checks below would mean nothing, so the test stops here.
    ASSERT_NE(water, nullptr);
    ASSERT_NE(plain, nullptr);

    using Cloud::GUIData::GetDamageType;
    UserInfor user;
    user.pWeaponData[1] = water;
    user.pWeaponData[0] = plain;
    user.btCurWeaponSlot = 1;
    EXPECT_EQ(GetDamageType(&user, 3), 5);
    EXPECT_EQ(GetDamageType(&user, 10), 5);
    EXPECT_EQ(GetDamageType(&user, 11), 11);
    EXPECT_EQ(GetDamageType(nullptr, 3), 3);
    user.btCurWeaponSlot = 0;
    EXPECT_EQ(GetDamageType(&user, 3), 3);
    // No weapon was put in slot 2, so this is the case of a current slot without weapon data.
    user.btCurWeaponSlot = 2;
    EXPECT_EQ(GetDamageType(&user, 3), 3);
}

// One case: the number of day records in the table, the login count, and the key expected from the
// two.
struct DailyKeyCase
{
    int rows;
    std::uint32_t logins;
    std::uint32_t key;
};

// Inherits the TearDown that releases the bonus table and zeroes the login count, so a case with
// few or no rows does not see the rows of the case before it.
class DailyBonusKeyTest : public CloudStoreTest, public ::testing::WithParamInterface<DailyKeyCase>
{
};

TEST_P(DailyBonusKeyTest, KeysRunFromOneToTheDayCount)
{
    const DailyKeyCase c = GetParam();
    // With zero rows the table is not allocated at all, which tests the key lookup on a table that
    // was never filled.
    if (c.rows > 0)
    {
        // The three arguments are the size of one record, the number of records and the total
        // bytes; for 7 rows the last is 7 * sizeof(StDailyBonusData).
        ReferenceManager::DailyBonus.AllocDailyBonus(sizeof(StDailyBonusData), c.rows,
                                                     c.rows * sizeof(StDailyBonusData));
        for (int day = 1; day <= c.rows; ++day)
        {
            // Days count from 1 but table positions from 0, so the record for day 1 goes to
            // position 0.
            StDailyBonusData rec{};
            rec.m_nDay = day;
            ReferenceManager::DailyBonus.InsertItem(day - 1, rec);
        }
    }
    Cloud::NetData::SetLoginCount(c.logins);
    EXPECT_EQ(Cloud::NetData::GetDailyBonusDataKey(), c.key);
}

// The key is the login count modulo the row count, with a remainder of 0 turned into the last day.
// With 7 rows, 8 logins give 1, 13 give 6, and 0, 7 and 14 all give 7. One row always gives 1, and
// no rows give 0, a case that must be caught before dividing.
INSTANTIATE_TEST_SUITE_P(Days, DailyBonusKeyTest,
                         ::testing::Values(DailyKeyCase{7, 0, 7}, DailyKeyCase{7, 7, 7},
                                           DailyKeyCase{7, 14, 7}, DailyKeyCase{7, 8, 1},
                                           DailyKeyCase{7, 13, 6}, DailyKeyCase{1, 5, 1},
                                           DailyKeyCase{0, 5, 0}),
                         [](const ::testing::TestParamInfo<DailyKeyCase>& info) {
                             // gtest needs a different name for each case; rows and logins
                             // together are unique in the list above, for example Rows7_Logins8.
                             return "Rows" + std::to_string(info.param.rows) + "_Logins" +
                                    std::to_string(info.param.logins);
                         });

} // namespace

namespace
{

// Clips are stored under an ordered pair of numbers. The first clip added for a pair wins and
// later ones are ignored, so a pointer already handed out stays the right one.
TEST_F(CloudStoreTest, AnAnimationPairKeepsItsFirstClip)
{
    using namespace Cloud::CharData;
    EXPECT_EQ(GetCharacterAnimation(201, 7), nullptr);
    AddCharacterAnimation(201, 7, "ch02_01_idle01.c3b");
    pf::Clip3D* first = GetCharacterAnimation(201, 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFile(), "ch02_01_idle01.c3b");
    AddCharacterAnimation(201, 7, "ch02_01_run01.c3b");
    EXPECT_EQ(GetCharacterAnimation(201, 7), first);
    // The same two numbers the other way round are a separate entry; a key that ignored order,
    // such as their sum, would return the first clip here.
    AddCharacterAnimation(7, 201, "ch02_01_run01.c3b");
    ASSERT_NE(GetCharacterAnimation(7, 201), nullptr);
    EXPECT_EQ(GetCharacterAnimation(7, 201)->getFile(), "ch02_01_run01.c3b");
}

} // namespace

namespace
{

// Counts the Release calls and does nothing else, so objects on the stack can be released
// repeatedly and still be read afterwards.
class CountingComposite : public WidgetComposite
{
public:
    void Release() override { ++m_released; }
    int m_released = 0;
};

// ReleaseAllWidgetComposites covers the message, crew popup, lobby root, invite, team and team
// cancel groups, and skips one that is null. The message popup and lobby button groups are left
// alone, so they need their own release.
TEST_F(CloudStoreTest, ReleaseAllWidgetCompositesReleasesTheSixGroupsThatAreSet)
{
    using namespace Cloud::GUIData;
    CountingComposite message, popup, crew, root, invite, team, cancel, button;
    SetMessageWidgetComposite(&message);
    SetMessagePopupWidgetComposite(&popup);
    SetCrewPopupWidgetComposite(&crew);
    SetLobbyUIRootWidgetComposite(&root);
    SetNoticeInviteRootWidgetComposite(&invite);
    SetNoticeTeamRootWidgetComposite(&team);
    // Left null for the first pass, so the release function has to check each pointer before the
    // call.
    SetNoticeTeamCancelWidgetComposite(nullptr);
    SetLobbyUIButtonWidgetComposite(&button);

    ReleaseAllWidgetComposites();

    for (CountingComposite* group : {&message, &crew, &root, &invite, &team})
        EXPECT_EQ(group->m_released, 1);
    EXPECT_EQ(popup.m_released, 0); // the message group is released, not the message popup group
    EXPECT_EQ(cancel.m_released, 0);
    EXPECT_EQ(button.m_released, 0);
    EXPECT_EQ(GetMessageWidgetComposite(), &message); // the pointers stay

    // Since the pointers stay set after a release, the second pass reaches the same objects again:
    // message goes to 2, while cancel, set only now, goes to 1.
    SetNoticeTeamCancelWidgetComposite(&cancel);
    ReleaseAllWidgetComposites();
    EXPECT_EQ(cancel.m_released, 1);
    EXPECT_EQ(message.m_released, 2);

    // The composites are local variables, so all eight pointers must be cleared before the test
    // returns. The setters share one signature, which lets them stand in a single list.
    for (auto setter :
         {SetMessageWidgetComposite, SetMessagePopupWidgetComposite, SetCrewPopupWidgetComposite,
          SetLobbyUIRootWidgetComposite, SetNoticeInviteRootWidgetComposite, SetNoticeTeamRootWidgetComposite,
          SetNoticeTeamCancelWidgetComposite, SetLobbyUIButtonWidgetComposite})
        setter(nullptr);
}

// Every value each group's reset restores, set away from what a new process holds, along the setters
// and lists the game uses.
void ChangeEveryStoreValue()
{
    using namespace Cloud;

    // Each value written in this function must differ from its start value, or the first
    // SharedStoreTest reports it by name. The camera speed starts at 0.5, so 0.9 will do and 0.5
    // would not. A value added to the snapshot needs a line here as well.
    CameraData::SetCameraSpeed(0.9f);
    // Counting from 1.0 keeps the first entry off zero and gives each entry its own value, so
    // mixed-up indexes would show.
    for (int i = 0; i < CameraData::kZoomSpeedCount; ++i)
        CameraData::SetCameraZoomSpeed(i, 1.0f + i);
    CameraData::SetCameraDistanceZ(-5.0f);
    CameraData::SetCameraRay({1, 2, 3}, {0, 0, -1});
    CameraData::SetCameraAngleX(30.0f);
    CameraData::SetCameraAngleY(40.0f);
    CameraData::SetCameraZoom(2.0f);
    CameraData::SetPreviousCameraZoom(3.0f);
    CameraData::SetIsCameraFrontAttached(true);
    CameraData::SetCameraUserInformation(Fake<UserInfor>(1));
    CameraData::SetCamera(Fake<pf::ViewCamera>(1));
    CameraData::SetZoomCamera(Fake<pf::ViewCamera>(2));
    CameraData::SetNormalCamera(Fake<pf::ViewCamera>(3));
    CameraData::SetIsCameraReserved(true);
    CameraData::SetCameraAnimationNode(Fake<pf::SceneNode>(1));

    CharData::SetSkillTime(6.0f);
    CharData::SetEnableSkill(true);
    CharData::SetStartSkill(true);
    CharData::SetSkillElapsedTime(1.0f);
    // Flags that start as true have to be set to false to count as changed; jump, attack and
    // charge skill are such flags.
    CharData::SetEnableJump(false);
    CharData::SetIsPossibleAttack(false);
    CharData::SetLastAreaDamageTime(1.0f);
    CharData::SetLastDamageTime(2.0f);
    CharData::SetStartRotationTime(3.0f);
    CharData::SetMoveInformationSendTime(4.0f);
    CharData::SetRifleAnimation(Fake<pf::Clip3D>(1));
    CharData::SetWinAnimation(Fake<pf::Clip3D>(2));
    CharData::SetLoseAnimation(Fake<pf::Clip3D>(3));
    CharData::SetDrawAnimation(Fake<pf::Clip3D>(4));
    CharData::SetLevelUpAnimation(Fake<pf::Clip3D>(5));
    CharData::SetRankingAnimation(Fake<pf::Clip3D>(6));
    CharData::SetLobbyPistolAnimation(Fake<pf::Clip3D>(7));
    CharData::SetLobbyRifleAnimation(Fake<pf::Clip3D>(8));
    CharData::SetLobbyMoveAnimation(Fake<pf::Clip3D>(9));
    CharData::SetLobbyMaceAnimation(Fake<pf::Clip3D>(10));
    CharData::SetLobbyKnifeAnimation(Fake<pf::Clip3D>(11));
    CharData::SetIsEnableGrenade(true);
    CharData::SetIsEnableChargeSkill(false);
    CharData::SetIsChangeGrenadeInBattleRoyal(true);
    CharData::SetNextGrenadeInBattleRoyal(3);
    CharData::SetGrenadeTime(5.0f);
    CharData::SetNextGunIndex(0, 4);
    CharData::SetNextGunIndex(1, 9);
    CharData::SetNextGrenadeIndex(2);
    // part + 1 keeps part 0 from being given index 0.
    for (unsigned char part = 0; part < 5; ++part)
        CharData::SetNextCostumeIndex(part, part + 1);
    CharData::SetPreviousSelectCharacterIndex(7);
    CharData::SetCurChangeMagoSkillState(2); // the previous state too
    CharData::SetMagoSkillElapsedTime(1.5f);
    CharData::SetBladeContinuousSkillCool(true);
    CharData::SetBladeHitCount(2);

    // One pointer in each pool is enough to make it differ from an empty one. The entries are
    // fake, so whatever clears these pools must not follow them.
    for (auto* pool : {GUIData::GetHurtWaterGunBillBoards(), GUIData::GetHurtTormoBillBoards(),
                       GUIData::GetHurtLastBillBoards(), GUIData::GetHurtMedicBillBoards(),
                       GUIData::GetHurtSkillBillBoards(), GUIData::GetHurtShieldBillBoards(),
                       GUIData::GetHurtMyocatSkillBillBoards(), GUIData::GetHurtIronSkillBillBoards(),
                       GUIData::GetHurtBladeSkillBillBoards()})
        pool->push_back(Fake<pf::Billboard>(1));
    for (unsigned char kind = 0; kind < GUIData::kCartridgeTypeCount; ++kind)
    {
        GUIData::GetBulletBillBoards(kind)->push_back(Fake<pf::Billboard>(2));
        GUIData::GetBulletMarkBillBoards(kind)->push_back(Fake<pf::Billboard>(3));
    }
    for (unsigned char team = 0; team < 2; ++team)
    {
        GUIData::GetRespawnBillBoards(team)->push_back(Fake<pf::Billboard>(4));
        GUIData::GetDeadMarkBillBoards(team)->push_back(Fake<pf::Billboard>(5));
        // The skill pools exist per hero and per team, so both loops are needed to reach each of
        // them.
        for (unsigned char hero = 0; hero < GUIData::kHeroCount; ++hero)
            GUIData::GetSkillBillBoards(hero, team)->push_back(Fake<pf::Billboard>(6));
    }
    GUIData::GetDamageLabels()->push_back(Fake<pf::Label>(1));
    GUIData::GetScoreActionLabels()->push_back(Fake<pf::Label>(2));
    GUIData::SetLoadingScreenLayer(Fake<pf::ColorLayer>(1));
    GUIData::SetDamageOffsetX(3.0f);
    GUIData::SetCaptainXMarkIcon(Fake<pf::ImageNode>(1));
    GUIData::SetAimZoomSprite(1, Fake<pf::ImageNode>(2));
    GUIData::SetZoomSprite(Fake<pf::ImageNode>(3));
    GUIData::SetZoomSlider(Fake<pf::ValueSlider>(1));
    GUIData::SetCharacterHurtSprite(Fake<pf::ImageNode>(4));
    GUIData::SetWeaponUI(Fake<UIWeapon>(1));
    GUIData::SetBuffUI(Fake<UIBuff>(1));
    GUIData::SetChattingXSprite(Fake<pf::ImageNode>(5));
    GUIData::SetDirectionBackgroundSprite(Fake<pf::ImageNode>(6));
    GUIData::SetDirectionSprite(Fake<pf::ImageNode>(7));
    GUIData::SetMainChattingLayer(Fake<pf::LayerNode>(1));
    GUIData::SetMainChatLayerPos({1.0f, 2.0f});
    GUIData::SetHideUIToGameEnd({Fake<pf::SceneNode>(1)});
    GUIData::SetServerInspectorPopupUI(Fake<ServerInspectPopupUI>(1));
    GUIData::SetIsPossibleBattleRoyalInventory(true);
    GUIData::SetRootWidgetComposite(Fake<WidgetComposite>(1));
    GUIData::SetMessageWidgetComposite(Fake<WidgetComposite>(2));
    GUIData::SetTouchUILayer(Fake<pf::LayerNode>(2));
    GUIData::SetCharacterBoundingBoxDrawNode(Fake<pf::VectorLines3D>(1));
    // Both character indexes start at 1, so 1 would not count as a change here.
    GUIData::SetSelectedCharacterIndex(4);
    GUIData::SetScrollCharacterIndex(5);
    GUIData::SetSelectedEquipIndex(1);
    GUIData::SetSelectedChargeTabIndex(2);
    GUIData::SetSelectedChargeIndex(3);
    GUIData::SetSelectedMedal(4);
    GUIData::SetBuyPopupIndex(5);
    GUIData::SetSelectedTab(6);
    GUIData::SetIsSelectCharList(false);
    GUIData::SetLobbyUIButtonIndex(7);
    GUIData::SetLobbyInventoryWidgetCompositeIndex(8);
    GUIData::SetLobbyUIRootWidgetComposite(Fake<WidgetComposite>(3));
    GUIData::SetLobbyUIButtonWidgetComposite(Fake<WidgetComposite>(4));
    GUIData::SetMessagePopupWidgetComposite(Fake<WidgetComposite>(5));
    GUIData::SetDailyBonusPopupWidgetComposite(Fake<WidgetComposite>(6));
    GUIData::SetSettingPopupWidgetComposite(Fake<WidgetComposite>(7));
    GUIData::SetCrewPopupWidgetComposite(Fake<WidgetComposite>(8));
    GUIData::SetSelectCharacterUIWidgetComposite(Fake<WidgetComposite>(9));
    GUIData::SetHeroHelpPopupUIWidgetComposite(Fake<WidgetComposite>(10));
    GUIData::SetSelectCountryUIWidgetComposite(Fake<WidgetComposite>(11));
    GUIData::SetNoticeInviteRootWidgetComposite(Fake<WidgetComposite>(12));
    GUIData::SetNoticeTeamRootWidgetComposite(Fake<WidgetComposite>(13));
    GUIData::SetNoticeTeamCancelWidgetComposite(Fake<WidgetComposite>(14));

    GameData::SetGameState(3);
    GameData::SetIsReleaseGame(true);
    GameData::SetLobbyGameTime(100);
    GameData::SetLobbySnailGameTime(200);
    GameData::SetIsLobbyNeedUpdate(true);
    GameData::SetGameTime(1.0f);
    GameData::SetTownTime(2.0f);
    GameData::SetAITime(3.0f);
    GameData::SetGameStateTime(4.0f);
    GameData::SetSendContribPacketTime(5.0f);
    GameData::SetBattleRoyalEnteredTime(6.0f);
    GameData::SetBattleRoyalWaitedTime(7.0f);
    GameData::SetIsTutorial(true);
    GameData::SetIsSingle(false);
    GameData::SetIsUseCustomTeam(true);
    GameData::SetCustomTeamIndex(9);
    GameData::SetBattleRoyalFireArea(Fake<pf::ColorLayer>(2));
    GameData::SetBattleRoyalFadeInOutLayer(Fake<pf::ColorLayer>(3));
    GameData::SetBattleRoyalFireAreaCheckIndex(2);
    GameData::SetBattleRoyalSelectAreaCount(3);
    GameData::SetMVPUserIndex(0, 11);
    GameData::SetMVPUserIndex(1, 12);
    GameData::SetAcquiredEventItemCount(4);
    GameData::SetAcquiredEventGoldCount(5);
    GameData::SetSarnPointInAction(6);
    GameData::SetTormoPointInAction(7);
    GameData::SetSarnPoint(8);
    GameData::SetTormoPoint(9);
    GameData::SetSnailSarnPoint(10);
    GameData::SetSnailTormoPoint(11);
    // The limit starts at 15, so a lower number is as good a change as a higher one.
    GameData::SetCharDrawLimit(4);
    GameData::SetBattleRoyalStartUserCount(40);
    GameData::SetPumpMotionSoundIndex(3);
    GameData::SetPumpMotionStartTime(8.0f);
    GameData::SetIsPlayingGuildMatch(true);
    GameData::SetIsPlayingBattleRoyal(true);
    GameData::SetIsPlayingLeagueMatch(true);
    GameData::SetIsOptimizeTest(false);
    GameData::SetItemManager(Fake<ItemManager>(1));
    GameData::SetIsForGeneralPurposeInBattleRoyal(true);
    GameData::SetIsPlayElectricSound(true);
    GameData::SetIsFriendlyMode(true);
    // The team is added to the snail's points and the seat to the user index, which keeps the
    // values apart from each other and from zero.
    for (unsigned char team = 0; team < 2; ++team)
    {
        GameData::SetSnailHP(team, 50 + team);
        for (unsigned char can = 0; can < 4; ++can)
            GameData::SetSarnCanHasUserIndex(team, can, 20u + can);
    }
    GameData::SetIsVisibleSnail(true);
    for (unsigned char target = 0; target < 7; ++target)
    {
        GameData::SetTargetType(target, 1);
        GameData::SetTargetCurrentPoint(target, 2);
        GameData::SetTargetHP(target, 3);
    }
    GameData::SetIsCharacterTormoBottleTouched(true);
    GameData::SetIsCharacterSarnBottleTouched(true);
    GameData::SetBottleFillPoint(12);
    GameData::SetBattleRoyalMaxUserCount(60);
    GameData::SetIsTest(true);
    GameData::SetIsDebugFlag(true);
    GameData::SetBRSrvUseRate(13);
    GameData::SetChargingWeaponSoundIndex(14);
    GameData::SetPartyInviteUserSequence(15);
    GameData::SetPartyMasterUserSequence(16);
    GameData::SetFriendRoomInviteUserSequence(17);
    GameData::SetIsOneUpdate(true);

    InputData::SetJoystickTouchID(3);
    InputData::SetIsZoom(true);
    InputData::SetIsReloadZoom(true);
    InputData::SetIsTouchedMove(true);
    InputData::SetIsEnableTouch(false);
    InputData::SetChattingButton(Fake<pf::Button>(1));
    InputData::SetChatTypeButton(Fake<pf::Button>(2));
    InputData::SetShootButton(Fake<pf::Button>(3));
    InputData::SetWaitRotateEventTime(1.0f);
    InputData::SetIsActiveTriggerButton(true);
    InputData::SetIsTempCanJump(false);
    InputData::SetIsTempCanReload(true);
    // Overwrites each key mapping as a whole; 100 + id gives each entry its own number, so a
    // mapping that was missed or swapped can be told apart.
    for (int id = 0; id < InputData::KeyMappingCount; ++id)
        *InputData::GetMappingData(static_cast<InputData::KeyMapping>(id)) =
            InputData::KeyMappingData{InputData::Mouse, true, true, true, 100 + id, 1.0f, 2.0f};

    MapData::SetMapType(3);
    MapData::SetNextMapType(4);
    MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO); // the ad's reward step below plays no music then
    MapData::SetNextMode(7);
    MapData::SetStageType(2);
    MapData::SetTownScene(Fake<TownScene>(1));
    MapData::SetGameScene(Fake<GameScene>(1));
    MapData::SetLoadingScene(Fake<LoadingScene>(1));
    MapData::SetLayer(Fake<pf::LayerNode>(3));
    for (unsigned char slot = 0; slot < MapData::kMapSlotCount; ++slot)
    {
        MapData::SetTextureCube(slot, Fake<pf::CubeTexture>(slot + 1));
        MapData::SetSkyBox(slot, Fake<pf::SkyBox>(slot + 1));
    }
    MapData::SetLoadMapIndex(4);
    for (unsigned char mode = 0; mode < MapData::kGameModeCount; ++mode)
        MapData::SetIsNeedLoadMode(mode, true);
    MapData::SetVillageGridManager(Fake<VillageGridMgr>(1));
    MapData::SetVillageMasterUserIndex(9);
    MapData::SetDebugDrawNode(Fake<pf::VectorLines3D>(2));

    SystemPacketReceive::CreateSocketManager();
    NetData::SetSelectedNetTag(4);
    NetData::SetIsOffline(true);
    NetData::SetIsExitOffline(true);
    NetData::SetIsSkipUpdate(true);
    NetData::SetIsConnect(true);
    NetData::SetIsEndServer(true);
    NetData::SetMessageMode(1);
    NetData::SetLobbyMessageMode(2);
    NetData::SetTownMessageMode(3);
    NetData::SetSelectServerIndex(4);
    NetData::SetPreviousRegion(5);
    NetData::SetAccessCount(6);
    NetData::SetDBLoginTime(7.5);
    NetData::SetNoticeString("closed for a while");
    NetData::SetCrossPlatformMatchFlag(1);
    // Filled through the pointer the getter returns, with 1 to 8, so that none of the eight bytes
    // is left at zero.
    for (int i = 0; i < 8; ++i)
        NetData::GetTimeInformation()[i] = static_cast<std::int8_t>(i + 1);
    NetData::SetJoinToday(1);
    NetData::SetLoginCount(8);
    NetData::SetDailyBonusState(2);
    NetData::SetLobbyResetTime(1.0f);
    NetData::SetLobbyOneSecondsUpdateTime(2.0f);
    NetData::SetTownMailBoxUpdateTime(3.0f);
    // The world information is changed in place through its pointer, so the entry list and each
    // counter are set one by one.
    WorldInfor* world = NetData::GetWorldInformation();
    world->btWorldState = 1;
    world->lstEntries.AddTail(Fake<void>(1));
    world->btSlotCount = 2;
    world->btRecordCount = 3;
    NetData::SetGameServiceConnectionStatus(2);
    NetData::SetDisconnectListenerController(Fake<pf::PadListener>(1));

    // The ad manager along an ad's road: the reward step of a lobby ad comes after the next ad has
    // shown, so that ad's kind stays with the finished flag; a show that fails keeps its node.
    Korvanta::AdManager* ads = PurchaseData::GetAdManager();
    pf::HostBridge& host = pf::HostBridge::Get();
    // ShowAds depends on the platform side being there, so both methods are defined first; "()Z"
    // is a method without arguments that returns a boolean.
    host.Define("KorvantaRewardedAd", "IsReady", "()Z", [] { return true; });
    host.Define("KorvantaRewardedAd", "Show", "()V", [] {});
    // The order matters: the first ad finishes, the second is shown before any timer has run, and
    // only then does runTimers let the first ad's delayed step happen. Running the timers earlier
    // would leave a different ad kind in the manager.
    EXPECT_TRUE(ads->ShowAds(5, Fake<pf::SceneNode>(2), Korvanta::AdManager::AD_KIND_LOBBY));
    ads->OnFinishAds();
    EXPECT_TRUE(ads->ShowAds(6, Fake<pf::SceneNode>(3), Korvanta::AdManager::AD_KIND_SHOP_GOLD));
    pf::Scheduler::Get().runTimers(1.0f);
    EXPECT_TRUE(ads->IsFinishedAds());
    // Taking only Show away makes the next ShowAds fail while IsReady still answers true, which is
    // how the failed-show state is reached.
    host.Undefine("KorvantaRewardedAd", "Show", "()V");
    EXPECT_FALSE(ads->ShowAds(7, Fake<pf::SceneNode>(4), Korvanta::AdManager::AD_KIND_LOBBY));
    ads->SetPlayingAd(true);
    // The callbacks do nothing; they are passed so that the manager has something stored to be
    // reset.
    ads->RequestAds_Cancel([](bool) {});
    ads->RequestAds_BattleRoyal([](bool) {});
    // Day 0 of the server's clock, the day of the account's last ad: the new-day callback waits.
    ads->SetServerTime(1000);
    ads->UpdateADsInitCycle([](bool) {});
    ads->SetADXRewardInfo(1, 50);
    Korvanta::AdManager::s_pLobby = Fake<CommonScene>(1);
    PurchaseData::SetAdsButton(Fake<pf::Button>(4));
    PurchaseData::SetIsAdsButtonClick(true);

    WeaponData::SetCenter({480.0f, 270.0f});
    WeaponData::SetNearDistance(12.0f);
    // The getter gives the shared default record itself, so this write changes what later callers
    // see. ExpectStartValues compares that record with zero and would notice if the 40 stayed.
    WeaponData::GetDefaultWeaponData()->m_nDamage = 40;
    for (unsigned char category = 0; category < WeaponData::kWeaponStatCategoryCount; ++category)
        WeaponData::SetMaxStat(category, 10.0f + category);
}

// The start-values run (ctest test_common.start_values) plays these two in this order in one
// process: what the first leaves in every group of the store must not reach the second. Each value
// the groups' resets restore is compared with what this process held before any test ran.
TEST(SharedStoreTest, ATestLeavesEveryGroupChanged)
{
    // A plain TEST is used because the fixture's TearDown would undo part of the changes before
    // the next test could meet them.
    pf::Runtime::ResetForTest();
    ChangeEveryStoreValue();
    // Clears what the ad steps left in the runtime. The store must keep its changed values through
    // this call, as the loop below requires.
    pf::Runtime::ResetForTest();

    const std::vector<testsupport::StoreValue>& start = testsupport::SharedStoreStartValues();
    const std::vector<testsupport::StoreValue> now = testsupport::SharedStoreValues();
    // The two lists are compared position by position, so unequal lengths would read past the end
    // of one of them.
    ASSERT_EQ(now.size(), start.size());
    // Here equality is the failure: a value that still matches its start was not changed, so the
    // next test could not show that it is restored. ADD_FAILURE does not stop the loop, so one run
    // names all such values.
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].text == start[i].text)
            ADD_FAILURE() << now[i].name << " still holds its start value " << now[i].text
                          << ": the next test would not see whether the reset restores it";
}

TEST(SharedStoreTest, TheNextTestStartsFromTheStartValues)
{
    // Calls no reset of its own, so it sees the store just as it stands when the test begins.
    ExpectStartValues();

    const std::vector<testsupport::StoreValue>& start = testsupport::SharedStoreStartValues();
    const std::vector<testsupport::StoreValue> now = testsupport::SharedStoreValues();
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(start.empty());
    ASSERT_EQ(now.size(), start.size());
    for (std::size_t i = 0; i < now.size(); ++i)
    {
        // If the names at one position differ, the texts belong to different values and comparing
        // them is pointless, so the test stops at once.
        ASSERT_EQ(now[i].name, start[i].name);
        // A wrong value is reported and the loop goes on, so a group whose reset forgets several
        // values shows them all in one run.
        if (now[i].text != start[i].text)
            ADD_FAILURE() << now[i].name << " is " << now[i].text
                          << " as the test starts; a new process holds " << start[i].text;
    }
}

} // namespace
