/*
 * Exercises a 3D character preview by dressing it, changing its hero, team colour and animation,
 * and then reading the result back from the scene. The fixture loads the item table and registers
 * a few animation clips before each test, and Make puts a preview on a fresh screen. The checks
 * look at models by bone and tag, at mesh textures, at running actions and their elapsed time, and
 * at logged assertion texts. Tests step time through the rig, which makes animation phases
 * predictable enough to compare as numbers. Teardown releases the preview before the item table it
 * was dressed from.
 */
#include "UI/Preview/PreviewCharacter.h"

#include "Cloud/CharData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "System/Animate3DExtends.h"
#include "UI/Preview/PreviewEquipItem.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using PC = PreviewCharacter;

const std::string kHead = "ch02_Bip001 Head";
const std::string kSpine = "ch02_Bip001 Spine";
const std::string kProp = "ch02_Bip001 Prop1";
const std::string kForearm = "ch02_Bip001 L Forearm";
// These two textures stand for the teams in the checks: meshes that follow the team show kSarn for
// Sarn and kTormo for Tormo.
const std::string kSarn = "ch02_03_body1.png";
const std::string kTormo = "ch02_03_eye.png";

// Item keys of the sample table.
constexpr int kRaincoat = 211;   // body, 1.5 s clip of its own
constexpr int kGoggles = 231;    // helmet part
constexpr int kBandana = 2031;   // follows the team colour
constexpr int kTwinPistol = 110; // weapon kind 2

// Works only once SetUp has initialized the item table. The pointer refers to a record of that
// table, so it must not be kept past the release in TearDown.
const StItemData* ItemByKey(int key)
{
    return ReferenceManager::Item.Items().GetData(key);
}

// For an endless loop the position lies in the wrapped inner action, so that one is read. A null
// action or one without a duration gives -1, which no real phase equals, so a comparison against
// it fails instead of passing by accident.
float PhaseOf(pf::Action* action)
{
    if (auto* loop = dynamic_cast<pf::RepeatForever*>(action))
        return loop->getInner()->getElapsed();
    auto* timed = dynamic_cast<pf::TimedAction*>(action);
    return timed ? timed->getElapsed() : -1.0f;
}

class PreviewCharacterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
        // The store only points at clips: the first ones registered stay alive for every test.
        static std::vector<pf::Ref<pf::Clip3D>> keep;
        // State and kind together form the animation key, kind * 1000 + state: the pair (0, 5)
        // runs under key 5000 and (24, 1) under 1024. Tests that need a pair without a clip use
        // ones absent here, such as (3, 4) and (24, 9).
        const struct
        {
            unsigned char state, kind;
            const char* file;
        } clips[] = {{0, 0, "ch02_01_idle07.c3b"},
                     {0, 1, "ch02_01_idle01.c3b"},
                     {0, 2, "ch02_01_idle06.c3b"},
                     {0, 5, "ch02_01_idle04.c3b"},
                     {24, 1, "ch02_01_emotion01.c3b"}};
        for (const auto& c : clips)
        {
            Cloud::CharData::AddCharacterAnimation(c.state, c.kind, c.file);
            keep.emplace_back(Cloud::CharData::GetCharacterAnimation(c.state, c.kind));
        }
    }
    void TearDown() override
    {
        // m_preview is null when creation failed or when a test has already dropped its preview.
        // The release has to come before the item table goes.
        if (m_preview)
            m_preview->Release();
        Communication::Release();
        ReferenceManager::Item.Release();
    }

    // Returns null without touching the screen when the preview can't be created, so callers
    // assert on the result first. The member is a plain pointer, and it is the screen, as parent,
    // that holds the preview during the test.
    PC* Make(Char hero)
    {
        m_preview = PC::create(hero);
        if (m_preview)
            m_screen->addChild(m_preview);
        return m_preview;
    }

    pf::SceneNode* Bone(const std::string& name) { return m_preview->getAttachNode(name); }
    // Gives null both when nothing on the bone has the tag and when the node found is not a model.
    // The bone itself must exist, since its result is used unchecked.
    pf::ModelNode* OnBone(const std::string& bone, int tag)
    {
        return dynamic_cast<pf::ModelNode*>(Bone(bone)->getChildByTag(tag));
    }
    // The tag contains the hero number, so helmets of several heroes can hang on the head bone
    // together and be told apart, one shown and the others hidden.
    pf::ModelNode* Helmet(Char hero) { return OnBone(kHead, PC::kHelmetTagBase + hero); }
    pf::ModelNode* Tail() { return OnBone(kSpine, PC::kTailTag); }

    // The text includes the source line, for example "Classes/PreviewCharacter
    // function:ChangeColor line:186". Moving the assertions within PreviewCharacter therefore
    // means updating the numbers passed here.
    bool Logged(const char* function, int line) const
    {
        const std::string text =
            std::string("Classes/PreviewCharacter function:") + function + " line:" + std::to_string(line);
        return pf::SysLog::Get().Contains(text);
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    PC* m_preview = nullptr;
};

