/*
 * Checks the item models built for the preview window: the bone each one hangs on, its light mask
 * and blending, its texture variant, its extra parts and its running clip. The fixture starts a
 * rig with a live screen, then the managers and the item table; Make looks a sample record up in
 * that table, builds the model from it and adds it to the screen. The tests then read the result
 * back through the model's getters, meshes and children. Managers, item table, selected hero and
 * costume options are global state, so TearDown puts them back after every test.
 */
#include "UI/Preview/PreviewEquipItem.h"

#include "Cloud/GUIData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const StItemData* Item(int number, unsigned char type)
{
    return ReferenceManager::Item.GetItemByNumType(number, type);
}

class PreviewEquipItemTest : public ::testing::Test
{
protected:
    // The rig takes its options when it is built, so the asset policy has to arrive through this
    // constructor; a derived fixture passes its own.
    explicit PreviewEquipItemTest(pf::AssetPolicy policy = pf::AssetPolicy::Lenient) : m_rig(Options(policy))
    {
    }

    // Static because it runs inside the constructor's initialiser list, before the fixture's own
    // members exist.
    static pf::test::RigOptions Options(pf::AssetPolicy policy)
    {
        pf::test::RigOptions options;
        options.policy = policy;
        return options;
    }

    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
        Manager::Initialize(); // the effect manager makes the dynamite's fuse
        // A fatal failure here makes gtest skip the test body, so no test looks items up in a
        // table that did not load. TearDown still runs.
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the managers are finalised
        // while the rig is still there.
        Manager::Finalize();
        ReferenceManager::Item.Release();
        Cloud::GUIData::SetSelectedCharacterIndex(0);
        // The client data outlives the test. Emptying the parts keeps a variant set for one hero
        // from changing the textures a later test expects.
        for (auto& hero : Common::GetMyClientData()->mapCostumeOption)
            for (auto& part : hero)
                part.clear();
    }

    // The item model of a sample item, placed in the running screen.
    PreviewEquipItem* Make(int number, unsigned char type)
    {
        const StItemData* item = Item(number, type);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // A null record goes on to create, which returns null for it. The int cast prints the type
        // as a number instead of a character.
        EXPECT_NE(item, nullptr) << number << "/" << int(type);
        PreviewEquipItem* model = PreviewEquipItem::create(item);
        // A model that could not be made is not added; the null goes back to the caller, whose own
        // ASSERT_NE stops the test.
        if (model)
            m_screen->addChild(model);
        return model;
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
};

TEST_F(PreviewEquipItemTest, WeaponsGoOnThePropBone)
{
    struct Case
    {
        int number;
        unsigned char type;
        bool shotPointMesh;
        bool secondPistol;
    } cases[] = {
        {1, 0, true, false},  // splash rifle
        {2, 1, false, false}, // foam bat: no shot point, still on the prop bone
        {24, 1, true, true},  // twin squirters: the second pistol on the left forearm
        {1, 5, false, false}, // water balloon
    };
    for (const Case& c : cases)
    {
        PreviewEquipItem* model = Make(c.number, c.type);
        ASSERT_NE(model, nullptr) << c.number;
        EXPECT_EQ(model->GetAttachBoneName(), "ch02_Bip001 Prop1") << c.number;
        EXPECT_EQ(model->GetItemNumber(), c.number);
        EXPECT_EQ(model->GetItemType(), c.type);
        // The mesh may be missing only in rows that say so; where it is found, it has to be
        // hidden. The flag is therefore looked at only in the else branch.
        if (pf::MeshPart* shot = model->getMeshByName("shot_point_01"))
            EXPECT_FALSE(shot->isVisible()) << c.number;
        else
            EXPECT_FALSE(c.shotPointMesh) << c.number;
        // Comparing the two booleans checks both directions: the twin pistols must have a second
        // model and the other weapons must not.
        EXPECT_EQ(model->GetSubModel() != nullptr, c.secondPistol) << c.number;
        if (c.secondPistol)
        {
            EXPECT_EQ(model->GetSubModel()->getFile(), "pistol27_2.c3b");
            EXPECT_EQ(model->GetSubModelBoneName(), "ch02_Bip001 L Forearm");
            EXPECT_EQ(model->GetSubModel()->getLightMask(), 8u);
        }
        else
            EXPECT_EQ(model->GetSubModelBoneName(), "");
    }
}

