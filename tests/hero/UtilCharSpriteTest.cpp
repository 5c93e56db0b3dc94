/*
 * Checks how a hero's body model is dressed: helmet, tail, weapons and costumes hang on it or its
 * bones under fixed tags, take team textures, are shown or hidden, and move with clips. The
 * fixture loads the item tables and puts one body in a running scene; several tests then swap in
 * small tables with UseRuleItems. They dress the body through Dress or a single update call and
 * read the outcome from the scene tree with Parts and Child. Tables must be filled before
 * dressing. Tables, selected hero, costume options and lobby clips are shared state, so TearDown
 * resets them.
 */
#include "UtilFunction/UtilCharSprite.h"

#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownToyObject.h"
#include "UtilFunction/UtilAnimation.h"
#include "common/ItemTableFixture.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace
{

namespace ucs = UtilCharSprite;
using itemtables::SetText;

// One part of a dressed model as the scene tree shows it.
struct Part
{
    std::string where; // bone name, or "model"
    int tag;
    int number;
    std::string file;
    bool visible;

    // The order serves only to make lists comparable whatever the order of the children. Number
    // and visibility are left out of it, while equality below compares all five fields.
    bool operator<(const Part& o) const
    {
        return std::tie(where, tag, file) < std::tie(o.where, o.tag, o.file);
    }
    bool operator==(const Part& o) const
    {
        return std::tie(where, tag, number, file, visible) ==
               std::tie(o.where, o.tag, o.number, o.file, o.visible);
    }
};

// GoogleTest finds this operator through the type's namespace and uses it to print the parts when
// a comparison fails.
std::ostream& operator<<(std::ostream& os, const Part& p)
{
    return os << "{" << p.where << " tag " << p.tag << " #" << p.number << " " << p.file
              << (p.visible ? "" : " hidden") << "}";
}

// Every model hanging on the body or one of its bones.
std::vector<Part> Parts(pf::ModelNode* body)
{
    // The search goes one level below a bone and no deeper, so something hanging on a weapon, such
    // as the grenade's spark, is not listed. Children that are not models are passed over.
    std::vector<Part> parts;
    for (pf::SceneNode* child : body->getChildren())
    {
        if (auto* bone = dynamic_cast<pf::BoneSocket*>(child))
        {
            for (pf::SceneNode* part : bone->getChildren())
                if (auto* model = dynamic_cast<pf::ModelNode*>(part))
                    parts.push_back({bone->getBoneName(), model->getTag(), ucs::GetPartNumber(model),
                                     model->getFile(), model->isVisible()});
        }
        else if (auto* model = dynamic_cast<pf::ModelNode*>(child))
            parts.push_back(
                {"model", model->getTag(), ucs::GetPartNumber(model), model->getFile(), model->isVisible()});
    }
    std::sort(parts.begin(), parts.end());
    return parts;
}

// The key is the row's own id, while the number counts within a type, so different types may use
// the same number. Options left at 0 mean that the item keeps its textures.
StItemData Item(std::int32_t key, std::int32_t number, std::uint8_t type, const char* model,
                std::uint8_t options = 0)
{
    StItemData r = itemtables::MakeItem(key, number, type);
    SetText(r.m_szModelName, model);
    r.m_byHasOptions = options;
    return r;
}

StWeaponData Weapon(std::int32_t key, std::int32_t number, std::uint8_t type, std::uint8_t weaponType)
{
    // The braces zero the whole row, so fields not set below are 0.
    StWeaponData w{};
    w.m_nKey = key;
    w.m_nItemNumber = number;
    w.m_byItemType = type;
    w.m_byWeaponType = weaponType;
    return w;
}

// These are the bones that carry parts in the tests. The names must match the sample body exactly,
// as Child looks bones up by name.
const std::string kHead = "ch02_Bip001 Head";
const std::string kSpine = "ch02_Bip001 Spine";
const std::string kProp = "ch02_Bip001 Prop1";
const std::string kClavicle = "ch02_Bip001 R Clavicle";
const std::string kForearm = "ch02_Bip001 L Forearm";

class UtilCharSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        // The scene is running and has been advanced once before the body is added, so the body
        // joins a live stage.
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
        Manager::Initialize();
        // The sample tables, blending records included.
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
        // The character map points into the clip cache, which the runtime reset empties: keep the
        // first clips alive for every later test.
        static pf::Ref<pf::Clip3D> idle, run;
        Cloud::CharData::AddCharacterAnimation(0, 0, "ch02_01_idle07.c3b");
        Cloud::CharData::AddCharacterAnimation(0, 1, "ch02_01_run07.c3b");
        // Fetching the clips into static references on each set-up is what keeps them alive
        // between tests; local ones would let go of them when SetUp returns.
        idle = Cloud::CharData::GetCharacterAnimation(0, 0);
        run = Cloud::CharData::GetCharacterAnimation(0, 1);
        m_body = pf::ModelNode::create(ucs::kBodyModel);
        ASSERT_NE(m_body, nullptr);
        m_screen->addChild(m_body);
    }
    void TearDown() override
    {
        Manager::Finalize();
        ReferenceManager::Item.Release();
        Cloud::GUIData::SetSelectedCharacterIndex(0);
        // The options are nested by hero, then costume part, then item. Only the innermost maps
        // are emptied, so the outer shape stays usable for the next test.
        for (auto& hero : Common::GetMyClientData()->mapCostumeOption)
            for (auto& part : hero)
                part.clear();
        // Only the lobby pose test sets these three clips. Null keeps them from reaching the tests
        // after it.
        Cloud::CharData::SetLobbyPistolAnimation(nullptr);
        Cloud::CharData::SetLobbyKnifeAnimation(nullptr);
        Cloud::CharData::SetLobbyMaceAnimation(nullptr);
    }

    // Items with the numbers and keys the rules single out, over the sample blending records.
    void UseRuleItems()
    {
        // Number 1 stands here for a rifle, a crown, a helmet, a hair and a raincoat at once: the
        // type tells them apart. Several rows share one model, so that differences in the result
        // must come from the number or key and not from the file.
        itemtables::FillItems({
            Item(101, 1, 0, "wp_splash_rifle"),
            Item(102, 3, 0, "wp_splash_rifle"),
            Item(124, 24, 1, "wp_squirt_pistol"),
            Item(108, 8, 1, "wp_foam_bat"),
            Item(109, 2, 1, "wp_foam_bat"),
            Item(152, 2, 5, "gr_flash"),
            Item(2031, 1, 2, "cs_head_crown"),
            Item(4019, 2, 2, "cs_head_crown"),
            Item(221, 16, 4, "cs_back_duck"),
            Item(222, 17, 4, "cs_back_duck"),
            Item(223, 11, 4, "cs_back_duck"),
            Item(231, 1, 6, "cs_helmet_goggle"),
            Item(241, 1, 7, "cs_hair_spiky", 1),
            Item(242, 2, 7, "cs_hair_braids"),
            Item(211, 1, 3, "cs_body_raincoat"),
            Item(232, 18, 6, "cs_helmet_goggle"),
        });
        // The weapon rows repeat the keys, numbers and types of the items above. Items 8 and 2
        // have the same weapon type, 6, which the lobby pose test relies on.
        itemtables::Fill<StWeaponData>({Weapon(101, 1, 0, 0), Weapon(102, 3, 0, 0), Weapon(124, 24, 1, 1),
                                        Weapon(108, 8, 1, 6), Weapon(109, 2, 1, 6)},
                                       &CItemRef::AllocItemWeapon);
    }

    // The costumes are item numbers in a fixed order, with the back item at index 2, the helmet at
    // 3 and the hair at 4; 0 means none. The vector lives only for this call, as its data is
    // passed on as a bare pointer. The closing 2 is the camera mask that the parts get.
    void Dress(unsigned char team, unsigned char hero, int w1, int w2, unsigned char shown,
               std::vector<int> costumes = {0, 0, 0, 0, 0}, pf::Clip3D* anim = nullptr)
    {
        ucs::UpdateSprite(m_body, team, hero, w1, w2, shown, costumes.data(), anim, ucs::RepeatForever, false,
                          2);
    }

    pf::ModelNode* Child(const std::string& bone, int tag)
    {
        // The word model stands for the body itself, as in Parts. The result is null if the bone
        // is missing, nothing has the tag, or the child is not a model, so callers that expect a
        // part must check before using it.
        pf::SceneNode* parent =
            bone == "model" ? static_cast<pf::SceneNode*>(m_body) : ucs::GetBone(m_body, bone);
        return parent ? dynamic_cast<pf::ModelNode*>(parent->getChildByTag(tag)) : nullptr;
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    pf::ModelNode* m_body = nullptr;
};