TEST_F(PreviewCharacterTest, ANewPreview)
{
    ASSERT_NE(Make(5), nullptr);
    EXPECT_EQ(m_preview->GetCharacter(), 5);
    EXPECT_EQ(m_preview->GetColor(), GAME_TEAM_SARN);
    EXPECT_EQ(m_preview->getLightMask(), 8u);
    EXPECT_EQ(m_preview->getCameraMask(), 1);
    EXPECT_EQ(m_preview->getContentSize(), pf::Extent2(6.0f, 7.5f));

    pf::ModelNode* helmet = Helmet(5);
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->getFile(), "helmet5.c3b");
    EXPECT_TRUE(helmet->isVisible());
    EXPECT_EQ(helmet->getLightMask(), 8u);
    EXPECT_EQ(helmet->getCameraMask(), 1);
    EXPECT_EQ(Tail(), nullptr);

    pf::Billboard* shadow = nullptr;
    // The shadow is searched for by its type among the direct children; if there were several
    // billboards, the last would be the one checked.
    for (pf::SceneNode* child : m_preview->getChildren())
        if (auto* b = dynamic_cast<pf::Billboard*>(child))
            shadow = b;
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getMode(), pf::Billboard::Mode::ViewPlaneOriented);
    EXPECT_EQ(shadow->getContentSize(), pf::Extent2(25.0f, 6.0f));
    EXPECT_EQ(shadow->getCameraMask(), 1);

    // Team Sarn on the body; the idle loop of kind 1, its pose already shown.
    EXPECT_EQ(m_preview->getMeshByIndex(1)->getTextureFile(), kSarn);
    // Mesh 0 carries the texture of the other team: kTormo while the preview is Sarn, and kSarn
    // after the change to Tormo in the TeamColours test.
    EXPECT_EQ(m_preview->getMeshByIndex(0)->getTextureFile(), kTormo);
    EXPECT_EQ(m_preview->GetAnimationKey(), 1000);
    ASSERT_NE(m_preview->GetCurrentLoop(), nullptr);
    EXPECT_EQ(m_preview->getActionByTag(1000), m_preview->GetCurrentLoop());
    // The phase is 0.01 and not 0 because starting a loop already moves it by a small step, which
    // puts the first pose on the model before any frame has run.
    EXPECT_FLOAT_EQ(PhaseOf(m_preview->GetCurrentLoop()), 0.01f);
    // The bound includes kPartCount itself, one further than the other loops over parts, so that
    // an index past the last part must also answer false and null.
    for (unsigned char part = 0; part <= PC::kPartCount; ++part)
    {
        EXPECT_FALSE(m_preview->IsEquipped(part));
        EXPECT_EQ(m_preview->GetEquipped(part), nullptr);
    }
}

TEST_F(PreviewCharacterTest, NoBodyNoPreview)
{
    pf::ModelBook::Get().MarkMissing("ch02_01.c3b");
    // Called directly and not through Make, so m_preview remains null and TearDown has nothing to
    // release.
    EXPECT_EQ(PC::create(5), nullptr);
}

TEST_F(PreviewCharacterTest, ItemTypesToParts)
{
    // The position in the array is the item type. Types 0, 1 and 5 all lead to the weapon part,
    // and type 8 is the first without a part.
    const PC::EquipPart parts[] = {PC::PART_WEAPON, PC::PART_WEAPON, PC::PART_HEAD,
                                   PC::PART_BODY,   PC::PART_BACK,   PC::PART_WEAPON,
                                   PC::PART_HELMET, PC::PART_HAIR,   PC::PART_NONE};
    for (unsigned char type = 0; type <= 8; ++type)
        EXPECT_EQ(PC::ConvertToPart(type), parts[type]) << int(type);
    EXPECT_EQ(PC::ConvertToPart(51), PC::PART_NONE);
    EXPECT_EQ(PC::MakeTag(ItemByKey(kGoggles)), 231 + 600000);
    // Kind 1 and state 24 give 1 * 1000 + 24 = 1024. The tests below use the same rule in reverse
    // when they look actions up by tag.
    EXPECT_EQ(PC::MakeAnimationTag(24, 1), 1024);
}

