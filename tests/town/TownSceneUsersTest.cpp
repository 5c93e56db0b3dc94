// Town users as the dispatcher adds, dresses and removes them: the record's hero and team bytes, the
// body on the map layer with its children, team textures, helmet and tail, costume slots, the name
// plate, the reused attachments, the lookups and the releases.
#include "town/TownLifeFixture.h"

#include "common/ItemTableFixture.h"

#include "App/CommonFunc.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "System/CharStatusCalculator.h"
#include "Town/CCharDummy.h"
#include "Town/TownScene.h"
#include "Town/TownToyObject.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Assets.h"
#include "pf/Visual2D.h"

#include <cstring>

using towntest::TownLifeFixture;

namespace
{

// Adds users to a town scene and reads back what the scene made of them, from the user record and
// from the nodes hanging on the body. A case adds its users through Join or AddUser, may dress
// them through UpdateChar, UpdateCharSpr, UpdateCostumeSpr or ChangeCharacter, then finds parts by
// bone name and tag. The costume case depends on the five items that SetUp puts into the shared
// item table. Cases about reuse or removal take node pointers before the call and compare them
// afterwards, so the order of those lines matters.
constexpr const char* kHead = "ch02_Bip001 Head";

class TownSceneUsersTest : public TownLifeFixture
{
public:
    void SetUp() override
    {
        TownLifeFixture::SetUp();
        itemtables::FillItems({
            Costume(2031, 1, 2, "cs_head_crown"),
            Costume(211, 1, 3, "cs_body_raincoat"),
            Costume(223, 11, 4, "cs_back_duck"),
            Costume(231, 1, 6, "cs_helmet_goggle"),
            Costume(241, 1, 7, "cs_hair_spiky"),
        });
    }
    void TearDown() override
    {
        ReferenceManager::Item.Release();
        TownLifeFixture::TearDown();
    }
    // Arguments run key, number, type: Costume(223, 11, 4, ...) is item number 11 of type 4. A
    // costume slot names its item by number, not by key.
    static StItemData Costume(std::int32_t key, std::int32_t number, std::uint8_t type, const char* model)
    {
        StItemData r = itemtables::MakeItem(key, number, type);
        itemtables::SetText(r.m_szModelName, model);
        return r;
    }
    // The model hanging on the bone under the tag, or none.
    static pf::ModelNode* OnBone(UserInfor* user, const char* bone, int tag)
    {
        pf::BoneSocket* socket = user->pCharModel->getAttachNode(bone);
        // Null stands for a missing socket, a missing child and a child that is no model alike; a
        // caller cannot tell them apart.
        return socket ? dynamic_cast<pf::ModelNode*>(socket->getChildByTag(tag)) : nullptr;
    }
    // A missing helmet gives an empty string, so a comparison with a file name fails instead of
    // reading through null.
    static std::string HelmetFile(UserInfor* user)
    {
        pf::ModelNode* helmet = OnBone(user, kHead, UtilCharSprite::kTagHelmet);
        return helmet ? helmet->getFile() : "";
    }
    // Counts direct children of the map layer alone. The cast keeps out any other kind of node
    // that happens to carry the same tag value.
    int BodiesOnLayer() const
    {
        int bodies = 0;
        for (pf::SceneNode* child : Cloud::MapData::GetLayer()->getChildren())
            if (child->getTag() == TownScene::kTagBody && dynamic_cast<pf::ModelNode*>(child))
                ++bodies;
        return bodies;
    }
};

TEST_F(TownSceneUsersTest, TheRecordsHeroAndTeamBytes)
{
    struct Case
    {
        unsigned char hero;
        unsigned char recordHero;
        std::string helmet; // after UpdateChar
    };
    // Heroes run from 1 to 28. Numbers 0 and 29 fall outside and are recorded as hero 1, with hero
    // 1's helmet; 28 is kept as 28 but wears helmet 0.
    const Case cases[] = {
        {0, 1, "helmet1.c3b"}, {29, 1, "helmet1.c3b"}, {28, 28, "helmet0.c3b"}, {5, 5, "helmet5.c3b"}};
    // A new sequence number per case, 501 to 504. Adding a sequence that is already in town
    // returns the existing record, so the cases would share one user.
    unsigned int seq = 500;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.hero));
        UserInfor* user = town->AddUser(c.hero, 7, 2, 0, ++seq, 0, 1, false);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->btChar, c.recordHero);
        EXPECT_EQ(user->btCountry, 7);
        EXPECT_TRUE(user->bVisible) << "in range";
        EXPECT_TRUE(user->bIsPlayer) << "moves as a player";
        EXPECT_EQ(user->btTeam, 1);
        EXPECT_EQ(user->btStartTeam, 1);
        // The flags go by the hero number as sent, not by the corrected one: for 0 and 29 none of
        // the 28 flags is set, although btChar says 1.
        for (int h = 1; h <= 28; ++h)
            EXPECT_EQ(user->btCharTeam[h], h == c.hero ? 1 : 0) << "hero " << h;
        // Health follows the corrected hero, so the users sent as 0 and 29 get hero 1's maximum
        // and start at full health.
        EXPECT_EQ(user->iMaxHP, CharStatusCalculator::GetMaxHP(c.recordHero, 17));
        EXPECT_EQ(user->sHP, user->iMaxHP);
        // The body takes the team byte: team 1's textures for every hero number.
        EXPECT_EQ(user->pCharModel->getMeshByIndex(0)->getTextureFile(), "ch02_03_body1.png");
        town->UpdateChar(user);
        EXPECT_EQ(HelmetFile(user), c.helmet);
    }
}