TEST_F(UtilCharSpriteTest, BoneNames)
{
    const char* names[] = {"",
                           "shot_point_01",
                           "ch02_Bip001 Head",
                           "ch02_Bip001 Spine",
                           "ch02_Bip001 Prop1",
                           "ch02_Bip001 R Clavicle",
                           "ch02_Bip001 L Forearm",
                           "ch02_Bip001 L Hand",
                           "ch02_Bip001 R Hand",
                           ""};
    // The loop takes in both ends, 0 and 9, whose names are empty. Only 2 to 8 are then looked up
    // on the body.
    for (int b = 0; b <= 9; ++b)
    {
        EXPECT_STREQ(ucs::GetBoneName(static_cast<ucs::Bone>(b)), names[b]) << b;
        if (b >= 2 && b <= 8)
        {
            EXPECT_NE(ucs::GetBone(m_body, static_cast<ucs::Bone>(b)), nullptr)
                << "the sample body has bone " << b;
        }
    }
    // A bone number without a name finds no bone, and a null model gives null as well.
    EXPECT_EQ(ucs::GetBone(m_body, static_cast<ucs::Bone>(9)), nullptr);
    EXPECT_EQ(ucs::GetBone(nullptr, ucs::Head), nullptr);
}

// The whole hero from the sample content: one part per tag however often it is dressed.
TEST_F(UtilCharSpriteTest, AWholeHeroFromTheSampleContent)
{
    // The fields are bone, tag, part number, file and visibility. Slot 1 is shown, so only the
    // weapon with tag 2 is visible. The goggles under tag 7 hide the hero's own helmet under tag
    // 0. Helmet and tail carry the hero number 11 as their part number.
    const std::vector<Part> expected = []
    {
        std::vector<Part> p = {
            {kHead, 0, 11, "helmet11.c3b", false},   {kHead, 4, 1, "cs_head_sailor", true},
            {kHead, 7, 1, "cs_helmet_goggle", true}, {kHead, 8, 1, "cs_hair_spiky", true},
            {kProp, 1, 1, "wp_splash_rifle", false}, {kProp, 2, 2, "wp_foam_bat", true},
            {kProp, 3, 2, "gr_flash", false},        {kSpine, 6, 1, "cs_back_duck", true},
            {kSpine, 10, 11, "tail11.c3b", true},    {"model", 5, 1, "cs_body_raincoat", true},
        };
        // Parts returns a sorted list, so the expected one is put in the same order.
        std::sort(p.begin(), p.end());
        return p;
    }();
    // Dressing three times shows that a part is kept or replaced under its tag; if each call only
    // added, the list would grow.
    for (int call = 0; call < 3; ++call)
    {
        Dress(0, 11, 1, 2, 1, {1, 1, 1, 1, 1});
        EXPECT_EQ(Parts(m_body), expected) << "call " << call;
    }

    // Team 0: the body shows the first team's texture, the eyes the second's; the tail is tinted.
    EXPECT_EQ(m_body->getMeshByIndex(1)->getTextureFile(), "ch02_03_body1.png");
    EXPECT_EQ(m_body->getMeshByIndex(2)->getTextureFile(), "ch02_03_body1.png");
    EXPECT_EQ(m_body->getMeshByIndex(0)->getTextureFile(), "ch02_03_eye.png");
    EXPECT_EQ(Child(kSpine, 10)->getColor(), pf::Color3B::SARN);
    // On this helmet mesh 3 takes the wearer's team texture and mesh 0 the other team's, as the
    // checks for team 1 below show.
    EXPECT_EQ(Child(kHead, 0)->getMeshByIndex(3)->getTextureFile(), "ch02_03_body1.png");

    // Only the team changes, so the same parts must swap their textures and the tail its tint.
    Dress(1, 11, 1, 2, 1, {1, 1, 1, 1, 1});
    EXPECT_EQ(m_body->getMeshByIndex(1)->getTextureFile(), "ch02_03_eye.png");
    EXPECT_EQ(m_body->getMeshByIndex(0)->getTextureFile(), "ch02_03_body1.png");
    EXPECT_EQ(Child(kSpine, 10)->getColor(), pf::Color3B::TORMO);
    EXPECT_EQ(Child(kHead, 0)->getMeshByIndex(3)->getTextureFile(), "ch02_03_eye.png");
    EXPECT_EQ(Child(kHead, 0)->getMeshByIndex(0)->getTextureFile(), "ch02_03_body1.png");

    // The dynamite of the sample grenade carries its fuse spark; everything is drawn by mask 2.
    pf::SceneNode* spark = Child(kProp, 3)->getChildByTag(1);
    ASSERT_NE(dynamic_cast<pf::Billboard*>(spark), nullptr);
    EXPECT_TRUE(spark->isVisible());
    EXPECT_EQ(Child(kProp, 1)->getMeshByName("shot_point_01")->isVisible(), false);
    EXPECT_EQ(Child("model", 5)->getCameraMask(), 2);
    // The spark is a child of the grenade model, so this shows that the mask is passed down to
    // children of parts.
    EXPECT_EQ(spark->getCameraMask(), 2);
}