// One preview through the equipment rules.
TEST_F(PreviewCharacterTest, Equipment)
{
    ASSERT_NE(Make(5), nullptr);
    pf::ModelNode* helmet = Helmet(5);
    ASSERT_NE(helmet, nullptr);

    // The same item twice: one model, attached once.
    m_preview->Equip(1, 2); // sailor cap
    PreviewEquipItem* cap = m_preview->GetEquipped(PC::PART_HEAD);
    ASSERT_NE(cap, nullptr);
    EXPECT_TRUE(helmet->isVisible()) << "a head costume leaves the hero helmet on";
    // Counted after the cap was attached, so the number includes it. An equal count later shows
    // that no second copy was hung on the bone.
    const std::size_t onHead = Bone(kHead)->getChildrenCount();
    m_preview->Equip(ItemByKey(201));
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_HEAD), cap);
    EXPECT_EQ(Bone(kHead)->getChildrenCount(), onHead);
    EXPECT_EQ(cap->getParent(), Bone(kHead));

    // Hidden, then equipped again: the cached model comes back where it was.
    m_preview->UnEquip(PC::PART_HEAD);
    EXPECT_FALSE(cap->isVisible());
    // Taking an item off only hides it: IsEquipped turns false while GetEquipped still returns the
    // model. Code that wants to know what is worn has to ask IsEquipped.
    EXPECT_FALSE(m_preview->IsEquipped(PC::PART_HEAD));
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_HEAD), cap);
    m_preview->Equip(1, 2);
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_HEAD), cap);
    EXPECT_TRUE(cap->isVisible());
    EXPECT_EQ(Bone(kHead)->getChildrenCount(), onHead);

    // Another item of the part replaces it; the first stays cached and hidden.
    m_preview->Equip(2, 2);
    PreviewEquipItem* crown = m_preview->GetEquipped(PC::PART_HEAD);
    ASSERT_NE(crown, nullptr);
    EXPECT_NE(crown, cap);
    EXPECT_FALSE(cap->isVisible());

    // A helmet piece hides the hero helmet; UnEquip(4) gives it back.
    m_preview->Equip(ItemByKey(kGoggles));
    EXPECT_TRUE(m_preview->IsEquipped(PC::PART_HELMET));
    EXPECT_FALSE(helmet->isVisible());
    // Head costume and helmet piece are separate parts although both cover the head, and only the
    // helmet piece decides whether the hero helmet shows.
    m_preview->UnEquip(PC::PART_HEAD);
    EXPECT_FALSE(helmet->isVisible()) << "taking the head costume off leaves the helmet piece on";
    // The crown goes back on first, so the hero helmet is seen to return while a head costume is
    // worn.
    m_preview->Equip(2, 2);
    m_preview->UnEquip(PC::PART_HELMET);
    EXPECT_TRUE(helmet->isVisible());
    EXPECT_FALSE(m_preview->IsEquipped(PC::PART_HELMET));

    // Items above type 7 are never shown; a missing record changes nothing.
    const std::size_t children = m_preview->getChildrenCount();
    m_preview->Equip(ItemByKey(501)); // a toy, type 51
    m_preview->Equip(99, 3);
    m_preview->Equip(nullptr);
    EXPECT_EQ(m_preview->getChildrenCount(), children);
    EXPECT_FALSE(m_preview->IsEquipped(PC::PART_NONE));

    // League costumes: on with their record, off without.
    m_preview->UnEquip(PC::PART_HEAD);
    m_preview->Equip(ItemByKey(202)); // has a league record
    EXPECT_TRUE(m_preview->IsEquipped(PC::PART_HEAD));
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_HEAD)->GetItemKey(), 202);
    m_preview->Equip(ItemByKey(243)); // hair without a league record
    // No hair was put on earlier in this test, so null means that no model was made at all, not
    // just that one was hidden.
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_HAIR), nullptr);

    // UnEquipAll hides everything and leaves the helmet shown.
    m_preview->Equip(ItemByKey(kGoggles));
    m_preview->UnEquipAll();
    for (unsigned char part = 0; part < PC::kPartCount; ++part)
        EXPECT_FALSE(m_preview->IsEquipped(part)) << int(part);
    EXPECT_TRUE(helmet->isVisible());
}

TEST_F(PreviewCharacterTest, ItemsOnTheirBones)
{
    ASSERT_NE(Make(5), nullptr);
    m_preview->Equip(ItemByKey(kTwinPistol));
    m_preview->Equip(ItemByKey(kRaincoat));
    m_preview->Equip(1, 4); // duck float
    PreviewEquipItem* twin = m_preview->GetEquipped(PC::PART_WEAPON);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getParent(), Bone(kProp));
    ASSERT_NE(twin->GetSubModel(), nullptr);
    // The second pistol hangs on the forearm and not under the first one, so each follows its own
    // hand.
    EXPECT_EQ(twin->GetSubModel()->getParent(), Bone(kForearm));
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_BODY)->getParent(), m_preview) << "no bone: on the body";
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_BACK)->getParent(), Bone(kSpine));

    // Another weapon hides the twin pistols, the second one with them.
    m_preview->Equip(1, 0);
    EXPECT_FALSE(twin->isVisible());
    // Hiding the first pistol does not reach the second through the scene tree, because they have
    // different parents. It has to be hidden explicitly, and this line would catch it being left
    // behind.
    EXPECT_FALSE(twin->GetSubModel()->isVisible());
}