// Only the dynamite (throwable number 2) carries the fuse, drawn by the preview camera.
TEST_F(PreviewEquipItemTest, TheDynamiteCarriesItsFuse)
{
    PreviewEquipItem* dynamite = Make(2, 5);
    ASSERT_NE(dynamite, nullptr);
    pf::Billboard* fuse = nullptr;
    // The fuse is found by its type among the children, since it is the one billboard expected
    // there.
    for (pf::SceneNode* child : dynamite->getChildren())
        if (auto* b = dynamic_cast<pf::Billboard*>(child))
            fuse = b;
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(fuse->getCameraMask(), 1);
    EXPECT_TRUE(fuse->isVisible());

    // Same type 5 but number 1: having no children shows that the fuse depends on the number and
    // not on the type alone.
    PreviewEquipItem* balloon = Make(1, 5);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->getChildrenCount(), 0u);
}

TEST_F(PreviewEquipItemTest, HidingTheTwinPistolsHidesTheSecondOne)
{
    PreviewEquipItem* twin = Make(24, 1);
    ASSERT_NE(twin, nullptr);
    // The reference keeps the second pistol alive after cleanup has given it up, so its parent can
    // still be read at the end.
    pf::Ref<pf::ModelNode> second(twin->GetSubModel());
    ASSERT_NE(second.get(), nullptr);
    // Hiding and showing must write through to the second pistol's own flag, because it hangs on a
    // different bone from the first one.
    twin->setVisible(false);
    EXPECT_FALSE(twin->isVisible());
    EXPECT_FALSE(second->isVisible());
    twin->setVisible(true);
    EXPECT_TRUE(second->isVisible());

    // Cleaning up gives the second pistol up and takes it off the body it hung on.
    pf::Ref<pf::ModelNode> body(pf::ModelNode::create("ch02_01.c3b"));
    // The second pistol is now a child of another model's bone, outside the twin's own tree.
    // Cleanup has to detach it there explicitly, or it would stay on the forearm after its owner
    // is gone.
    body->getAttachNode("ch02_Bip001 L Forearm")->addChild(second.get());
    twin->cleanup();
    EXPECT_EQ(twin->GetSubModel(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(body->getAttachNode("ch02_Bip001 L Forearm")->getChildrenCount(), 0u);
}

TEST_F(PreviewEquipItemTest, KeyWithoutShadowIsUnlitAndPremultiplied)
{
    PreviewEquipItem* wings = Make(2, 4); // key 115
    ASSERT_NE(wings, nullptr);
    EXPECT_EQ(wings->GetItemKey(), 115);
    EXPECT_EQ(wings->getLightMask(), 2u);
    EXPECT_EQ(wings->getBlendFunc(), pf::BlendMode::ALPHA_PREMULTIPLIED);

    // The lit counterpart: mask 8 and non-premultiplied blending, against mask 2 and premultiplied
    // blending for key 115.
    PreviewEquipItem* coat = Make(1, 3);
    ASSERT_NE(coat, nullptr);
    EXPECT_EQ(coat->getLightMask(), 8u);
    EXPECT_EQ(coat->getBlendFunc(), pf::BlendMode::ALPHA_NON_PREMULTIPLIED);

    // The item's blending row still applies: the duck float's glass is drawn unlit.
    PreviewEquipItem* duck = Make(1, 4);
    ASSERT_NE(duck, nullptr);
    // The mask is set per mesh here: the glass gets 2 while the body of the same model keeps 8.
    EXPECT_EQ(duck->getMeshByName("duck_glass")->getLightMask(), 2u);
    EXPECT_EQ(duck->getMeshByName("duck_body")->getLightMask(), 8u);
}

TEST_F(PreviewEquipItemTest, CostumeBonesByType)
{
    struct Case
    {
        int number;
        unsigned char type;
        const char* bone;
    } cases[] = {
        {1, 2, "ch02_Bip001 Head"}, {1, 3, ""}, {1, 4, "ch02_Bip001 Spine"}, {1, 6, "ch02_Bip001 Head"},
        {1, 7, "ch02_Bip001 Head"},
    };
    for (const Case& c : cases)
    {
        PreviewEquipItem* model = Make(c.number, c.type);
        ASSERT_NE(model, nullptr) << int(c.type);
        EXPECT_EQ(model->GetAttachBoneName(), c.bone) << int(c.type);
        EXPECT_EQ(model->GetSubModel(), nullptr);
    }

    // Back costumes of some numbers hang on the right clavicle.
    StItemData cape = *Item(1, 4);
    // The number is changed on a local copy, so the record in the shared table stays as it was
    // loaded. Type 4 with number 1 gives the spine; the same record with number 16 gives the
    // clavicle.
    cape.m_nItemNumber = 16;
    PreviewEquipItem* model = PreviewEquipItem::create(&cape);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetAttachBoneName(), "ch02_Bip001 R Clavicle");
}

// The variant comes from the record of the hero selected in the windows; a selection outside the
// heroes reads variant 0 (the first look).
TEST_F(PreviewEquipItemTest, VariantOfTheSelectedHero)
{
    auto& options = Common::GetMyClientData()->mapCostumeOption;
    // Hero n reads slot n - 1, so hero 28 reads slot 27. Hero 4 has a slot with no entry and falls
    // back to the first look, as do the selections 0, 29 and 255.
    options[2][4][1] = 3; // hero 3, hair part, item number 1 -> variant 3
    options[27][4][1] = 2;
    struct Case
    {
        unsigned char hero;
        const char* texture;
    } cases[] = {{3, "cap_red_3.png"}, {28, "cap_red_2.png"}, {4, "cap_red_1.png"},
                 {0, "cap_red_1.png"}, {29, "cap_red_1.png"}, {255, "cap_red_1.png"}};
    for (const Case& c : cases)
    {
        // The selection is set before Make, because the variant's texture is already in place when
        // create returns. A fresh model is made for every hero.
        Cloud::GUIData::SetSelectedCharacterIndex(c.hero);
        PreviewEquipItem* hair = Make(1, 7);
        ASSERT_NE(hair, nullptr);
        EXPECT_EQ(hair->getMeshByName("option")->getTextureFile(), c.texture) << int(c.hero);
    }
}

TEST_F(PreviewEquipItemTest, RefreshGivesTheTeamTexture)
{
    ASSERT_NE(pf::ModelNode::create("ch02_01.c3b"), nullptr); // the team textures come from the body
    PreviewEquipItem* bandana = Make(3, 2);                   // key 2031
    ASSERT_NE(bandana, nullptr);
    bandana->Refresh(1);
    // Refresh(1) puts the eye texture on mesh 3 and the body texture on mesh 0; Refresh(0) swaps
    // the two. Calling both on one model shows that the change can be undone.
    EXPECT_EQ(bandana->getMeshByIndex(3)->getTextureFile(), "ch02_03_eye.png");
    EXPECT_EQ(bandana->getMeshByIndex(0)->getTextureFile(), "ch02_03_body1.png");
    bandana->Refresh(0);
    EXPECT_EQ(bandana->getMeshByIndex(3)->getTextureFile(), "ch02_03_body1.png");
    EXPECT_EQ(bandana->getMeshByIndex(0)->getTextureFile(), "ch02_03_eye.png");

    // A costume that does not follow the colour keeps its textures.
    PreviewEquipItem* crown = Make(2, 2);
    ASSERT_NE(crown, nullptr);
    // Copied into a string so that the comparison holds the name from before the refresh.
    const std::string before = crown->getMeshByIndex(0)->getTextureFile();
    crown->Refresh(1);
    EXPECT_EQ(crown->getMeshByIndex(0)->getTextureFile(), before);
}

TEST_F(PreviewEquipItemTest, NoRecordOrNoModelGivesNone)
{
    EXPECT_EQ(PreviewEquipItem::create(nullptr), nullptr);
    // The record exists this time but its model is marked missing, so the null comes from the
    // second way to fail.
    pf::ModelBook::Get().MarkMissing("cs_body_raincoat");
    EXPECT_EQ(PreviewEquipItem::create(Item(1, 3)), nullptr);
}

// Under the strict policy a model without a clip of its own runs nothing.
class PreviewEquipItemStrictTest : public PreviewEquipItemTest
{
protected:
    PreviewEquipItemStrictTest() : PreviewEquipItemTest(pf::AssetPolicy::Strict) {}
};

TEST_F(PreviewEquipItemStrictTest, TheModelsOwnClipLoops)
{
    PreviewEquipItem* rifle = Make(1, 0);
    ASSERT_NE(rifle, nullptr);
    ASSERT_EQ(rifle->getRunningActionCount(), 1u);
    // Ten steps of 0.25 s. The action is still counted afterwards, so it repeats instead of ending
    // with the clip.
    m_rig.AdvanceTime(2.5f, 0.25f);
    EXPECT_EQ(rifle->getRunningActionCount(), 1u) << "forever";

    PreviewEquipItem* bat = Make(2, 1);
    ASSERT_NE(bat, nullptr);
    // The bat has no clip of its own, and the strict policy leaves it with no action at all.
    EXPECT_EQ(bat->getRunningActionCount(), 0u);
}

} // namespace