TEST_F(UtilCharSpriteTest, AnotherHeroReplacesHelmetAndDropsTheTail)
{
    Dress(0, 11, 0, 0, 0);
    ASSERT_NE(Child(kSpine, 10), nullptr);
    // The helmet on the head has part number 11 and the call asks for 7. The mismatch removes the
    // old helmet and returns false, which tells the caller that a new one has to be made.
    EXPECT_FALSE(ucs::changeHelmetTextureByTeam(m_body, 0, 7)) << "the helmet of hero 11 is not hero 7's";
    EXPECT_EQ(Child(kHead, 0), nullptr) << "and it is gone";

    Dress(0, 7, 0, 0, 0);
    // The whole list is compared, so this also proves that the tail of hero 11 has gone and that
    // item number 0 added nothing.
    EXPECT_EQ(Parts(m_body), (std::vector<Part>{{kHead, 0, 7, "helmet7.c3b", true}}));
    EXPECT_TRUE(ucs::changeHelmetTextureByTeam(m_body, 1, 7));
    // Even when asked about hero 11 the call returns false, because no tail hangs on the body now.
    EXPECT_FALSE(ucs::changeTailColorByTeam(m_body, 0, 11));

    // Hero 28 wears helmet 0; hero 21's helmet writes depth.
    Dress(0, 28, 0, 0, 0);
    // The file number is not always the hero number: hero 28 gets the file of helmet 0.
    EXPECT_EQ(Child(kHead, 0)->getFile(), "helmet0.c3b");
    Dress(0, 21, 0, 0, 0);
    EXPECT_TRUE(Child(kHead, 0)->isForceDepthWrite());
}