TEST_F(PreviewCharacterTest, HeroChangesAndTheTail)
{
    ASSERT_NE(Make(11), nullptr);
    pf::ModelNode* tail = Tail();
    pf::ModelNode* hood = Helmet(11);
    ASSERT_NE(tail, nullptr);
    ASSERT_NE(hood, nullptr);
    EXPECT_TRUE(tail->isVisible());
    // The tail starts with light mask 1, whereas a new helmet has 8, so the two must not be
    // assumed to share a mask until setLightMask is called with true.
    EXPECT_EQ(tail->getLightMask(), 1u);
    EXPECT_EQ(tail->getColor(), pf::Color3B::SARN);

    m_preview->ChangeCharacter(2);
    EXPECT_FALSE(tail->isVisible());
    EXPECT_FALSE(hood->isVisible());
    ASSERT_NE(Helmet(2), nullptr);
    EXPECT_TRUE(Helmet(2)->isVisible());

    m_preview->ChangeCharacter(11);
    // The same pointer as before the change to hero 2: the tail was hidden in between, not
    // destroyed and loaded again.
    EXPECT_EQ(Tail(), tail) << "the cached tail";
    EXPECT_TRUE(tail->isVisible());
    EXPECT_EQ(Helmet(11), hood);
    EXPECT_TRUE(hood->isVisible());
    EXPECT_FALSE(Helmet(2)->isVisible());
    // A single child on the spine shows that returning to hero 11 did not attach the tail a second
    // time.
    EXPECT_EQ(Bone(kSpine)->getChildrenCount(), 1u);
}

// Hero 28 wears its own helmet; the one shown before is not brought back.
TEST_F(PreviewCharacterTest, HeroTwentyEightWearsItsOwnHelmet)
{
    ASSERT_NE(Make(5), nullptr);
    m_preview->ChangeCharacter(28);
    EXPECT_FALSE(Helmet(5)->isVisible());
    ASSERT_NE(Helmet(28), nullptr);
    // The model file is helmet0 although the tag is built from 28, so the file name can't be
    // derived from the hero number for this hero.
    EXPECT_EQ(Helmet(28)->getFile(), "helmet0.c3b");
    EXPECT_TRUE(Helmet(28)->isVisible());
    m_preview->ChangeCharacter(7);
    // Both earlier helmets have to be hidden by now, the one from two heroes ago as well as the
    // last one.
    EXPECT_FALSE(Helmet(5)->isVisible());
    EXPECT_FALSE(Helmet(28)->isVisible());
    EXPECT_TRUE(Helmet(7)->isVisible());
}

TEST_F(PreviewCharacterTest, HeroTwentyOneHelmetWritesDepthOnceDressed)
{
    ASSERT_NE(Make(21), nullptr);
    EXPECT_FALSE(Helmet(21)->isForceDepthWrite());
    // Type 3 is a body costume. Until one is put on, the helmet keeps depth writing unforced, as
    // checked above.
    m_preview->Equip(1, 3);
    EXPECT_TRUE(Helmet(21)->isForceDepthWrite());
}

TEST_F(PreviewCharacterTest, TeamColours)
{
    ASSERT_NE(Make(11), nullptr);
    m_preview->Equip(ItemByKey(kBandana));
    PreviewEquipItem* bandana = m_preview->GetEquipped(PC::PART_HEAD);
    ASSERT_NE(bandana, nullptr);
    EXPECT_EQ(bandana->getMeshByIndex(3)->getTextureFile(), kSarn) << "refreshed when made";

    m_preview->ChangeColor(GAME_TEAM_TORMO);
    EXPECT_EQ(m_preview->GetColor(), GAME_TEAM_TORMO);
    EXPECT_EQ(m_preview->getMeshByIndex(1)->getTextureFile(), kTormo);
    // Meshes 1 and 2 of the body take the team's own texture, and mesh 0 changes the opposite way.
    // On the helmet and the bandana it is mesh 3 that takes the team's own.
    EXPECT_EQ(m_preview->getMeshByIndex(2)->getTextureFile(), kTormo);
    EXPECT_EQ(m_preview->getMeshByIndex(0)->getTextureFile(), kSarn);
    EXPECT_EQ(Tail()->getColor(), pf::Color3B::TORMO);
    EXPECT_EQ(Helmet(11)->getMeshByIndex(3)->getTextureFile(), kTormo);
    EXPECT_EQ(Helmet(11)->getMeshByIndex(0)->getTextureFile(), kSarn);
    EXPECT_EQ(bandana->getMeshByIndex(3)->getTextureFile(), kTormo);
    EXPECT_EQ(bandana->getMeshByIndex(0)->getTextureFile(), kSarn);

    // A raw team byte of 0 must mean Sarn; the mannequin test covers byte 1, which gives Tormo.
    // The cast makes the argument a byte, as a plain 0 would be an int.
    m_preview->ChangeColor(static_cast<unsigned char>(0));
    EXPECT_EQ(m_preview->getMeshByIndex(1)->getTextureFile(), kSarn);
    EXPECT_EQ(Tail()->getColor(), pf::Color3B::SARN);
    EXPECT_EQ(bandana->getMeshByIndex(3)->getTextureFile(), kSarn);
}

