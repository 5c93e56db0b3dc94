// The weapon models in the hand bone, pistol 24's forearm piece, the grenade models and rows, and the
// local player's muzzle lights.
#include "MotionFixture.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Common/Manager.h"
#include "Effects/EffectMgr.h"
#include "Reference/ReferenceManager.h"

#include "common/ItemTableFixture.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

namespace
{

using battletest::MotionFixture;

// The two bones the test body must offer. Weapon models are expected under kHand and the extra
// piece of pistol 24 under kForearm. Bone() finds them by these exact strings, so the registered
// body and the lookups have to share the constants.
constexpr const char* kHand = "ch02_Bip001 Prop1";
constexpr const char* kForearm = "ch02_Bip001 L Forearm";

// Fills the model book and the global item tables by hand. A test takes a player from Holder(),
// changes the weapon numbers, calls UpdateWeaponSpr and reads the models and rows back from the
// player.
class WeaponModelTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        Manager::Effect()->Initialize();
        pf::ModelEntry body;
        for (const char* bone : {kHand, kForearm})
        {
            pf::BoneRecord record;
            record.name = bone;
            body.bones.push_back(record);
        }
        // Holder() creates the player's body from this same file name; without the entry the body
        // would lack the bones the weapons hang on.
        pf::ModelBook::Get().Register("weaponbody.c3b", body);
        Model("rifle_t.c3b", "rifle.png");
        Model("pistol_t.c3b", "pistol.png");
        Model("grenade_t.c3b", "grenade.png");
        Model("skin_t.c3b", "skin.png");

        // The arguments are key, number, type and model. Number 1 is both a rifle (type 0) and a
        // grenade (type 5), so a row is found by number and type together. Pistols 3 and 24 share
        // one model, and number 9 is left out for the empty-slot check.
        std::vector<StItemData> items = {Item(601, 1, 0, "rifle_t.c3b"),   Item(602, 3, 1, "pistol_t.c3b"),
                                         Item(603, 24, 1, "pistol_t.c3b"), Item(604, 1, 5, "grenade_t.c3b"),
                                         Item(605, 3, 5, "grenade_t.c3b"), Item(606, 6, 5, "skin_t.c3b")};
        itemtables::FillItems(items);
        // The weapon rows copy key, number and type from the items, so an item added above gets
        // its matching row here too.
        std::vector<StWeaponData> weapons(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            weapons[i].m_nKey = items[i].m_nKey;
            weapons[i].m_nItemNumber = items[i].m_nItemNumber;
            weapons[i].m_byItemType = items[i].m_byItemType;
            weapons[i].m_nMagazine = 10;
        }
        itemtables::Fill(weapons, &CItemRef::AllocItemWeapon);
        // Key 602, pistol 3, is the one weapon with an effect row. The muzzle light test expects
        // blue and range 12 for it, but yellow and range 15 for the rifle, which has none.
        StWeaponEffect water{};
        water.m_nItemKey = 602;
        water.m_byCartridgeType = 1;
        itemtables::Fill<StWeaponEffect>({water}, &CItemRef::AllocItemWeaponEffect);
        // Kinds 1 and 3 get rows. Kind 6 has an item but no row here, which the fallback to kind 1
        // depends on.
        StGrenadeData first{}, third{};
        first.m_nGrenadeNumber = 1;
        third.m_nGrenadeNumber = 3;
        itemtables::Fill<StGrenadeData>({first, third}, &CItemRef::AllocItemGrenade);
    }
    void TearDown() override
    {
        // The item tables are global and would otherwise carry their rows into the next test.
        ReferenceManager::Item.Release();
        MotionFixture::TearDown();
    }

    static void Model(const char* file, const char* texture)
    {
        pf::ModelEntry entry;
        // The order matters: "body" becomes mesh 0, whose texture the grenade test reads by index.
        for (const char* name : {"body", "shot_point_01"})
        {
            pf::MeshRecord mesh;
            mesh.name = name;
            mesh.texture = texture;
            entry.meshes.push_back(mesh);
        }
        pf::ModelBook::Get().Register(file, entry);
    }
    static StItemData Item(std::int32_t key, std::int32_t number, std::uint8_t type, const char* model)
    {
        StItemData item = itemtables::MakeItem(key, number, type);
        itemtables::SetText(item.m_szModelName, model);
        return item;
    }

    // Gives the player a body with the two bones and numbers that have rows: rifle 1, pistol 3 and
    // grenade 1. Tests overwrite these before calling UpdateWeaponSpr, because nothing is built
    // here.
    UserInfor& Holder(unsigned int seq, bool mine)
    {
        UserInfor& user = mine ? Me(seq) : Armed(seq);
        // The old body leaves the scene before the pointer is replaced; afterwards it could no
        // longer be reached through the player.
        user.pCharModel->removeFromParent();
        user.pCharModel = pf::ModelNode::create("weaponbody.c3b");
        m_layer->addChild(user.pCharModel);
        // Slot 0 starts without a row, so the row found after UpdateWeaponSpr was put there by
        // that call.
        user.pWeaponData[0] = nullptr;
        user.btWeapon1 = 1;
        user.btWeapon2 = 3;
        user.btThrow = 1;
        return user;
    }
    static pf::SceneNode* Bone(UserInfor& user, const char* name)
    {
        return user.pCharModel->getAttachNode(name);
    }
};