TEST_F(UtilCharSpriteTest, HelmetsWithTeamMaterials)
{
    // Helmet 15 has a pair of texture files of its own, one per team, instead of sharing the
    // body's two.
    Dress(0, 15, 0, 0, 0);
    EXPECT_EQ(Child(kHead, 0)->getMeshByIndex(0)->getTextureFile(), "helmet15_a.png");
    Dress(1, 15, 0, 0, 0);
    EXPECT_EQ(Child(kHead, 0)->getMeshByIndex(0)->getTextureFile(), "helmet15_b.png");

    // The older colouring call: team 1 also repaints the helmet of heroes 11, 15, 19 and 20.
    pf::Ref<pf::ModelNode> helmet(ucs::CreateHelmetMesh(15, false));
    // A neutral texture is painted on first, so that a call which leaves the helmet alone can be
    // told from one that paints it. The helmet is not attached to the body and is held by the
    // reference here.
    helmet->setTexture("plain.png");
    ucs::UpdateCharColor(m_body, helmet.get(), 0, 15);
    EXPECT_EQ(m_body->getMeshByIndex(1)->getTextureFile(), "ch02_03_body1.png");
    EXPECT_EQ(helmet->getMeshByIndex(0)->getTextureFile(), "plain.png");
    ucs::UpdateCharColor(m_body, helmet.get(), 1, 15);
    EXPECT_EQ(m_body->getMeshByIndex(1)->getTextureFile(), "ch02_03_eye.png");
    EXPECT_EQ(m_body->getMeshByIndex(0)->getTextureFile(), "ch02_03_body1.png");
    EXPECT_EQ(helmet->getMeshByIndex(0)->getTextureFile(), "helmet15_b.png");

    pf::Ref<pf::ModelNode> cat(ucs::CreateHelmetMesh(11, false));
    ucs::UpdateCharColor(m_body, cat.get(), 1, 11);
    EXPECT_EQ(cat->getMeshByIndex(0)->getTextureFile(), "ch02_03_body1.png");
    EXPECT_EQ(cat->getMeshByIndex(3)->getTextureFile(), "ch02_03_eye.png");
    // Mesh 1 keeps the helmet's own band texture: for helmet 11 the team colours go to particular
    // meshes, not to the whole model.
    EXPECT_EQ(cat->getMeshByIndex(1)->getTextureFile(), "helmet11_band.png");
}

TEST_F(UtilCharSpriteTest, AHelmetCostumeHidesTheHeroHelmetUntilItGoes)
{
    UseRuleItems();
    Dress(0, 5, 0, 0, 0, {0, 0, 0, 1, 0});
    // The hero's helmet is hidden and not removed, so taking the costume off only has to show it
    // again.
    EXPECT_FALSE(Child(kHead, 0)->isVisible());
    ASSERT_NE(Child(kHead, 7), nullptr);
    Dress(0, 5, 0, 0, 0, {0, 0, 0, 0, 0});
    EXPECT_TRUE(Child(kHead, 0)->isVisible());
    // The costume, unlike the hero's helmet, is really taken off the bone when its number goes
    // back to 0.
    EXPECT_EQ(Child(kHead, 7), nullptr);
    // A helmet skin with a skill motion does not loop its own clip.
    UtilAnimation::Equip::AddAnimation(5, 18, "helmet6_skin3.c3b", UtilAnimation::Equip::Skill);
    // The arguments after the body are item number, team and tag. The motion has to be registered
    // for item 18 before this call, since the choice not to loop is made here.
    pf::ModelNode* skin = ucs::Costume::UpdateHelmet(m_body, 18, 0, 7);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getRunningActionCount(), 0u);
    // The ordinary helmet is the counterexample: without a skill motion it runs one action, its
    // own loop.
    EXPECT_EQ(ucs::Costume::UpdateHelmet(m_body, 1, 0, 7)->getRunningActionCount(), 1u);
}