// Heroes 15, 19 and 20 take the diffuse texture of their helmet's material of the team.
TEST_F(PreviewCharacterTest, HelmetMaterialsByTeam)
{
    for (Char hero : {15, 19, 20})
    {
        ASSERT_NE(Make(hero), nullptr);
        const std::string base = "helmet" + std::to_string(hero);
        // A new preview is already Sarn, so Tormo comes first and both checks then follow a real
        // change. For hero 15 the expected files are helmet15_b.png and then helmet15_a.png.
        m_preview->ChangeColor(GAME_TEAM_TORMO);
        EXPECT_EQ(Helmet(hero)->getMeshByIndex(0)->getTextureFile(), base + "_b.png");
        m_preview->ChangeColor(GAME_TEAM_SARN);
        EXPECT_EQ(Helmet(hero)->getMeshByIndex(0)->getTextureFile(), base + "_a.png");
        m_preview->Release();
        m_preview->removeFromParent();
        // Cleared because the preview may be gone once it has left the screen, and TearDown would
        // otherwise call Release on it.
        m_preview = nullptr;
    }
}

TEST_F(PreviewCharacterTest, AssertionLines)
{
    // The file has to be marked before Make, since creating hero 11 already colours the tail and
    // that is where the first logged line comes from.
    pf::ModelBook::Get().MarkMissing("tail11.c3b");
    ASSERT_NE(Make(11), nullptr);
    EXPECT_TRUE(Logged("ChangeColor", 186));
    // The rest of the change holds.
    m_preview->ChangeColor(GAME_TEAM_TORMO);
    EXPECT_EQ(m_preview->getMeshByIndex(1)->getTextureFile(), kTormo);
    EXPECT_EQ(Helmet(11)->getMeshByIndex(3)->getTextureFile(), kTormo);

    m_preview->ChangeAnimationByWeapon(nullptr);
    EXPECT_TRUE(Logged("ChangeAnimationByWeapon", 219));

    // Marked before the item is equipped for the first time, so there is no cached model to fall
    // back on.
    pf::ModelBook::Get().MarkMissing("cs_hair_braids");
    m_preview->Equip(2, 7);
    EXPECT_TRUE(Logged("AttachMesh", 276));
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_HAIR), nullptr);
}