// The rule has to hold both when UpdateCharSpr dresses a user and when ChangeCharacter swaps the
// hero. Going 28, 5, 28 shows that the helmet is replaced in both directions.
TEST_F(TownSceneUsersTest, HeroTwentyEightWearsHelmetZeroOnEveryRoad)
{
    UserInfor* user = Join(1001, 28, 0);
    town->UpdateCharSpr(user);
    EXPECT_EQ(HelmetFile(user), "helmet0.c3b");
    town->ChangeCharacter(user, 5);
    EXPECT_EQ(HelmetFile(user), "helmet5.c3b");
    EXPECT_EQ(user->btChar, 5);
    town->ChangeCharacter(user, 28);
    EXPECT_EQ(HelmetFile(user), "helmet0.c3b");
    // The file name would be the same after a rebuild, so the node itself is compared to show that
    // a matching helmet is left alone.
    pf::ModelNode* helmet = OnBone(user, kHead, UtilCharSprite::kTagHelmet);
    town->UpdateCharSpr(user);
    EXPECT_EQ(OnBone(user, kHead, UtilCharSprite::kTagHelmet), helmet) << "already the hero's: kept";
}

TEST_F(TownSceneUsersTest, TeamTexturesAndTheTail)
{
    // Both users are hero 11, which leaves the team, 0 or 1, as the difference behind the textures
    // and tail colours below.
    UserInfor* sarn = Join(1, 11, 0);
    UserInfor* tormo = Join(2, 11, 1);
    EXPECT_EQ(sarn->pCharModel->getMeshByIndex(0)->getTextureFile(), "ch02_03_eye.png") << "the model's own";
    EXPECT_EQ(tormo->pCharModel->getMeshByIndex(0)->getTextureFile(), "ch02_03_body1.png");
    // Team 1 replaces the texture of mesh 0; meshes 1 and 2 keep the one from the model.
    EXPECT_EQ(tormo->pCharModel->getMeshByIndex(1)->getTextureFile(), "ch02_03_eye.png");
    EXPECT_EQ(tormo->pCharModel->getMeshByIndex(2)->getTextureFile(), "ch02_03_eye.png");
    town->UpdateChar(sarn);
    town->UpdateChar(tormo);
    pf::SceneNode* tail = OnBone(tormo, "ch02_Bip001 Spine", UtilCharSprite::kTagTail);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->getColor(), pf::Color3B::TORMO);
    EXPECT_EQ(OnBone(sarn, "ch02_Bip001 Spine", UtilCharSprite::kTagTail)->getColor(), pf::Color3B::SARN);
}