TEST_F(UtilCharSpriteTest, BackItemsHangOnTheirBone)
{
    UseRuleItems();
    struct Case
    {
        int item;
        std::string bone;
        pf::Float3 rotation;
    } cases[] = {
        {16, kClavicle, {}},
        {17, kSpine, {}},
        {11, kSpine, {90, 0, 0}},
        {16, kClavicle, {}},
    };
    for (const Case& c : cases)
    {
        Dress(0, 5, 0, 0, 0, {0, 0, c.item, 0, 0});
        // Tag 6 is gathered from all bones, so an item left behind on its former bone would show
        // up as a second entry.
        std::vector<Part> backs;
        for (const Part& p : Parts(m_body))
            if (p.tag == 6)
                backs.push_back(p);
        EXPECT_EQ(backs, (std::vector<Part>{{c.bone, 6, c.item, "cs_back_duck", true}})) << c.item;
        // Item 11 alone is turned, by 90 about x; the item after it must be back at zero.
        EXPECT_EQ(Child(c.bone, 6)->getRotation3D(), c.rotation);
    }
    // The name is found from the number alone: 186 and 187 are not among the rule items.
    EXPECT_STREQ(ucs::GetBackAttachNodeNameByItemNum(186), kClavicle.c_str());
    EXPECT_STREQ(ucs::GetBackAttachNodeNameByItemNum(187), kSpine.c_str());
}

// Every item of the back-attach list hangs on the right clavicle; its neighbours on the spine.
TEST_F(UtilCharSpriteTest, TheBackAttachListAndItsNeighbours)
{
    // No two numbers of the list are adjacent, so one less and one more than each must both give
    // the spine. For 16 that means 15 and 17.
    const int clavicle[] = {16, 64, 72, 100, 125, 148, 171, 179, 186};
    for (const int item : clavicle)
    {
        EXPECT_STREQ(ucs::GetBackAttachNodeNameByItemNum(item), kClavicle.c_str()) << item;
        for (const int neighbour : {item - 1, item + 1})
            EXPECT_STREQ(ucs::GetBackAttachNodeNameByItemNum(neighbour), kSpine.c_str()) << neighbour;
    }
    // Zero and numbers beyond the list fall back to the spine too, so the result is a usable bone
    // name.
    for (const int item : {0, 1, 255, 256})
        EXPECT_STREQ(ucs::GetBackAttachNodeNameByItemNum(item), kSpine.c_str()) << item;
}

TEST_F(UtilCharSpriteTest, TheSecondPistolFollowsItemTwentyFourInSlotTwo)
{
    UseRuleItems();
    // Item 24 in slot 2 brings two models: its own on the prop bone and a second pistol on the
    // left forearm. Both use tag 2, which works because tags are looked up per bone.
    Dress(0, 5, 1, 24, 1);
    pf::ModelNode* second = Child(kForearm, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getFile(), "pistol27_2.c3b");
    EXPECT_TRUE(second->isVisible());
    // The pointer is kept to show, after the next call, that the model was reused and not made
    // anew.
    pf::ModelNode* pistol = Child(kProp, 2);
    Dress(0, 5, 1, 24, 0);
    // Both pistols belong to slot 2, so showing slot 0 hides the second one as well. It is kept,
    // not removed.
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(Child(kProp, 2), pistol) << "the same item in its slot is not rebuilt";
    // The part number on the model is compared with the item asked for: 24 against 24 needs no new
    // model, 2 against 24 does.
    EXPECT_FALSE(ucs::shouldRefreshWeapon(m_body, 24, 2));
    EXPECT_TRUE(ucs::shouldRefreshWeapon(m_body, 2, 2));

    Dress(0, 5, 1, 2, 1);
    // Another item in slot 2 must also clear the forearm, or the hero would still hold the second
    // pistol beside the bat.
    EXPECT_EQ(Child(kForearm, 2), nullptr);
    EXPECT_EQ(Child(kProp, 2)->getFile(), "wp_foam_bat");
    Dress(0, 5, 0, 0, 0);
    EXPECT_EQ(Child(kProp, 1), nullptr) << "item 0 asks for no weapon";
}

TEST_F(UtilCharSpriteTest, OnlyTheShownSlotIsVisible)
{
    UseRuleItems();
    // The shown slot counts from zero and the tags from one, so shown 1 makes tag 2 visible. Dress
    // names no grenade, yet tag 3 must be there in each round, since its visibility is read
    // without a null check.
    for (unsigned char shown = 0; shown < 3; ++shown)
    {
        Dress(0, 5, 1, 2, shown);
        for (int tag = 1; tag <= 3; ++tag)
            EXPECT_EQ(Child(kProp, tag)->isVisible(), shown == tag - 1) << int(shown) << " " << tag;
    }
}