// Loop A for 0.35 s, then B: B starts at A's phase and takes the two pose steps; the body costume
// runs its copy of B under B's key in the same phase.
TEST_F(PreviewCharacterTest, LoopsCarryTheirPhase)
{
    ASSERT_NE(Make(5), nullptr);
    m_preview->Equip(ItemByKey(kRaincoat));
    PreviewEquipItem* coat = m_preview->GetEquipped(PC::PART_BODY);
    ASSERT_NE(coat, nullptr);
    ASSERT_NE(coat->getActionByTag(1000), nullptr) << "the coat follows loop A at once";

    // Seven steps of 0.05 s on top of the 0.01 from the start give the expected phase of 0.36.
    m_rig.AdvanceTime(0.35f, 0.05f);
    pf::RepeatForever* a = m_preview->GetCurrentLoop();
    const float phaseA = PhaseOf(a);
    EXPECT_NEAR(phaseA, 0.36f, 1e-4f);
    EXPECT_NEAR(PhaseOf(coat->getActionByTag(1000)), phaseA, 1e-4f);

    m_preview->RepeatAnimation(0, 2);
    pf::RepeatForever* b = m_preview->GetCurrentLoop();
    ASSERT_NE(b, a);
    EXPECT_EQ(m_preview->GetAnimationKey(), 2000);
    EXPECT_EQ(b->getTag(), 2000);
    // B takes over A's phase and then moves by its own first pose step: 0.36 + 0.01 = 0.37.
    // Starting B from zero would make the figure jump at each change of weapon.
    EXPECT_NEAR(PhaseOf(b), phaseA + 0.01f, 1e-4f);
    // Exactly one action runs, so loop A was stopped and the two do not pull at the same bones.
    EXPECT_EQ(m_preview->getRunningActionCount(), 1u);
    pf::Action* copy = coat->getActionByTag(2000);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(coat->getRunningActionCount(), 1u);
    EXPECT_NEAR(PhaseOf(copy), PhaseOf(b), 1e-4f);
    m_rig.Advance(0.1f);
    // Checked again after a frame, because equal phases at the start would not show that both run
    // at the same speed.
    EXPECT_NEAR(PhaseOf(copy), PhaseOf(b), 1e-4f);

    // The weapon of the kind that already loops keeps the loop where it is.
    const float before = PhaseOf(b);
    m_preview->ChangeAnimationByWeapon(ReferenceManager::Item.Weapons().GetData(103)); // kind 2
    EXPECT_EQ(m_preview->GetCurrentLoop(), b);
    EXPECT_FLOAT_EQ(PhaseOf(b), before);
    m_preview->Equip(ItemByKey(kTwinPistol)); // kind 2 as well
    EXPECT_EQ(m_preview->GetCurrentLoop(), b);
    EXPECT_FLOAT_EQ(PhaseOf(b), before);

    // A mace weapon loops kind 5 whatever its animation byte; back to A takes the cached loop.
    StWeaponData mace = *ReferenceManager::Item.Weapons().GetData(106);
    mace.m_byAnimationType = 1;
    m_preview->ChangeAnimationByWeapon(&mace);
    // Kind 5 and state 0 make 5000. If the byte set to 1 had been used, the key would be 1000.
    EXPECT_EQ(m_preview->GetAnimationKey(), 5000);
    m_preview->RepeatAnimation(0, 1);
    EXPECT_EQ(m_preview->GetCurrentLoop(), a);

    // Looping the current key again keeps its phase.
    m_rig.Advance(0.2f);
    const float phase = PhaseOf(a);
    m_preview->RepeatAnimation(0, 1);
    // Repeating the current key costs one pose step of 0.01 but does not rewind the loop.
    EXPECT_NEAR(PhaseOf(a), phase + 0.01f, 1e-4f);

    // Without a stored clip nothing changes.
    m_preview->RepeatAnimation(3, 4);
    pf::ModelBook::Get().MarkMissing("nothing.c3b");
    m_preview->RepeatAnimation(std::string("nothing.c3b"), 77);
    EXPECT_EQ(m_preview->GetCurrentLoop(), a);
}

TEST_F(PreviewCharacterTest, TwiceThenBackToTheLoop)
{
    ASSERT_NE(Make(5), nullptr);
    m_preview->Equip(ItemByKey(kRaincoat));
    PreviewEquipItem* coat = m_preview->GetEquipped(PC::PART_BODY);
    m_preview->RepeatAnimation(0, 2);
    pf::RepeatForever* loop = m_preview->GetCurrentLoop();
    // A motion prop on the spine, as the communication motions hang them.
    pf::ModelNode* snowman = pf::ModelNode::create("snowman1.c3b");
    // The prop carries its file name as node name, and it hangs on the bone beside the preview's
    // own items without being one of them.
    snowman->setName("snowman1.c3b");
    Bone(kSpine)->addChild(snowman);

    m_preview->TwiceAnimation(24, 1, true); // a 0.5 s clip
    EXPECT_EQ(m_preview->GetAnimationKey(), 1024);
    EXPECT_NE(m_preview->getActionByTag(1024), nullptr);
    EXPECT_EQ(m_preview->getActionByTag(2000), nullptr);
    ASSERT_NE(coat->getActionByTag(1024), nullptr);
    // Two rounds of the 0.5 s clip last 1.0 s. At 0.75 s the second round is still running, so
    // neither the key nor the prop may have changed yet.
    m_rig.AdvanceTime(0.75f, 0.25f);
    EXPECT_EQ(m_preview->GetAnimationKey(), 1024) << "halfway through the second time";
    EXPECT_TRUE(snowman->isVisible());

    // This brings the total to exactly 1.0 s, and the return to the loop has to happen within the
    // same step, with no idle frame in between.
    m_rig.AdvanceTime(0.25f, 0.25f);
    EXPECT_EQ(m_preview->GetAnimationKey(), 2000);
    // The very loop object from before the motion runs again, not a new one for the same key.
    EXPECT_EQ(m_preview->getActionByTag(2000), loop);
    EXPECT_EQ(m_preview->getActionByTag(1024), nullptr);
    EXPECT_NE(coat->getActionByTag(2000), nullptr);
    EXPECT_FALSE(snowman->isVisible()) << "the props go with the prop flag";

    // Without a clip for the pair nothing changes.
    m_preview->TwiceAnimation(24, 9, false);
    EXPECT_EQ(m_preview->GetAnimationKey(), 2000);
    EXPECT_EQ(m_preview->getActionByTag(2000), loop);
}