TEST_F(TownSceneUsersTest, TheModelAndItsChildren)
{
    std::strcpy(Common::GetMyClientData()->szNickname, "Me");
    Common::GetMyClientData()->uUserSeq = 1001;
    // Online, the local player is the one whose sequence equals the account's uUserSeq, here 1001.
    // Offline it is the first player to join, as the release case below expects.
    Cloud::NetData::SetIsOffline(false);
    UserInfor* me = town->AddUser(3, 0, 1, 0, 1001, 0, 0, true);
    UserInfor* other = town->AddUser(4, 0, 1, 0, 1002, 0, 0, false);
    std::strcpy(other->szNickname, "Nia");
    // The nickname is written into the record after AddUser has built the name plate, so the label
    // has to be refreshed from it.
    town->RefreshNickName(other);
    Cloud::NetData::SetIsOffline(true);
    EXPECT_EQ(UserInfoManager::MyClient, me) << "the account's own sequence";

    pf::ModelNode* body = other->pCharModel;
    EXPECT_EQ(body->getParent(), Cloud::MapData::GetLayer());
    EXPECT_EQ(body->getScale(), 0.4f);
    EXPECT_NE(body->getActionByTag(2000), nullptr) << "idling";
    // The plate is child 5 of the body and the name label is child 6 of the plate, so the lookup
    // takes two levels.
    auto nameOf = [](UserInfor* u)
    { return dynamic_cast<pf::Label*>(u->pCharModel->getChildByTag(5)->getChildByTag(6)); };
    EXPECT_FALSE(nameOf(me)->isVisible()) << "the local player's own name is hidden";
    EXPECT_TRUE(nameOf(other)->isVisible());
    EXPECT_EQ(nameOf(other)->getString(), "Nia");
    EXPECT_EQ(me->pCharModel->getChildByTag(9)->getPosition3D().y, 23.0f);
    EXPECT_EQ(body->getChildByTag(9)->getPosition3D().y, 26.0f);
    EXPECT_FALSE(body->getChildByTag(9)->isVisible());
    EXPECT_EQ(body->getChildByTag(20)->getOpacity(), 0);
    for (int kind = 1; kind <= 3; ++kind)
    {
        // Toy kinds 1, 2 and 3 hang directly on the body under tags 2004, 2005 and 2006.
        auto* toy = dynamic_cast<TownToyObject*>(body->getChildByTag(2003 + kind));
        ASSERT_NE(toy, nullptr) << kind;
        EXPECT_EQ(toy->GetToyType(), kind);
    }
    EXPECT_NE(OnBone(other, "ch02_Bip001 Prop1", TownToyObject::kMeshTag), nullptr)
        << "balloon and pogo meshes";
    EXPECT_FALSE(OnBone(other, kHead, TownScene::kTagHeadBox)->isVisible());
    EXPECT_FALSE(OnBone(other, "ch02_Bip001 Spine", TownScene::kTagSpineBox)->isVisible());
    EXPECT_GT(me->fJoinTime + 1.0f, 0.0f);
}