TEST_F(WeaponModelTest, BothSlotsGoIntoTheHandAndStayWhileTheNumbersStay)
{
    UserInfor& user = Holder(2, false);
    user.btWeapon2 = 9; // no row
    scene->UpdateWeaponSpr(&user);
    pf::ModelNode* rifle = user.pWeaponModel[0];
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->getParent(), Bone(user, kHand));
    EXPECT_EQ(rifle->getTag(), 1);
    EXPECT_EQ(rifle->getCameraMask(), 2);
    EXPECT_TRUE(rifle->isVisible());
    EXPECT_FALSE(rifle->getMeshByName("shot_point_01")->isVisible());
    EXPECT_EQ(user.pWeaponData[0]->m_nKey, 601);
    EXPECT_EQ(user.pWeaponModel[1], nullptr) << "a number without a row leaves the slot empty";
    EXPECT_EQ(user.pWeaponData[1], nullptr);

    // The child count catches a second model hung beside the kept one, which comparing the pointer
    // alone would miss.
    const std::size_t children = Bone(user, kHand)->getChildrenCount();
    scene->UpdateWeaponSpr(&user);
    EXPECT_EQ(user.pWeaponModel[0], rifle) << "unchanged weapons are not rebuilt";
    EXPECT_EQ(Bone(user, kHand)->getChildrenCount(), children);

    // Slot 1 changes from 9 to 3 while slot 0 keeps its number, so the rifle must remain the same
    // object: the slots are refreshed independently.
    user.btWeapon2 = 3;
    scene->UpdateWeaponSpr(&user);
    ASSERT_NE(user.pWeaponModel[1], nullptr);
    EXPECT_FALSE(user.pWeaponModel[1]->isVisible()) << "the slot not in use is hidden";
    EXPECT_EQ(user.pWeaponModel[0], rifle);
}

TEST_F(WeaponModelTest, PistolTwentyFourAddsAForearmPieceThatGoesWithIt)
{
    UserInfor& user = Holder(2, false);
    user.btWeapon2 = 24;
    scene->UpdateWeaponSpr(&user);
    // The cast yields null for a missing child as well as for one that is no model. The piece's
    // file differs from the row's pistol_t.c3b, so it follows from the number 24 and not from the
    // item's model.
    auto* piece = dynamic_cast<pf::ModelNode*>(Bone(user, kForearm)->getChildByTag(2));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getFile(), "pistol27_2.c3b");
    EXPECT_TRUE(piece->isVisible());
    EXPECT_EQ(piece->getCameraMask(), 2);

    // Pistol 3 uses the same model file as 24, so the changed number has to be what removes the
    // piece.
    user.btWeapon2 = 3;
    scene->UpdateWeaponSpr(&user);
    EXPECT_EQ(Bone(user, kForearm)->getChildByTag(2), nullptr);
}