TEST_F(PreviewCharacterTest, OnceThenBackToTheLoop)
{
    ASSERT_NE(Make(5), nullptr);
    m_preview->Equip(ItemByKey(kRaincoat));
    PreviewEquipItem* coat = m_preview->GetEquipped(PC::PART_BODY);
    pf::RepeatForever* loop = m_preview->GetCurrentLoop();
    m_preview->OnceAnimation(Animate3DExtends::create(Cloud::CharData::GetCharacterAnimation(24, 1)));
    EXPECT_EQ(m_preview->getActionByTag(1000), nullptr);
    // The coat has one action and it is not its loop, so it plays the single motion along with the
    // body.
    EXPECT_EQ(coat->getRunningActionCount(), 1u);
    EXPECT_EQ(coat->getActionByTag(1000), nullptr);
    m_rig.AdvanceTime(0.5f, 0.25f);
    EXPECT_EQ(m_preview->getActionByTag(1000), loop);
    EXPECT_EQ(m_preview->GetAnimationKey(), 1000);
    EXPECT_NE(coat->getActionByTag(1000), nullptr);
    // A null action must be ignored before the loop is stopped, otherwise the preview would freeze
    // in its last pose.
    m_preview->OnceAnimation(nullptr);
    EXPECT_EQ(m_preview->getActionByTag(1000), loop);
}

TEST_F(PreviewCharacterTest, MannequinOfAPlayer)
{
    ASSERT_NE(Make(5), nullptr);
    UserInfor player;
    player.btChar = 11;
    player.btTeam = 1;
    player.btWeapon1 = 1;
    // With slot 1 chosen, it is this second weapon that must show up below, as the twin pistols
    // with key 110.
    player.btWeapon2 = 24;
    player.btCurWeaponSlot = 1;
    const unsigned char costumes[5] = {1, 1, 1, 1, 1};
    std::copy(std::begin(costumes), std::end(costumes), player.btCostume);

    m_preview->MakeMannequinWith(&player, true);
    EXPECT_EQ(m_preview->GetCharacter(), 11);
    EXPECT_EQ(m_preview->GetColor(), GAME_TEAM_TORMO);
    ASSERT_TRUE(m_preview->IsEquipped(PC::PART_WEAPON));
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_WEAPON)->GetItemKey(), kTwinPistol);
    EXPECT_EQ(m_preview->GetAnimationKey(), 2000) << "the twin pistols' kind";
    for (unsigned char part : {PC::PART_HEAD, PC::PART_BODY, PC::PART_BACK, PC::PART_HELMET, PC::PART_HAIR})
        EXPECT_TRUE(m_preview->IsEquipped(part)) << int(part);
    EXPECT_FALSE(Helmet(11)->isVisible()) << "under the goggles";

    // Slot 0 takes the first weapon as type 0; a slot of 2 or more holds no weapon.
    player.btCurWeaponSlot = 0;
    // The same preview is dressed again without a reset by the test, so each call has to replace
    // what the previous one left on.
    m_preview->MakeMannequinWith(&player, true);
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_WEAPON)->GetItemKey(), 101);
    player.btCurWeaponSlot = 2;
    m_preview->MakeMannequinWith(&player, true);
    EXPECT_FALSE(m_preview->IsEquipped(PC::PART_WEAPON));
    // An invalid slot costs the player only the weapon; the costumes are still put on.
    EXPECT_TRUE(m_preview->IsEquipped(PC::PART_BODY));

    // Without a weapon: the costumes and the idle loop of kind 0.
    m_preview->MakeMannequinWith(&player, false);
    EXPECT_FALSE(m_preview->IsEquipped(PC::PART_WEAPON));
    EXPECT_TRUE(m_preview->IsEquipped(PC::PART_HAIR));
    EXPECT_EQ(m_preview->GetAnimationKey(), 0);
    // The cast selects the player form, because a bare nullptr would fit the hero record form just
    // as well. A null player leaves the preview as it was.
    m_preview->MakeMannequinWith(static_cast<const UserInfor*>(nullptr), true);
    EXPECT_EQ(m_preview->GetCharacter(), 11);
}