// The sequence number identifies the user: a second AddUser with 1001 returns the same record,
// puts a new body in place of the old one and keeps the effect, body mark and footprint nodes that
// the record already holds.
TEST_F(TownSceneUsersTest, ASecondAddUserRebuildsTheBodyAndReusesTheAttachments)
{
    UserInfor* user = Join(1001, 3, 0);
    pf::ModelNode* first = user->pCharModel;
    pf::SceneNode* dust = user->pSkillEffectNode[UserInfor::kJumpEffectNode];
    pf::SceneNode* mark = user->pBodyModel[1];
    pf::SceneNode* marker = user->pFootprint[1][4];
    ASSERT_NE(dust, nullptr);
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(BodiesOnLayer(), 1);
    EXPECT_EQ(town->AddUser(3, 0, 1, 0, 1001, 0, 0, false), user);
    EXPECT_NE(user->pCharModel, first);
    // Still one body: the old model has to leave the layer, or the user would stand there twice.
    EXPECT_EQ(BodiesOnLayer(), 1);
    EXPECT_EQ(user->pSkillEffectNode[UserInfor::kJumpEffectNode], dust);
    EXPECT_EQ(user->pBodyModel[1], mark);
    EXPECT_EQ(user->pFootprint[1][4], marker);
}

TEST_F(TownSceneUsersTest, CostumeSlots)
{
    UserInfor* user = Join(1001, 3, 0);
    town->UpdateChar(user);
    // Fetched before any costume is worn. The later checks read this same node, because a helmet
    // costume hides the helmet and does not remove it.
    pf::ModelNode* helmet = OnBone(user, kHead, UtilCharSprite::kTagHelmet);
    ASSERT_NE(helmet, nullptr);
    // One item number per slot, matched with the table types 2, 3, 4, 6 and 7 in that order. Slot
    // 2 holds 11, which finds the type 4 item with number 11.
    const unsigned char worn[5] = {1, 1, 11, 1, 1};
    std::memcpy(user->btCostume, worn, 5);
    town->UpdateCostumeSpr(user);
    // Head parts hang on the head bone under tags 4, 7 and 8, while the body part is a direct
    // child of the character model under tag 0.
    EXPECT_NE(OnBone(user, kHead, 4), nullptr);
    EXPECT_NE(dynamic_cast<pf::ModelNode*>(user->pCharModel->getChildByTag(0)), nullptr) << "the body part";
    EXPECT_NE(OnBone(user, kHead, 7), nullptr);
    EXPECT_NE(OnBone(user, kHead, 8), nullptr);
    ASSERT_NE(user->pCostumeModel[2], nullptr);
    EXPECT_EQ(user->pCostumeModel[2]->getRotation3D().x, 90.0f) << "back item 11 is turned";
    EXPECT_FALSE(helmet->isVisible()) << "a helmet costume hides the helmet";

    // Unchanged items stay; a variant is built again every time.
    pf::SceneNode* hat = user->pCostumeModel[0];
    user->btCostumeVariant[4] = 2;
    pf::SceneNode* hair = user->pCostumeModel[4];
    town->UpdateCostumeSpr(user);
    EXPECT_EQ(user->pCostumeModel[0], hat);
    EXPECT_NE(user->pCostumeModel[4], hair);
    // The first rebuild could be put down to the variant having just changed. The second update
    // changes nothing, so a new node here shows that a set variant alone forces the rebuild.
    hair = user->pCostumeModel[4];
    town->UpdateCostumeSpr(user);
    EXPECT_NE(user->pCostumeModel[4], hair);
    EXPECT_FALSE(helmet->isVisible());

    // Off again: the helmet shows; an item the table lacks leaves the slot empty.
    user->btCostume[3] = 0;
    // No item has number 99. The crown must then go both from the slot and from the bone, which
    // the last two checks look at separately.
    user->btCostume[0] = 99;
    town->UpdateCostumeSpr(user);
    EXPECT_TRUE(helmet->isVisible());
    EXPECT_EQ(user->pCostumeModel[3], nullptr);
    EXPECT_EQ(user->pCostumeModel[0], nullptr);
    EXPECT_EQ(OnBone(user, kHead, 4), nullptr);
}