TEST_F(UtilCharSpriteTest, TheVariantTextureName)
{
    struct Case
    {
        const char* texture;
        unsigned char variant;
        const char* result;
    } cases[] = {
        {"textures/cap_red_2.png", 3, "cap_red_3.png"},
        {"cap_red_2.png", 0, "cap_red_1.png"},
        {"a/b/hat_12.png", 10, "hat_10.png"},
        {"noversion.png", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ucs::VariantTextureName(c.texture, c.variant), c.result) << c.texture;
}

TEST_F(UtilCharSpriteTest, CostumeOptionsComeFromTheSelectedHero)
{
    UseRuleItems();
    // The first index is the hero number less one and the second the costume part, in the order
    // Dress uses. The value is the variant to show.
    Common::GetMyClientData()->mapCostumeOption[2][4][1] = 3; // hero 3, hair, item 1
    struct Case
    {
        unsigned char selected;
        const char* texture;
    } cases[] = {
        {3, "cap_red_3.png"},
        {4, "cap_red_1.png"},
        // Outside 1-28 there is no map: variant 0.
        {0, "cap_red_1.png"},
        {29, "cap_red_1.png"},
    };
    for (const Case& c : cases)
    {
        Cloud::GUIData::SetSelectedCharacterIndex(c.selected);
        // The arguments are the item number and the tag. The hair is updated anew for each
        // selected hero, because the variant is chosen during the update.
        pf::ModelNode* hair = ucs::Costume::UpdateHair(m_body, 1, 8);
        ASSERT_NE(hair, nullptr);
        EXPECT_EQ(hair->getMeshByName("option")->getTextureFile(), c.texture) << int(c.selected);
    }
    // An item without options keeps its texture.
    pf::ModelNode* braids = ucs::Costume::UpdateHair(m_body, 2, 8);
    // The flag in the item row decides: item 2 was made with options 0, so its texture name is
    // left as it is.
    EXPECT_EQ(braids->getMeshByIndex(0)->getTextureFile(), "hair_braids.png");
}

TEST_F(UtilCharSpriteTest, TeamColouredCostumes)
{
    UseRuleItems();
    // Team 1 wears the crown, so its mesh 3 shows the eye texture, which is that team's, and mesh
    // 0 the other team's. The arguments are item number, team and tag.
    pf::ModelNode* crown = ucs::Costume::UpdateHead(m_body, 1, 1, 4); // key 2031
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->getMeshByIndex(3)->getTextureFile(), "ch02_03_eye.png") << "the wearer's team";
    EXPECT_EQ(crown->getMeshByIndex(0)->getTextureFile(), "ch02_03_body1.png") << "the other team";
    EXPECT_TRUE(crown->isForceDepthWrite()) << "head item 1 writes depth";

    pf::ModelNode* other = ucs::Costume::UpdateHead(m_body, 2, 0, 4); // key 4019
    // The model is the same crown, but key 4019 colours mesh 0 alone, again with the other team's
    // texture; mesh 3 keeps its own band. So the rule follows the key and not the file.
    EXPECT_EQ(other->getMeshByIndex(0)->getTextureFile(), "ch02_03_eye.png");
    EXPECT_EQ(other->getMeshByIndex(3)->getTextureFile(), "crown_band.png");
    EXPECT_FALSE(other->isForceDepthWrite());
    // Both crowns use tag 4, so the second takes the place of the first, whose pointer must not be
    // used from here on.
    EXPECT_EQ(Child(kHead, 4), other) << "one head costume";

    // A costume coloured by team has to be dressed again when the team changes. That holds for
    // 2031 to 2033 and for 4019; 2030 and 2034 check the edges of the range.
    for (int key : {2030, 2031, 2032, 2033, 2034, 4019})
        EXPECT_EQ(ucs::Costume::NeedRefreshByChangingColor(key), key != 2030 && key != 2034) << key;
}

TEST_F(UtilCharSpriteTest, BlendingRecordsOfTheSampleTable)
{
    // Key 221: alpha test on two named meshes, lighting not kept.
    pf::ModelNode* duck = ucs::Costume::UpdateBack(m_body, 1, 6);
    ASSERT_NE(duck, nullptr);
    for (const char* name : {"duck_glass", "duck_ring"})
    {
        pf::MeshPart* mesh = duck->getMeshByName(name);
        EXPECT_EQ(mesh->getLightMask(), 2u) << name;
        EXPECT_EQ(mesh->getBlendFunc(), pf::BlendMode::ALPHA_PREMULTIPLIED) << name;
        EXPECT_TRUE(mesh->isForceDepthWrite()) << name;
    }
    // A mesh that the record does not name keeps light mask 1, so the change is made per mesh and
    // not for the whole model.
    EXPECT_EQ(duck->getMeshByName("duck_body")->getLightMask(), 1u);
    ASSERT_NE(duck->getMaterial(0), nullptr);
    EXPECT_EQ(duck->getMaterial(0)->getProgram()->getName(), "Shader3DPositionNormalTextureAlphaTest")
        << "the last named mesh (not skinned) chose the program";

    // Key 231: lighting kept and no alpha test: nothing changes.
    pf::ModelNode* goggles = ucs::Costume::UpdateHelmet(m_body, 1, 0, 7);
    ASSERT_NE(goggles, nullptr);
    EXPECT_EQ(goggles->getMeshByName("lens")->getLightMask(), 1u);
    // A null material shows that no program was set at all, in contrast to the duck above.
    EXPECT_EQ(goggles->getMaterial(0), nullptr);
}