TEST_F(WeaponModelTest, TheLocalPlayerGetsAMuzzleLightPerSlot)
{
    UserInfor& me = Holder(1, true);
    scene->UpdateWeaponSpr(&me);
    const struct
    {
        int slot;
        float range;
        pf::Rgb8 colour;
    } cases[] = {{0, 15.0f, pf::Rgb8(255, 255, 0)}, {1, 12.0f, pf::Rgb8(54, 105, 255)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        // The lights hang on the body, not on the weapon, under tag 18 for slot 0 and 19 for slot
        // 1.
        auto* light = dynamic_cast<pf::PointLight*>(me.pCharModel->getChildByTag(18 + c.slot));
        ASSERT_NE(light, nullptr);
        EXPECT_FLOAT_EQ(light->getRange(), c.range);
        EXPECT_FALSE(light->lights(light->getLightFlag())) << "shooting switches it on";
        EXPECT_EQ(light->getColor(), c.colour);
    }

    // A shot lights the slot's muzzle for a moment.
    pf::ViewCamera* camera = pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 100);
    m_layer->addChild(camera);
    // Shoot runs with this camera set and attacking allowed; both are shared state that the player
    // does not hold.
    Cloud::CameraData::SetCamera(camera);
    Cloud::CharData::SetIsPossibleAttack(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        auto* light = dynamic_cast<pf::PointLight*>(me.pCharModel->getChildByTag(18 + c.slot));
        ASSERT_NE(light, nullptr);
        me.btCurWeaponSlot = static_cast<unsigned char>(c.slot);
        scene->Shoot(&me);
        const pf::Float3 muzzle = light->getNodeToWorldTransform().translation();
        EXPECT_TRUE(light->lights(light->getLightFlag()));
        // One unit from the muzzle lies well inside both ranges, 15 and 12.
        EXPECT_TRUE(light->reaches(muzzle + pf::Float3{1.0f, 0.0f, 0.0f}));
        // The light has to be out before the next slot fires, so that each shot is judged by its
        // own flash.
        m_rig.AdvanceTime(0.1f, 0.05f);
        EXPECT_FALSE(light->lights(light->getLightFlag())) << "out again after the flash";
    }
    // The camera belongs to the layer, so the shared pointer is cleared before the layer goes.
    Cloud::CameraData::SetCamera(nullptr);

    // Another player with the same weapons gets no light.
    UserInfor& other = Holder(3, false);
    scene->UpdateWeaponSpr(&other);
    EXPECT_EQ(other.pCharModel->getChildByTag(18), nullptr);
}

TEST_F(WeaponModelTest, GrenadeModelsByKind)
{
    UserInfor& user = Holder(2, false);
    // The kinds run 3, 1, 6, 3 on one player, and each step is compared with what the step before
    // left behind.
    user.btThrow = 3;
    scene->UpdateWeaponSpr(&user);
    pf::ModelNode* base = user.pGrenadeModel[0];
    pf::ModelNode* held = user.pGrenadeModel[1];
    ASSERT_NE(base, nullptr);
    ASSERT_NE(held, nullptr);
    // The held grenade waits hidden on the layer instead of hanging in the hand bone.
    EXPECT_EQ(held->getParent(), m_layer);
    EXPECT_FALSE(held->isVisible());
    EXPECT_FLOAT_EQ(held->getScale(), 0.4f);
    // The model's own texture is grenade.png; a plain grenade has it replaced, here by the white
    // one.
    EXPECT_EQ(held->getMeshByIndex(0)->getTextureFile(), "white01_diff.png");
    ASSERT_NE(user.pGrenadeData, nullptr);
    EXPECT_EQ(user.pGrenadeData->m_nGrenadeNumber, 3);

    user.btThrow = 1;
    scene->UpdateWeaponSpr(&user);
    EXPECT_EQ(user.pGrenadeModel[1], held) << "kind 1 never replaces a grenade model";
    EXPECT_EQ(user.pGrenadeModel[0], base);

    user.btThrow = 6;
    user.btStartTeam = 1;
    scene->UpdateWeaponSpr(&user);
    ASSERT_NE(user.pGrenadeModel[1], nullptr);
    EXPECT_NE(user.pGrenadeModel[1], held);
    EXPECT_EQ(user.pGrenadeModel[1]->getFile(), "skin_t.c3b");
    EXPECT_EQ(user.pGrenadeModel[1]->getMeshByIndex(0)->getTextureFile(), "skin.png")
        << "a skinned grenade keeps its texture";
    EXPECT_EQ(user.pGrenadeData->m_nGrenadeNumber, 1) << "no row of kind 6: kind 1's";

    // btStartTeam is still 1 from the step before, so the same kind 3 that was white now comes out
    // brown.
    user.btThrow = 3;
    scene->UpdateWeaponSpr(&user);
    EXPECT_EQ(user.pGrenadeModel[1]->getMeshByIndex(0)->getTextureFile(), "brown01_diff.png");
}

} // namespace