TEST_F(PreviewCharacterTest, MannequinOfAHeroRecord)
{
    ASSERT_NE(Make(7), nullptr);
    // Set to something other than the default, so that a reset to Sarn by the mannequin call would
    // be noticed.
    m_preview->ChangeColor(GAME_TEAM_TORMO);
    GameRecord record;
    // Differs from hero 7 on purpose: the hero in a record is not applied, unlike the one in a
    // player.
    record.btChar = 3;
    record.btWeapon1 = 1;
    // The array index stands for the part: index 1 dresses the body and index 4 the hair. The
    // head, whose entry the test leaves alone, must stay bare.
    record.btCostume[1] = 1;
    record.btCostume[4] = 2;
    m_preview->MakeMannequinWith(&record, true);
    EXPECT_EQ(m_preview->GetCharacter(), 7) << "the hero and colour stay";
    EXPECT_EQ(m_preview->GetColor(), GAME_TEAM_TORMO);
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_WEAPON)->GetItemKey(), 101);
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_BODY)->GetItemKey(), kRaincoat);
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_HAIR)->GetItemKey(), 242);
    EXPECT_FALSE(m_preview->IsEquipped(PC::PART_HEAD));

    m_preview->MakeMannequinWith(&record, false);
    EXPECT_FALSE(m_preview->IsEquipped(PC::PART_WEAPON));
    EXPECT_TRUE(m_preview->IsEquipped(PC::PART_BODY));
    EXPECT_EQ(m_preview->GetAnimationKey(), 0);
}

TEST_F(PreviewCharacterTest, LightMasks)
{
    ASSERT_NE(Make(11), nullptr);
    m_preview->Equip(1, 3);
    // With false the mask applies to the body alone, and the helmet keeps the 8 it was made with.
    // With true it reaches the helmet, the tail and the worn costume too.
    m_preview->setLightMask(4, false);
    EXPECT_EQ(m_preview->getLightMask(), 4u);
    EXPECT_EQ(Helmet(11)->getLightMask(), 8u);
    m_preview->setLightMask(16, true);
    EXPECT_EQ(Helmet(11)->getLightMask(), 16u);
    EXPECT_EQ(Tail()->getLightMask(), 16u);
    EXPECT_EQ(m_preview->GetEquipped(PC::PART_BODY)->getLightMask(), 16u);
}

// After Release nothing cached hangs on the body, and a colour change touches no released model.
TEST_F(PreviewCharacterTest, ReleaseGivesEverythingUp)
{
    ASSERT_NE(Make(11), nullptr);
    m_preview->Equip(ItemByKey(kTwinPistol));
    m_preview->Equip(ItemByKey(kRaincoat));
    m_preview->Equip(ItemByKey(kBandana));
    m_preview->Equip(1, 4);
    // The extra reference keeps the bandana alive after Release, so that its actions and textures
    // can still be read below.
    pf::Ref<PreviewEquipItem> bandana(m_preview->GetEquipped(PC::PART_HEAD));
    ASSERT_NE(bandana.get(), nullptr);

    m_preview->Release();
    // Between them these bones held the helmet, the bandana, the tail, the duck float and both
    // pistols.
    for (const std::string& bone : {kHead, kSpine, kProp, kForearm})
        EXPECT_EQ(Bone(bone)->getChildrenCount(), 0u) << bone;
    // The raincoat hangs directly on the body and not on a bone, so it has to be looked for here.
    // The count can't be used because the shadow is a child as well.
    for (pf::SceneNode* child : m_preview->getChildren())
        EXPECT_EQ(dynamic_cast<PreviewEquipItem*>(child), nullptr);
    for (unsigned char part = 0; part < PC::kPartCount; ++part)
        EXPECT_EQ(m_preview->GetEquipped(part), nullptr);
    EXPECT_EQ(m_preview->GetCurrentLoop(), nullptr);
    EXPECT_EQ(m_preview->getRunningActionCount(), 0u);
    EXPECT_EQ(bandana->getRunningActionCount(), 0u);

    m_preview->ChangeColor(GAME_TEAM_TORMO);
    // Still the Sarn texture after a change to Tormo, so the released bandana is no longer reached
    // by the preview.
    EXPECT_EQ(bandana->getMeshByIndex(3)->getTextureFile(), kSarn);
    m_rig.Advance(0.5f);
}

// The destructor gives up the caches as Release does.
TEST_F(PreviewCharacterTest, GoingAwayReleases)
{
    pf::Ref<pf::ModelNode> tail;
    {
        // Kept in a local variable and not made through Make, so TearDown does not touch a preview
        // that is already gone.
        PC* preview = PC::create(11);
        ASSERT_NE(preview, nullptr);
        m_screen->addChild(preview);
        preview->Equip(ItemByKey(kTwinPistol));
        // The reference lets the tail outlive the preview, which is what makes its parent readable
        // at the end.
        tail = dynamic_cast<pf::ModelNode*>(preview->getAttachNode(kSpine)->getChildByTag(PC::kTailTag));
        ASSERT_NE(tail.get(), nullptr);
        preview->removeFromParent();
    }
    m_rig.Advance();
    // A null parent shows that the tail was taken off its bone and does not point at a destroyed
    // node.
    EXPECT_EQ(tail->getParent(), nullptr);
}

} // namespace