TEST_F(UtilCharSpriteTest, AnimationRepeatKindsAndTheBodyCostume)
{
    UseRuleItems();
    pf::Clip3D* clip = pf::Clip3D::create("ch02_01_idle01.c3b");
    // The coat goes on first, because the loop below checks that a clip given to the body also
    // reaches a costume already on it.
    ucs::Costume::UpdateBody(m_body, 1, 5);
    pf::ModelNode* coat = Child("model", 5);
    ASSERT_NE(coat, nullptr);
    EXPECT_NE(coat->getActionByTag(5), nullptr) << "the coat moves with the body";

    struct Case
    {
        ucs::AnimationRepeat repeat;
        bool forever;
    } cases[] = {{ucs::RepeatForever, true},
                 {ucs::PlayOnce, false},
                 {ucs::RepeatForeverWithPause, true},
                 {ucs::RepeatOnce, false}};
    for (const Case& c : cases)
    {
        ucs::UpdateAnimation(m_body, clip, c.repeat, 77);
        pf::Action* action = m_body->getActionByTag(77);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(dynamic_cast<pf::RepeatForever*>(action) != nullptr, c.forever) << int(c.repeat);
        // The count stays at one through all four rounds, so each call stops the motion before it
        // instead of running both.
        EXPECT_EQ(m_body->getRunningActionCount(), 1u);
        EXPECT_NE(coat->getActionByTag(77), nullptr);
        EXPECT_EQ(coat->getRunningActionCount(), 1u);
    }
    // A null clip stops the body and starts nothing, which is the way to bring it to rest.
    ucs::UpdateAnimation(m_body, nullptr, ucs::RepeatForever, -1);
    EXPECT_EQ(m_body->getRunningActionCount(), 0u);

    // A zero-length clip (a still pose) is stepped once and still runs.
    pf::ModelEntry pose;
    pf::ClipRecord still;
    // The pose is registered with a length of zero before the clip is created from it, so the case
    // does not depend on a sample file.
    still.duration = 0.0f;
    pose.clips.push_back(still);
    pf::ModelBook::Get().Register("pose.c3b", pose);
    ucs::UpdateAnimation(m_body, pf::Clip3D::create("pose.c3b"), ucs::PlayOnce, 3);
    EXPECT_NE(m_body->getActionByTag(3), nullptr);
    // Right after the call the action is still listed; two frames later the single play has ended
    // and removed itself.
    m_rig.AdvanceFrames(2);
    EXPECT_EQ(m_body->getRunningActionCount(), 0u);

    // A toy: its old motion stops, it shows and runs the new one under tag 2000.
    auto* toy = pf::Create<TownToyObject>(3);
    // The toy is a child of the body, but its mesh hangs on the prop bone, so the two are reached
    // by different ways.
    m_body->addChild(toy, 0, 2006);
    toy->SetMesh(pf::ModelNode::create("pogo1.c3b"));
    ucs::GetBone(m_body, kProp)->addChild(toy->GetMesh());
    // The mesh is hidden first, so that its being visible afterwards can only come from the call.
    toy->SetVisibleMesh(false);
    pf::Action* ride = pf::RotateBy::create(1.0f, 90.0f);
    ucs::UpdateAnimation(m_body, clip, ucs::PlayOnce, -1, false, toy, ride);
    EXPECT_TRUE(toy->GetMesh()->isVisible());
    EXPECT_EQ(toy->GetMesh()->getActionByTag(2000), ride);
    // Passing the toy without an action still ends its former ride, and nothing takes its place.
    ucs::UpdateAnimation(m_body, clip, ucs::PlayOnce, -1, false, toy, nullptr);
    EXPECT_EQ(toy->GetMesh()->getRunningActionCount(), 0u);
}