TEST_F(TownSceneUsersTest, LookupsAndDummies)
{
    UserInfor* a = Join(11, 3, 0);
    UserInfor* b = Join(12, 4, 1);
    // FindUserByPosition compares btOrder, whereas FindUser goes by the sequence number given to
    // Join.
    b->btOrder = 4;
    EXPECT_EQ(town->FindUser(11), a);
    EXPECT_EQ(town->FindUser(13), nullptr);
    EXPECT_EQ(town->FindUserByPosition(4), b);
    EXPECT_EQ(town->FindUserByPosition(9), nullptr);

    EXPECT_EQ(town->DummyMapForEachIf([](CCharDummy&) { return true; }), 0u);
    CCharDummy* dummy = CCharDummy::Create(Cloud::MapData::GetLayer());
    ASSERT_NE(dummy, nullptr);
    // GetDummyMap gives access to the scene's own map, so an entry written here is what FindDummy
    // and DummyMapForEachIf see.
    town->GetDummyMap()[77] = dummy;
    EXPECT_EQ(town->FindDummy(77), dummy);
    EXPECT_EQ(town->FindDummy(78), nullptr);
    EXPECT_EQ(town->DummyMapForEachIf([](CCharDummy&) { return true; }), 0u);
    // The walk goes on while the callback returns true and yields the key of the dummy that
    // returned false, here 77. A result of 0 means that no dummy stopped it, which is also the
    // answer for an empty map.
    EXPECT_EQ(town->DummyMapForEachIf([dummy](CCharDummy& d) { return &d != dummy; }), 77u);
}

TEST_F(TownSceneUsersTest, ReleasesLeaveNoLocalPlayerNoCameraUserAndNothingOnTheLayer)
{
    UserInfor* me = Join(1001, 3, 0);
    UserInfor* other = Join(1002, 3, 1);
    ASSERT_EQ(UserInfoManager::MyClient, me) << "offline: the first player";
    // The camera is put on the user about to be removed, so that the removal has a camera
    // reference to clear.
    Cloud::CameraData::SetCameraUserInformation(other);
    // These references keep the nodes alive past the removal; without them the getParent checks
    // could read freed nodes.
    pf::Ref<pf::SceneNode> body(other->pCharModel);
    pf::Ref<pf::SceneNode> dust(other->pSkillEffectNode[UserInfor::kJumpEffectNode]);
    pf::Ref<pf::SceneNode> marker(other->pFootprint[0][0]);
    town->RemoveGameUserList(1002);
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), nullptr);
    EXPECT_EQ(town->FindUser(1002), nullptr);
    for (pf::SceneNode* gone : {body.get(), dust.get(), marker.get()})
        EXPECT_EQ(gone->getParent(), nullptr);
    town->ClearUsers();
    EXPECT_EQ(UserInfoManager::MyClient, nullptr);
    EXPECT_EQ(Manager::User()->Size(), 0u);
    EXPECT_EQ(BodiesOnLayer(), 0);
}

} // namespace

namespace
{
// The sample content holds the sheets the town draws its users' parts and medals from: with only
// what it holds loadable, a user's speech balloon has its frame and a medal its picture.
TEST_F(TownSceneUsersTest, TheSampleSheetsHoldTheBalloonAndTheMedals)
{
    // Set before Join, because the balloon is built together with the user and must find its frame
    // under the strict policy.
    pf::AssetRules::Get().SetPolicy(pf::AssetPolicy::Strict);
    UserInfor* user = Join(1001, 3, 0);
    pf::SceneNode* balloon = user->pCharModel->getChildByTag(TownScene::kTagSpeechBalloon);
    ASSERT_NE(balloon, nullptr);
    bool framed = false;
    for (const pf::SceneNode* child : balloon->getChildren())
        framed = framed || dynamic_cast<const pf::NineSliceImage*>(child) != nullptr;
    EXPECT_TRUE(framed);
    // A medal whose picture cannot be loaded would come back as null, which is what the next line
    // rules out.
    pf::Ref<pf::ImageNode> medal(Common::GetMedalSprite(1));
    EXPECT_NE(medal.get(), nullptr);
    // The policy is shared by the whole process, so without this line later cases would load their
    // assets under the strict rules.
    pf::AssetRules::Get().SetPolicy(pf::AssetPolicy::Lenient);
}
} // namespace