TEST_F(UtilCharSpriteTest, TheLobbyPistolPoseFollowsTheSecondWeapon)
{
    UseRuleItems();
    pf::Clip3D* pistol = pf::Clip3D::create("lobby_pistol.c3b");
    pf::Clip3D* knife = pf::Clip3D::create("lobby_knife.c3b");
    pf::Clip3D* mace = pf::Clip3D::create("lobby_mace.c3b");
    pf::Clip3D* other = pf::Clip3D::create("lobby_rifle.c3b");
    // The three clips must be set before the calls below, since the function tells the pistol pose
    // from others by comparing with them.
    Cloud::CharData::SetLobbyPistolAnimation(pistol);
    Cloud::CharData::SetLobbyKnifeAnimation(knife);
    Cloud::CharData::SetLobbyMaceAnimation(mace);
    struct Case
    {
        pf::Clip3D* in;
        int weapon;
        unsigned char shown;
        pf::Clip3D* out;
    } cases[] = {
        {pistol, 8, 1, knife}, {pistol, 2, 1, mace},   {pistol, 24, 1, pistol},
        {pistol, 24, 2, mace}, {pistol, 8, 0, pistol}, {other, 8, 1, other},
    };
    for (const Case& c : cases)
    {
        pf::Clip3D* anim = c.in;
        // The clip is passed by reference and changed in place, hence the copy, which leaves the
        // table's entry as it was.
        ucs::getSubWeaponAnimation(anim, c.weapon, c.shown);
        EXPECT_EQ(anim, c.out) << c.weapon << " " << int(c.shown);
    }
}

TEST_F(UtilCharSpriteTest, ApplyRotationTurnsTheForwardAxis)
{
    UserInfor user;
    user.pCharModel = m_body;
    // A direction straight up leaves nothing once its height is dropped, so there is no heading to
    // turn to and the model must stay unturned.
    ucs::ApplyRotation(&user, pf::Float3{0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(m_body->hasAdditionalTransform()) << "straight up has no horizontal part";

    // The height of 5 is ignored and the remaining (3, 0) is brought to length one, so the heading
    // is the x axis. The model's z axis then points to +x and its x axis to -z, while up stays up.
    user.vRotation = pf::Float3{3.0f, 5.0f, 0.0f};
    // Without a direction the call takes the user's own vRotation.
    ucs::ApplyRotation(&user);
    const pf::Matrix4 turn = m_body->getNodeToWorldTransform();
    EXPECT_NEAR(turn.back().x, 1.0f, 1e-5f) << "the model's z axis points along the direction";
    EXPECT_NEAR(turn.up().y, 1.0f, 1e-5f);
    EXPECT_NEAR(turn.right().z, -1.0f, 1e-5f);

    // A user without a model and a null user must both be passed over quietly; reaching the end of
    // the test is the check.
    UserInfor noModel;
    ucs::ApplyRotation(&noModel, pf::Float3{1, 0, 0});
    ucs::ApplyRotation(static_cast<UserInfor*>(nullptr));
}

TEST_F(UtilCharSpriteTest, DefaultBodyAndShadow)
{
    // The body is not added to a scene, so this reference is what keeps it alive during the test.
    pf::Ref<pf::ModelNode> body(ucs::CreateDefaultBody(0.5f, true, false, true));
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->getScale(), 0.5f);
    EXPECT_EQ(body->getRunningActionCount(), 1u);
    // The shadow must be the only child, since the next line takes the first one without looking
    // for a tag.
    ASSERT_EQ(body->getChildrenCount(), 1u);
    pf::SceneNode* shadow = body->getChildren()[0];
    // The shadow is an upright picture laid flat by a quarter turn about x and lifted by 0.1 above
    // the body's origin.
    EXPECT_EQ(shadow->getRotation3D(), (pf::Float3{-90, 0, 0}));
    EXPECT_EQ(shadow->getPosition3D(), (pf::Float3{0, 0.1f, 0}));
    EXPECT_EQ(shadow->getCameraMask(), 2);

    ucs::CreateAndAttachShadow(m_body, 9, true);
    // With the last argument true the shadow gets a fixed global draw order of 300, on the node
    // found under the tag passed in.
    EXPECT_FLOAT_EQ(m_body->getChildByTag(9)->getGlobalZOrder(), 300.0f);
}

TEST_F(UtilCharSpriteTest, NoModelLogsTheAssertionLines)
{
    // The log is emptied first, so lines written during set-up do not count.
    m_rig.Log().Clear();
    ucs::ChangeBodyTextureByTeam(nullptr, 0);
    // The costume pointer is null as well, so the check of the body has to come before the
    // costumes are read.
    ucs::UpdateSprite(nullptr, 0, 1, 0, 0, 0, nullptr, nullptr, ucs::RepeatForever, false, 2);
    // The whole list is compared: each call logs one line, in call order. UpdateSprite therefore
    // has to return at its own check, before a helper it uses could log another.
    EXPECT_EQ(
        m_rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag),
        (std::vector<std::string>{
            "jni/../../../Classes/UtilFunction/UtilCharSprite function:ChangeBodyTextureByTeam line:269",
            "jni/../../../Classes/UtilFunction/UtilCharSprite function:UpdateSprite line:727"}));
}

} // namespace
