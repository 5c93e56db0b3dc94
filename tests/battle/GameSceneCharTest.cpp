// A user added to the battle, read back from the scene tree by tags; dressing for the hero, the
// costumes and the colour team.
#include "BattleHudFixture.h"

#include "Effects/EffectMgr.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilCollision.h"
#include "UtilFunction/UtilEffect.h"

#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

namespace
{

// The axis-aligned bounds of an oriented box.
pf::Box3 Bounds(const pf::OBox3& box)
{
    const auto corners = box.corners();
    // Both ends start at a real corner and not at zero. A box from 3 to 5 in height then stays 3
    // to 5, where a start at the origin would stretch it to 0 to 5.
    pf::Box3 out(corners[0], corners[0]);
    for (const pf::Float3& c : corners)
    {
        out.min = {std::min(out.min.x, c.x), std::min(out.min.y, c.y), std::min(out.min.z, c.z)};
        out.max = {std::max(out.max.x, c.x), std::max(out.max.y, c.y), std::max(out.max.z, c.z)};
    }
    return out;
}

using battletest::BattleHudFixture;

// The kind passed to AddUser. A bot is not taken as the local player even offline, so tests that
// need a plain other user add a kBot.
constexpr unsigned char kPlayer = 1;
constexpr unsigned char kBot = 2;
// SetUp stores this as the client's own sequence. Online and outside single play, a player has to
// carry it to become MyClient.
constexpr unsigned int kAccountSeq = 700;

// Each test adds users through Add, lets the scene dress or recolour them, and then reads the
// resulting nodes by tag and by the pointers kept in UserInfor.
class GameSceneCharTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        // The item and character tables and the animations are set up before any user is added,
        // because building and dressing a user draws on them.
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
        ReferenceManager::Character.Initialize();
        UtilAnimation::RegisterCharacterAnimations();
        Common::GetMyClientData()->uUserSeq = kAccountSeq;
        Cloud::NetData::SetIsOffline(false);
        // A cart whose first and fourth meshes tell the colour teams apart.
        pf::ModelEntry cart;
        // The order matters: cart_a is mesh 0 and cart_d is mesh 3. Colour team 1 is recognised by
        // these two having changed places.
        for (const char* texture : {"cart_a.png", "cart_b.png", "cart_c.png", "cart_d.png"})
        {
            pf::MeshRecord mesh;
            mesh.name = texture;
            mesh.texture = texture;
            cart.meshes.push_back(mesh);
        }
        pf::ModelBook::Get().Register("cart01.c3b", cart);
        pf::ModelBook::Get().Register("run_cart01.c3b", cart);
    }

    void TearDown() override
    {
        // Users are released while the scene still exists, since the callback needs it to take
        // their nodes away. The base TearDown therefore comes last.
        Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
        // These settings are static and outlive the fixture, so a mode or flag set by one test
        // would otherwise carry over into the next.
        Cloud::NetData::SetIsOffline(false);
        Cloud::GameData::SetIsSingle(false);
        Cloud::GameData::SetIsUseCustomTeam(false);
        Cloud::GameData::SetCustomTeamIndex(0);
        Cloud::GameData::SetIsTutorial(false);
        Cloud::MapData::SetMode(0);
        Cloud::MapData::SetStageType(0);
        ReferenceManager::Item.Release();
        BattleHudFixture::TearDown();
    }

    UserInfor* Add(unsigned int seq, unsigned char hero = 1, unsigned char team = 0,
                   unsigned char kind = kPlayer)
    {
        // The longest name is "user", ten digits and the closing zero, 15 characters in all, which
        // fits the 16 of m_name.
        std::snprintf(m_name, sizeof m_name, "user%u", seq);
        UserInfor* user = scene->AddUser(hero, 3, kind, 0, seq, 0, team, true);
        // The nickname is written after AddUser has already built the name plate. A second Add
        // with the same sequence finds it in the record and can put it on the new plate.
        if (user)
            std::strcpy(user->szNickname, m_name);
        return user;
    }

    // Follows one tag per level, so {kTagModelNamePanel, 2} means child 2 of the name plate. A
    // missing step gives null instead of a crash, and an empty list gives the node itself.
    static pf::SceneNode* Child(pf::SceneNode* node, std::initializer_list<int> tags)
    {
        for (int tag : tags)
        {
            if (!node)
                return nullptr;
            node = node->getChildByTag(tag);
        }
        return node;
    }

    static pf::Rect2 RectOf(pf::SceneNode* node)
    {
        if (auto* image = dynamic_cast<pf::ImageNode*>(node))
            return image->getTextureRect();
        if (auto* slices = dynamic_cast<pf::NineSliceImage*>(node))
            return slices->getTextureRect();
        // No real texture rectangle has a negative size, so a missing node, or one of another
        // type, fails the comparison and the test goes on.
        return pf::Rect2{-1, -1, -1, -1};
    }

    // Gives an empty string when the node is no model or the mesh is missing, so a check against a
    // file name fails without reading through null.
    static std::string MeshTexture(pf::SceneNode* node, std::size_t mesh)
    {
        auto* model = dynamic_cast<pf::ModelNode*>(node);
        pf::MeshPart* part = model ? model->getMeshByIndex(mesh) : nullptr;
        return part ? part->getTextureFile() : "";
    }

    // Counts the same pointer among the direct children: 1 means it was added once, 0 means it was
    // taken out, and 2 would be a double add.
    static int Occurrences(pf::SceneNode* parent, pf::SceneNode* node)
    {
        const auto& kids = parent->getChildren();
        return static_cast<int>(std::count(kids.begin(), kids.end(), node));
    }

    char m_name[16] = {};
};

// Exact comparison is fine here because the rectangles are whole numbers, which a float holds
// without rounding.
bool SameRect(const pf::Rect2& a, const pf::Rect2& b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

// Everything the builder hangs on the model or puts on the layer, by colour team.
TEST_F(GameSceneCharTest, ModelChildrenByTagFollowTheColourTeam)
{
    const struct
    {
        unsigned char team;
        // The two teams use neighbouring pictures of the same size. The ring moves right by its
        // own width, 240 to 330, and the frame and the fill both move down by 27, as in 225 to 252
        // and 239 to 266.
        pf::Rect2 ring, frame, fill, itemMark, deadBody, leftPrint, rightPrint;
        const char* cart0;
        const char* cart3;
    } cases[] = {
        {0,
         {240, 400, 90, 90},
         {870, 225, 75, 14},
         {876, 239, 61, 13},
         {360, 620, 120, 150},
         {820, 630, 100, 135},
         {150, 640, 20, 25},
         {170, 665, 20, 25},
         "cart_a.png",
         "cart_d.png"},
        {1,
         {330, 400, 90, 90},
         {870, 252, 75, 14},
         {876, 266, 61, 13},
         {240, 620, 120, 150},
         {920, 630, 100, 135},
         {190, 640, 20, 25},
         {210, 665, 20, 25},
         "cart_d.png",
         "cart_a.png"},
    };
    // Raised before each Add, giving 11 and 12, so that the second case gets a record of its own
    // and does not rebuild the first one's model.
    unsigned int seq = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.team));
        UserInfor* user = Add(++seq, 5, c.team, kBot);
        ASSERT_NE(user, nullptr);
        pf::ModelNode* model = user->pCharModel;
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getParent(), m_layer);
        EXPECT_FLOAT_EQ(model->getScale(), 0.4f);
        EXPECT_NE(model->getActionByTag(GameScene::kTagMotionClip), nullptr);

        EXPECT_TRUE(SameRect(RectOf(Child(model, {GameScene::kTagModelPumpMark, 0})), c.ring));
        // The pump ring is built together with the model but starts hidden.
        EXPECT_FALSE(Child(model, {GameScene::kTagModelPumpMark})->isVisible());
        EXPECT_TRUE(SameRect(RectOf(Child(model, {GameScene::kTagModelNamePanel, 2})), c.frame));
        EXPECT_TRUE(SameRect(RectOf(Child(model, {GameScene::kTagModelNamePanel, 0})), c.fill));
        EXPECT_TRUE(SameRect(RectOf(Child(model, {GameScene::kTagModelItemMark})), c.itemMark));
        EXPECT_TRUE(SameRect(RectOf(Child(user->pBodyModel[1], {0})), c.deadBody));
        EXPECT_TRUE(SameRect(RectOf(Child(user->pFootprint[0][4], {0})), c.leftPrint));
        EXPECT_TRUE(SameRect(RectOf(Child(user->pFootprint[1][0], {0})), c.rightPrint));
        EXPECT_EQ(MeshTexture(user->pPropModel[3], 0), c.cart0);
        EXPECT_EQ(MeshTexture(user->pPropModel[4], 3), c.cart3);

        EXPECT_NE(Child(model, {GameScene::kTagModelEmoticon, 1}), nullptr);
        EXPECT_NE(Child(model, {GameScene::kTagModelEmoticon, 2}), nullptr);
        EXPECT_NE(Child(model, {GameScene::kTagModelCastingGauge, GameScene::kTagCastingGaugeFill}), nullptr);
        EXPECT_NE(Child(model, {GameScene::kTagModelShadow}), nullptr);
        EXPECT_NE(dynamic_cast<pf::Label*>(Child(model, {GameScene::kTagModelNamePanel, 6})), nullptr);
        auto* head = model->getAttachNode("ch02_Bip001 Head");
        auto* spine = model->getAttachNode("ch02_Bip001 Spine");
        // Asserted and not just expected, because the next line reads through the pointer.
        ASSERT_NE(head->getChildByTag(GameScene::kTagModelHeadBox), nullptr);
        EXPECT_FALSE(head->getChildByTag(GameScene::kTagModelHeadBox)->isVisible());
        ASSERT_NE(spine->getChildByTag(GameScene::kTagModelSpineBox), nullptr);
        // The pump props keep their clips to replay; the plain cart has none.
        EXPECT_NE(user->pPropModel[1]->getUserData(), nullptr);
        EXPECT_NE(user->pPropModel[2]->getUserData(), nullptr);
        EXPECT_EQ(user->pPropModel[3]->getUserData(), nullptr);
        EXPECT_NE(user->pPropModel[4]->getUserData(), nullptr);
        // The grenade effects: six on the layer, the fuse spark kept for the grenade model.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(user->pEffectNode[i] ? user->pEffectNode[i]->getParent() : nullptr, m_layer) << i;
        ASSERT_NE(user->pEffectNode[6], nullptr);
        // The spark has no parent yet, so at this point the user's record is what holds on to it.
        EXPECT_EQ(user->pEffectNode[6]->getParent(), nullptr);
        EXPECT_EQ(user->pSkillEffectNode[0]->getParent(), m_layer);
        EXPECT_EQ(user->pIceModel->getParent(), model);
        EXPECT_EQ(user->pBillboard[0]->getParent(), m_layer);
        EXPECT_EQ(user->pBillboard[1]->getParent(), m_layer);
        EXPECT_EQ(user->pEffectBillboard->getParent(), model);
        EXPECT_EQ(user->pWindBillboard->getParent(), m_layer);
        EXPECT_EQ(model->getCameraMask(), 2);
    }
}

TEST_F(GameSceneCharTest, NamePlateIconAndVisibility)
{
    const struct
    {
        unsigned char hero;
        // The icons lie six to a row, 80 apart, with rows 81 apart. Hero 6 is the last of the
        // first row at x = 5 * 80 = 400, hero 7 opens the second row at y = 81 and hero 13 the
        // third at y = 162.
        pf::Rect2 icon;
    } icons[] = {{6, {400, 0, 80, 80}}, {7, {0, 81, 80, 80}}, {13, {0, 162, 80, 80}}};
    unsigned int seq = 20;
    for (const auto& c : icons)
    {
        UserInfor* user = Add(++seq, c.hero, 0, kBot);
        EXPECT_TRUE(SameRect(RectOf(Child(user->pCharModel, {GameScene::kTagModelNamePanel, 4})), c.icon))
            << int(c.hero);
        EXPECT_TRUE(Child(user->pCharModel, {GameScene::kTagModelNamePanel})->isVisible());
    }

    // Offline, a player becomes MyClient whatever the sequence, so user 30 is the local one here,
    // and its own plate stays hidden.
    Cloud::NetData::SetIsOffline(true);
    UserInfor* me = Add(30);
    ASSERT_EQ(UserInfoManager::MyClient, me);
    EXPECT_FALSE(Child(me->pCharModel, {GameScene::kTagModelNamePanel})->isVisible());

    // Battle royale: every plate hidden, no hero icon.
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    UserInfor* other = Add(31, 2, 1, kBot);
    pf::SceneNode* plate = Child(other->pCharModel, {GameScene::kTagModelNamePanel});
    EXPECT_FALSE(plate->isVisible());
    EXPECT_EQ(plate->getChildByTag(4), nullptr);
}

// Who becomes the local player, and when the start call plays.
TEST_F(GameSceneCharTest, LocalPlayerRule)
{
    const struct
    {
        bool offline, single;
        unsigned int seq;
        unsigned char kind;
        // Offline it is enough to be a player. Online the sequence must be the account's, unless
        // single play is on. The start call needs a local player and an online game, so the first
        // row is mine but silent.
        bool mine, sound;
    } cases[] = {
        {true, false, 5, kPlayer, true, false},
        {true, false, 5, kBot, false, false},
        {false, false, kAccountSeq, kPlayer, true, true},
        {false, false, 5, kPlayer, false, false},
        {false, true, 5, kPlayer, true, true},
    };
    for (const auto& c : cases)
    {
        // A place already taken is not given away, so the local player of the case before would
        // keep the next one from becoming it.
        UserInfoManager::MyClient = nullptr;
        Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
        Cloud::NetData::SetIsOffline(c.offline);
        Cloud::GameData::SetIsSingle(c.single);
        const std::size_t sounds = m_rig.Audio().Log().size();
        UserInfor* user = Add(c.seq, 1, 0, c.kind);
        EXPECT_EQ(UserInfoManager::MyClient == user, c.mine) << c.offline << c.single << c.seq;
        // The size is compared first, so that back() is not called on an empty log and a
        // "gogo.ogg" from an earlier case does not count as played now.
        const bool played =
            m_rig.Audio().Log().size() > sounds && m_rig.Audio().Log().back().file == "gogo.ogg";
        EXPECT_EQ(played, c.sound) << c.offline << c.single << c.seq;
        // A second player never takes the place over.
        if (c.mine)
        {
            EXPECT_NE(UserInfoManager::MyClient, Add(c.seq + 1000, 1, 0, kPlayer));
        }
    }
    UserInfoManager::MyClient = nullptr;
    Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
    Cloud::MapData::SetStageType(1);
    const std::size_t sounds = m_rig.Audio().Log().size();
    // This is the online account user, who does get the start call in the table above, so the
    // silence comes from the stage type alone.
    Add(kAccountSeq);
    EXPECT_EQ(m_rig.Audio().Log().size(), sounds) << "stage type 1 starts quietly";
}

TEST_F(GameSceneCharTest, HeroOutsideTheTableIsHeroOneEverywhere)
{
    // Heroes run from 1 to 28, so these are the values just below and just above the table and the
    // largest a byte can hold.
    for (unsigned char hero : {0, 29, 255})
    {
        UserInfor* user = Add(40 + hero, hero, 0, kBot);
        EXPECT_EQ(user->btChar, 1);
        EXPECT_EQ(user->iMaxHP, CharStatusCalculator::GetMaxHP(1, 17));
        // The hit points come from hero 1 too, so the replacement has to happen before the status
        // is worked out.
        EXPECT_EQ(user->sHP, user->iMaxHP);
        EXPECT_TRUE(
            SameRect(RectOf(Child(user->pCharModel, {GameScene::kTagModelNamePanel, 4})), {0, 0, 80, 80}));
    }
}

// Adding a registered sequence again keeps the record and leaves nothing of the old model behind.
TEST_F(GameSceneCharTest, AddingASequenceAgainReplacesItsModel)
{
    UserInfor* first = Add(50, 3, 0, kBot);
    // The user is dressed first, so the old model carries a helmet and there are pointers to parts
    // that the rebuild has to clear.
    scene->UpdateChar(first);
    pf::ModelNode* oldModel = first->pCharModel;
    // Held so that its parent can be read after the scene lets go of it, and so that the new model
    // cannot be given the same address, which would spoil the comparison.
    oldModel->retain();
    pf::SceneNode* deadBody = first->pBodyModel[1];
    pf::SceneNode* jump = first->pSkillEffectNode[0];
    // One model leaves the layer and one joins it, so an equal count later means that neither the
    // old model nor a second set of effects stayed behind.
    const std::size_t onLayer = m_layer->getChildren().size();

    UserInfor* again = Add(50, 3, 1, kBot);
    EXPECT_EQ(again, first);
    EXPECT_NE(again->pCharModel, oldModel);
    EXPECT_EQ(oldModel->getParent(), nullptr);
    EXPECT_EQ(m_layer->getChildren().size(), onLayer);
    EXPECT_EQ(Occurrences(m_layer, again->pCharModel), 1);
    // The kept record names the new plate.
    auto* name = dynamic_cast<pf::Label*>(Child(again->pCharModel, {GameScene::kTagModelNamePanel, 6}));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "user50");
    // Made once per record.
    EXPECT_EQ(again->pBodyModel[1], deadBody);
    EXPECT_EQ(again->pSkillEffectNode[0], jump);
    // No pointer into the old model is left.
    EXPECT_EQ(again->pBodyModel[0], nullptr);
    EXPECT_EQ(again->pHeroModel[2], nullptr);
    oldModel->release();
    scene->UpdateChar(again);
    EXPECT_NE(again->pBodyModel[0], nullptr);
}

// A battle royale's user that falls, has its model built again and falls again: the new model shows no
// mark before its own fall, then a whole one in the colour of its side, its icon turning.
TEST_F(GameSceneCharTest, ACorpseMarkOutlivesARebuiltModel)
{
    Cloud::MapData::SetMode(6);
    // A local player on team 0 makes the user of team 1 a foe, which decides the colour checked on
    // the mark.
    Add(kAccountSeq, 1, 0);
    UserInfor* foe = Add(51, 2, 1);
    ASSERT_NE(foe, nullptr);
    foe->btKillCause[0] = 1;
    scene->ShowUserCorpseMark(foe);
    // Holding the mark keeps its address valid through both rebuilds, so that the comparison with
    // first.get() really shows reuse.
    pf::Ref<pf::SceneNode> first(Child(foe->pCharModel, {GameScene::kTagModelCorpseMark}));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());

    // The second round rebuilds a model whose mark has already been moved once, so the mark must
    // survive being moved repeatedly.
    for (int rebuild = 0; rebuild < 2; ++rebuild)
    {
        pf::ModelNode* old = foe->pCharModel;
        EXPECT_EQ(Add(51, 2, 1), foe);
        EXPECT_NE(foe->pCharModel, old);
        EXPECT_EQ(Child(foe->pCharModel, {GameScene::kTagModelCorpseMark}), nullptr) << "not fallen yet";
        EXPECT_EQ(first->getParent(), nullptr) << "the old model's mark is no longer shown";

        scene->ShowUserCorpseMark(foe);
        pf::SceneNode* mark = Child(foe->pCharModel, {GameScene::kTagModelCorpseMark});
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark, first.get()) << "the mark was kept";
        EXPECT_TRUE(mark->isVisible());
        ASSERT_EQ(mark->getChildrenCount(), 2u);
        ASSERT_NE(mark->getChildByTag(0), nullptr);
        EXPECT_EQ(mark->getChildByTag(0)->getColor(), pf::Rgb8(166, 238, 7));
        ASSERT_NE(mark->getChildByTag(1), nullptr);
        // The mark is reused, so starting the turn again without stopping the earlier one would
        // leave two actions here.
        EXPECT_EQ(mark->getChildByTag(1)->getRunningActionCount(), 1u);
        EXPECT_EQ(Occurrences(foe->pCharModel, mark), 1);
    }
}

TEST_F(GameSceneCharTest, CreateAniSprite3DKeepsItsFourFrames)
{
    const pf::Rect2 rects[4] = {{0, 0, 10, 20}, {10, 0, 10, 20}, {20, 0, 10, 20}, {30, 0, 10, 20}};
    for (bool loop : {true, false})
    {
        // The function is static and starts nothing itself: the animation waits as user data on
        // child 0 until the caller runs it.
        pf::SceneNode* node =
            GameScene::CreateAniSprite3D("effect9_a4.pvr.ccz", 4, rects, {5, 10}, 1.0f, loop);
        ASSERT_NE(node, nullptr);
        pf::SceneNode* picture = node->getChildByTag(0);
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(picture->getAnchorPoint().y, 0.5f);
        auto* action = static_cast<pf::Action*>(picture->getUserData());
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(dynamic_cast<pf::RepeatForever*>(action) != nullptr, loop);
        if (!loop)
        {
            // The node goes onto the layer before its action runs, so that AdvanceTime steps it.
            // Played once, the picture has hidden itself by 0.9 s.
            m_layer->addChild(node);
            picture->runAction(action);
            m_rig.AdvanceTime(0.9f, 0.1f);
            EXPECT_FALSE(picture->isVisible());
        }
        // The action kept in the user data carries a reference of its own, which the user of the
        // node has to give up.
        action->release();
    }
}

// ---- Dressing ----

TEST_F(GameSceneCharTest, DressingTwiceChangesNothing)
{
    // Hero 11 has a helmet, a tail and gloves, so one user covers three kinds of dressed parts,
    // here in colour team 1.
    UserInfor* user = Add(60, 11, 1, kBot);
    user->btCostume[0] = 1; // the sailor cap
    scene->UpdateChar(user);
    pf::SceneNode* helmet = user->pBodyModel[0];
    pf::SceneNode* tail = user->pSkillEffectNode[3];
    pf::SceneNode* cap = user->pCostumeModel[0];
    ASSERT_NE(helmet, nullptr);
    ASSERT_NE(tail, nullptr);
    ASSERT_NE(cap, nullptr);
    pf::SceneNode* head = user->pCharModel->getAttachNode("ch02_Bip001 Head");
    // Equal pointers alone would not show a second part added beside the first, so the children of
    // the head are counted as well.
    const std::size_t headParts = head->getChildren().size();
    scene->UpdateChar(user);
    EXPECT_EQ(user->pBodyModel[0], helmet);
    EXPECT_EQ(user->pSkillEffectNode[3], tail);
    EXPECT_EQ(user->pCostumeModel[0], cap);
    EXPECT_EQ(head->getChildren().size(), headParts);
    EXPECT_EQ(tail->getColor(), pf::Color3B::TORMO);
    // The gloves follow the colour team too.
    ASSERT_NE(user->pHeroPartModel[20], nullptr);
    EXPECT_EQ(user->pHeroPartModel[21]->getColor(), pf::Color3B::TORMO);
    EXPECT_FLOAT_EQ(user->pHeroPartModel[20]->getRotation3D().x, 180.0f);
}

TEST_F(GameSceneCharTest, AHeroChangeRemovesTheOldParts)
{
    UserInfor* user = Add(61, 11, 0, kBot);
    scene->UpdateChar(user);
    pf::SceneNode* oldHelmet = user->pBodyModel[0];
    // Held because the dresser drops it, and its parent is read afterwards. The heal mark further
    // down is held for the same reason.
    oldHelmet->retain();
    pf::SceneNode* head = user->pCharModel->getAttachNode("ch02_Bip001 Head");
    pf::SceneNode* spine = user->pCharModel->getAttachNode("ch02_Bip001 Spine");
    ASSERT_NE(spine->getChildByTag(UtilCharSprite::kTagTail), nullptr);

    // Setting btChar alone changes nothing on screen. UpdateCharSpr has to notice that the parts
    // worn belong to another hero and replace them.
    user->btChar = 2;
    scene->UpdateCharSpr(user);
    EXPECT_EQ(oldHelmet->getParent(), nullptr);
    EXPECT_EQ(Occurrences(head, oldHelmet), 0);
    oldHelmet->release();
    EXPECT_EQ(spine->getChildByTag(UtilCharSprite::kTagTail), nullptr);
    EXPECT_EQ(user->pSkillEffectNode[3], nullptr);
    // The part number stored on the helmet matches the hero, which lets a later call tell a
    // fitting helmet from an old one.
    EXPECT_EQ(UtilCharSprite::GetPartNumber(user->pBodyModel[0]), 2);
    // The medic's heal mark waits on the layer with its action.
    ASSERT_NE(user->pPropModel[0], nullptr);
    EXPECT_EQ(user->pPropModel[0]->getParent(), m_layer);
    EXPECT_NE(user->pPropModel[0]->getUserData(), nullptr);

    pf::SceneNode* mark = user->pPropModel[0];
    mark->retain();
    user->btChar = 4;
    scene->UpdateCharSpr(user);
    EXPECT_EQ(mark->getParent(), nullptr);
    mark->release();
    // The heal mark belongs to hero 2. Hero 4 has none, so the mark leaves the layer and its slot
    // is emptied.
    EXPECT_EQ(user->pPropModel[0], nullptr);
    ASSERT_NE(user->pAnimation[0], nullptr);
    EXPECT_EQ(user->pAnimation[0]->getFile(), "ch02_01_skill04.c3b");
    ASSERT_NE(user->pAnimation[1], nullptr);
    EXPECT_EQ(user->pAnimation[1]->getFile(), "ch02_01_skill04_2.c3b");
    // Hero 4 fills two of the clip slots, and the unused third one has to be null.
    EXPECT_EQ(user->pAnimation[2], nullptr);
    // Hero models are stored under the hero's number less one, so hero 4 uses slot 3.
    ASSERT_NE(user->pHeroModel[3], nullptr);
    EXPECT_EQ(user->pHeroModel[3]->getParent(), user->pCharModel->getAttachNode("ch02_Bip001 L Hand"));
}

TEST_F(GameSceneCharTest, HeroTwentyEightWearsTheBareHelmet)
{
    // The skill button belongs to the local player, so the user must become MyClient for the
    // button to react.
    Cloud::NetData::SetIsOffline(true);
    auto* button = pf::Button::create();
    // The hero's icon is drawn on the child with tag 0, so the stand-alone button needs one before
    // the user is dressed.
    button->addChild(pf::ImageNode::create(), 0, 0);
    scene->addChild(button, 0, GameScene::kTagSkillButton);
    UserInfor* me = Add(62, 28);
    ASSERT_EQ(UserInfoManager::MyClient, me);
    // Hero 28 keeps the costume in slot 0 but not those in slots 3 and 4. For those two the stored
    // values are set back to 0 too, not just the models left out.
    me->btCostume[0] = 1;
    me->btCostume[3] = 1;
    me->btCostume[4] = 1;
    scene->UpdateChar(me);
    auto* helmet = dynamic_cast<pf::ModelNode*>(me->pBodyModel[0]);
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->getFile(), "helmet0.c3b");
    for (pf::Clip3D* clip : me->pAnimation)
        EXPECT_EQ(clip, nullptr);
    EXPECT_EQ(me->pSkillEffectNode[2], nullptr);
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(me->btCostume[3], 0);
    EXPECT_EQ(me->btCostume[4], 0);
    EXPECT_EQ(me->pCostumeModel[3], nullptr);
    EXPECT_NE(me->pCostumeModel[0], nullptr);

    // Leaving hero 28 must undo the hiding: the button returns and takes the icon of hero 7, the
    // first of the second row.
    me->btChar = 7;
    scene->UpdateCharSpr(me);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(SameRect(RectOf(button->getChildByTag(0)), {0, 81, 80, 80}));
}

TEST_F(GameSceneCharTest, ShieldBoxAndSkillClipsOfHeroSix)
{
    pf::ModelEntry shield;
    // The hit box takes half the width, (2 - (-2)) / 2 = 2, and the middle of the height, (0 + 5)
    // / 2 = 2.5. Both are checked below.
    shield.box = pf::Box3{pf::Float3{-2, 0, -1}, pf::Float3{2, 5, 1}};
    pf::ModelBook::Get().Register("shield01.c3b", shield);
    UserInfor* user = Add(63, 6, 0, kBot);
    scene->UpdateCharSpr(user);
    pf::SceneNode* prop = user->pHeroModel[5];
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getTag(), GameScene::kTagModelSkillProp);
    EXPECT_FALSE(prop->isVisible());
    EXPECT_EQ(prop->getOpacity(), 200);
    EXPECT_TRUE(static_cast<pf::ModelNode*>(prop)->isForceDepthWrite());
    EXPECT_FLOAT_EQ(user->obbHitBox[4].halfExtents.x, 2.0f);
    EXPECT_FLOAT_EQ(user->obbHitBox[4].center.y, 2.5f);
    // The file endings run against the slots: "_2" belongs in slot 1 and "_1" in slot 2.
    EXPECT_EQ(user->pAnimation[1]->getFile(), "ch02_01_skill06_2.c3b");
    EXPECT_EQ(user->pAnimation[2]->getFile(), "ch02_01_skill06_1.c3b");
}

TEST_F(GameSceneCharTest, ACostumeWithAVariantIsRebuiltEachCall)
{
    UserInfor* user = Add(64, 1, 0, kBot);
    user->btCostume[1] = 1; // the raincoat
    scene->UpdateCostumeSpr(user);
    pf::SceneNode* plain = user->pCostumeModel[1];
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getParent(), user->pCharModel);
    EXPECT_EQ(plain->getTag(), GameScene::kTagModelCompanion);
    // The body costume moves with the model's idle clip.
    EXPECT_NE(plain->getActionByTag(GameScene::kTagMotionClip), nullptr);
    scene->UpdateCostumeSpr(user);
    // Without a variant the costume already worn is recognised and kept, so a repeated call is
    // harmless.
    EXPECT_EQ(user->pCostumeModel[1], plain);

    user->btCostumeVariant[1] = 2;
    scene->UpdateCostumeSpr(user);
    pf::SceneNode* first = user->pCostumeModel[1];
    EXPECT_NE(first, plain);
    // Held so that the rebuilt costume cannot land on the same address and pass for the old one.
    first->retain();
    scene->UpdateCostumeSpr(user);
    EXPECT_NE(user->pCostumeModel[1], first);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    // The lookup by tag gives the new costume, which it would not if the replaced one were still
    // hanging in front of it.
    EXPECT_EQ(user->pCharModel->getChildByTag(GameScene::kTagModelCompanion), user->pCostumeModel[1]);
}

// ---- Colour teams ----

TEST_F(GameSceneCharTest, ColourTeamByMode)
{
    Cloud::NetData::SetIsOffline(true);
    UserInfor* me = Add(70, 1, 1);
    UserInfor* mate = Add(71, 1, 1, kBot);
    UserInfor* enemy = Add(72, 1, 0, kBot);
    // No user counts as colour team 0, so callers may pass null.
    EXPECT_EQ(scene->GetUserCharColor(nullptr), 0);
    EXPECT_EQ(scene->GetUserCharColor(mate), 1);
    EXPECT_EQ(scene->GetUserCharColor(enemy), 0);
    // Everyone is an opponent in this mode, so the real team no longer counts: the local player
    // alone gets colour 1, and even a user with the same btTeam gets 0.
    Cloud::MapData::SetMode(GAME_MODE_FREE_FOR_ALL);
    EXPECT_EQ(scene->GetUserCharColor(me), 1);
    EXPECT_EQ(scene->GetUserCharColor(mate), 0);
    EXPECT_EQ(scene->GetUserCharColor(enemy), 0);
    // With custom teams on, the local player loses the special colour as well.
    Cloud::GameData::SetIsUseCustomTeam(true);
    EXPECT_EQ(scene->GetUserCharColor(me), 0);
    EXPECT_EQ(scene->GetUserCharColor(mate), 0);
}

// A colour change re-dresses the parts in the other team's colours; back to colour team 0 the body
// wears the model file's own textures.
TEST_F(GameSceneCharTest, ChangingTheColourTeamAndBack)
{
    UserInfor* user = Add(73, 11, 0, kBot);
    scene->UpdateChar(user);
    pf::ModelNode* model = user->pCharModel;
    // Saved before the first change, because the way back to team 0 must restore these very
    // textures.
    const std::string body0 = MeshTexture(model, 0), body1 = MeshTexture(model, 1),
                      body2 = MeshTexture(model, 2);

    user->btTeam = 1;
    // The qualified name calls GameScene's own version directly, even if the class of the
    // fixture's scene overrides it.
    scene->GameScene::ChangeCharTeamColor(*user);
    EXPECT_EQ(user->btStartTeam, 1);
    EXPECT_NE(MeshTexture(model, 1), body1);
    // In colour team 1, meshes 1 and 2 of the body share one texture.
    EXPECT_EQ(MeshTexture(model, 1), MeshTexture(model, 2));
    EXPECT_EQ(user->pSkillEffectNode[3]->getColor(), pf::Color3B::TORMO);
    EXPECT_EQ(user->pHeroPartModel[20]->getColor(), pf::Color3B::TORMO);
    EXPECT_TRUE(SameRect(RectOf(Child(model, {GameScene::kTagModelNamePanel, 2})), {870, 252, 75, 14}));
    EXPECT_TRUE(SameRect(RectOf(Child(model, {GameScene::kTagModelNamePanel, 1})), {876, 266, 61, 13}));
    EXPECT_TRUE(SameRect(RectOf(Child(model, {GameScene::kTagModelPumpMark, 0})), {330, 400, 90, 90}));
    EXPECT_TRUE(SameRect(RectOf(Child(user->pFootprint[0][0], {0})), {190, 640, 20, 25}));
    EXPECT_EQ(MeshTexture(user->pPropModel[3], 0), "cart_d.png");
    // The helmet borrows from the body: its mesh 0 follows body mesh 0 and its mesh 3 follows body
    // mesh 1, so the body has to be recoloured along with it.
    EXPECT_EQ(MeshTexture(user->pBodyModel[0], 0), MeshTexture(model, 0));
    EXPECT_EQ(MeshTexture(user->pBodyModel[0], 3), MeshTexture(model, 1));

    // Unchanged colour: nothing moves.
    scene->GameScene::ChangeCharTeamColor(*user);
    EXPECT_EQ(MeshTexture(user->pPropModel[3], 0), "cart_d.png");

    user->btTeam = 0;
    scene->GameScene::ChangeCharTeamColor(*user);
    EXPECT_EQ(MeshTexture(model, 0), body0);
    EXPECT_EQ(MeshTexture(model, 1), body1);
    EXPECT_EQ(MeshTexture(model, 2), body2);
    EXPECT_EQ(MeshTexture(user->pPropModel[3], 0), "cart_a.png");
    EXPECT_EQ(user->pSkillEffectNode[3]->getColor(), pf::Color3B::SARN);
    EXPECT_TRUE(SameRect(RectOf(Child(user->pFootprint[1][2], {0})), {170, 665, 20, 25}));
}

TEST_F(GameSceneCharTest, CustomTeamMarkAndPartnerPosition)
{
    Cloud::GameData::SetIsUseCustomTeam(true);
    Cloud::NetData::SetIsOffline(true);
    UserInfor* me = Add(80);
    UserInfor* partner = Add(81, 2, 0, kBot);
    UserInfor* stranger = Add(82, 2, 0, kBot);
    // The custom team is given after the users were built, so the marks are brought up to date by
    // the explicit calls below.
    me->cCustomTeam = 4;
    partner->cCustomTeam = 4;
    stranger->cCustomTeam = 5;
    scene->UpdateCustomTeamMark(partner);
    scene->UpdateCustomTeamMark(stranger);
    EXPECT_TRUE(Child(partner->pCharModel, {GameScene::kTagModelNamePanel})->isVisible());
    EXPECT_TRUE(Child(partner->pCharModel, {GameScene::kTagModelNamePanel, 5})->isVisible());
    EXPECT_FALSE(Child(stranger->pCharModel, {GameScene::kTagModelNamePanel})->isVisible());

    // Without the battle-royale HUD there is no mini-map to tell.
    partner->vPosition = pf::Float3{10, 0, 20};
    // The index names a user by sequence, and 81 is the partner. The HUD pointer is not set yet,
    // so the call has to return without touching a map.
    Cloud::GameData::SetCustomTeamIndex(81);
    scene->UpdateCustomTeamPosition(partner);
    Cloud::GameData::SetCustomTeamIndex(0);

    // The mini-map is the HUD's child, not the scene's.
    UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud);
    scene->m_pUIBRHUD = hud;
    UIBattleRoyalMiniMap* map = hud->GetMiniMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getParent(), hud);
    // The index is back at 0, so no user is the chosen team member and the map stays as it was.
    scene->UpdateCustomTeamPosition(stranger);
    EXPECT_FALSE(map->IsTeamMemberShown());
    Cloud::GameData::SetCustomTeamIndex(81);
    // The local player is in the same custom team, but its sequence is 80 and not 81, so the map
    // does not take its position.
    scene->UpdateCustomTeamPosition(me);
    EXPECT_FALSE(map->IsTeamMemberShown());
    scene->UpdateCustomTeamPosition(partner);
    EXPECT_TRUE(map->IsTeamMemberShown());
    // The 20 is the z of the partner's vPosition set above, so the map gets the battle position
    // itself and not a scaled one.
    EXPECT_FLOAT_EQ(map->GetTeamMemberPosition().z, 20.0f);
    EXPECT_FLOAT_EQ(map->GetTeamMemberFacing().z, 1.0f);
    // The scene was lent this pointer for the test. It is cleared before TearDown, while the HUD
    // itself stays a child of the scene.
    scene->m_pUIBRHUD = nullptr;
}

// The sample book holds every file the builder and the dresser load, with head and body boxes apart.
TEST_F(GameSceneCharTest, SampleBookHoldsTheCharacterParts)
{
    // Set for this test alone and put back to Lenient at its end, because the book is shared by
    // the whole program.
    pf::ModelBook::Get().SetPolicy(pf::AssetPolicy::Strict);
    for (unsigned char hero = 1; hero <= 28; ++hero)
    {
        // The sequences run from 101 to 128 and the teams alternate, so odd heroes are built in
        // colour team 1 and even ones in colour team 0.
        UserInfor* user = Add(100 + hero, hero, hero % 2, kBot);
        ASSERT_NE(user->pCharModel, nullptr);
        scene->UpdateCharSpr(user);
        EXPECT_NE(user->pBodyModel[0], nullptr) << int(hero);
        EXPECT_NE(user->pIceModel, nullptr);
        EXPECT_EQ(user->pAnimation[0] != nullptr, hero != 28) << int(hero);
        // The condition names nine heroes: 4, 6, 7, 9, 20, 21, 24, 25 and 26. For the others the
        // slot at hero - 1 must stay empty.
        const bool prop = hero == 4 || hero == 6 || hero == 7 || hero == 9 ||
                          (hero >= 20 && hero <= 26 && hero != 22 && hero != 23);
        EXPECT_EQ(user->pHeroModel[hero - 1] != nullptr, prop) << int(hero);
    }
    // Sequence 106 is hero 6, the one whose shield fills the extra box in slot 4.
    const UserInfor* six = Manager::User()->GetUserByUserSeq(106);
    EXPECT_FALSE(six->obbHitBox[0].halfExtents.x == 0.0f);
    EXPECT_FALSE(six->obbHitBox[4].halfExtents.x == 0.0f) << "the shield's box";
    // Each box is in the frame of its own bone: placed there as the shots place them, the body box
    // stands on the feet, the head box on the body box, and the bots' aim point, 4 above the feet,
    // lies inside the body.
    using namespace UtilCollision;
    // The array is indexed by the slot constants themselves, so those four have to lie between 0
    // and 3.
    pf::OBox3 placedBox[4];
    const pf::Float3 feet = six->pCharModel->getPosition3D();
    for (const auto& [slot, bone, tag] : {std::tuple{HIT_BOX_HEAD, kBoneHead, kTagHeadBox},
                                          std::tuple{HIT_BOX_HEAD_BONE, kBoneHead, kTagHeadBox},
                                          std::tuple{HIT_BOX_SPINE, kBoneSpine, kTagSpineBox},
                                          std::tuple{HIT_BOX_SPINE_BONE, kBoneSpine, kTagSpineBox}})
        ASSERT_TRUE(GetCurrentOBBInChar(placedBox[slot], six->pCharModel, six->obbHitBox[slot], bone, tag))
            << int(slot);
    for (const auto& [headSlot, bodySlot] :
         {std::pair{HIT_BOX_HEAD, HIT_BOX_SPINE}, std::pair{HIT_BOX_HEAD_BONE, HIT_BOX_SPINE_BONE}})
    {
        SCOPED_TRACE(testing::Message() << "boxes " << int(headSlot) << " and " << int(bodySlot));
        const pf::Box3 head = Bounds(placedBox[headSlot]), body = Bounds(placedBox[bodySlot]);
        EXPECT_NEAR(body.min.y, feet.y, 0.05f);
        // The head box may overlap the body box or float above it by up to a quarter of a unit.
        EXPECT_NEAR(head.min.y, body.max.y, 0.25f);
        EXPECT_GT(head.max.y, head.min.y);
        // Together with the next check this puts the aim point, feet.y + 4, strictly between the
        // bottom and the top of the body box.
        EXPECT_GT(body.max.y, feet.y + 4.0f);
        EXPECT_LT(body.min.y, feet.y + 4.0f);
        EXPECT_GE(body.extent().x, 2.0f) << "a silhouette wider than the bots' aim error near by";
        EXPECT_LE(body.extent().x, 6.0f) << "no wider than the character box";
    }
    pf::ModelBook::Get().SetPolicy(pf::AssetPolicy::Lenient);
}

// A skinned grenade keeps its own texture and tint when the colour team changes; a plain one turns.
TEST_F(GameSceneCharTest, SkinnedGrenadeKeepsItsTexture)
{
    const struct
    {
        unsigned char kind;
        const char* texture;
        bool tinted;
    } cases[] = {{1, "brown01_diff.png", true}, {6, "own.png", false}, {9, "own.png", false}};
    unsigned int seq = 90;
    for (const auto& c : cases)
    {
        UserInfor* user = Add(++seq, 1, 0, kBot);
        // The grenade kind decides whether the colour change may touch the model: kind 1 takes the
        // team's texture and tint, while kinds 6 and 9 keep "own.png".
        user->btThrow = c.kind;
        pf::ModelEntry entry;
        pf::MeshRecord mesh;
        mesh.texture = "own.png";
        entry.meshes.push_back(mesh);
        pf::ModelBook::Get().Register("grenade_case.c3b", entry);
        // These references own the models, and the user's slots only point at them.
        pf::Ref<pf::ModelNode> base(pf::ModelNode::create("grenade_case.c3b"));
        pf::Ref<pf::ModelNode> grenade(pf::ModelNode::create("grenade_case.c3b"));
        user->pGrenadeModel[0] = base.get();
        user->pGrenadeModel[1] = grenade.get();
        // The user was built in team 0, so this makes the colour really change. With an unchanged
        // colour the call would leave the models alone and prove nothing.
        user->btTeam = 1;
        scene->GameScene::ChangeCharTeamColor(*user);
        EXPECT_EQ(MeshTexture(grenade.get(), 0), c.texture) << int(c.kind);
        EXPECT_EQ(base->getColor() == pf::Color3B::TORMO, c.tinted) << int(c.kind);
        // Emptied before the references above run out at the end of the round, or releasing the
        // user in TearDown would reach models already destroyed.
        user->pGrenadeModel[0] = nullptr;
        user->pGrenadeModel[1] = nullptr;
    }
}

// A start effect made for a user into a skill pool goes with the hero or the user: it leaves its pool
// and the layer, so that rebuilt users add nothing to the pools; one moved onto the model leaves its
// pool at once.
TEST_F(GameSceneCharTest, PooledStartEffectsGoWithTheirUser)
{
    const Cloud::GUIData::BillBoardPool* pool = Cloud::GUIData::GetSkillBillBoards(0, 0);
    ASSERT_NE(pool, nullptr);
    // The pool may already hold prepared effects, so the checks below are made against this count
    // and not against zero.
    const std::size_t cached = pool->size();
    UserInfor* user = Add(95, 1, 0, kBot);
    scene->UpdateCharSpr(user);
    pf::SceneNode* first = user->pSkillEffectNode[2];
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(UtilEffect::Skill::IsPooled(first));
    EXPECT_EQ(first->getParent(), m_layer);
    EXPECT_EQ(pool->size(), cached + 1);

    // Hero 2 hangs its start effect on the hand instead of the layer. The old effect leaves the
    // pool and the new one does not stay in it, so the count returns to where it began.
    user->btChar = 2;
    scene->UpdateCharSpr(user);
    EXPECT_FALSE(UtilEffect::Skill::IsPooled(first));
    EXPECT_EQ(pool->size(), cached);
    pf::SceneNode* medic = user->pSkillEffectNode[2];
    ASSERT_NE(medic, nullptr);
    EXPECT_EQ(medic->getParent(), user->pCharModel->getAttachNode("ch02_Bip001 L Hand"));
    EXPECT_FALSE(UtilEffect::Skill::IsPooled(medic));

    user->btChar = 1;
    scene->UpdateCharSpr(user);
    // Back at hero 1 there is one more than at the start, not two, so changing heroes to and fro
    // does not make the pool grow.
    EXPECT_EQ(pool->size(), cached + 1);
    scene->ReleaseUser(user);
    // The record can still be read after the release, and its slot is cleared so that nothing uses
    // the effect again.
    EXPECT_EQ(user->pSkillEffectNode[2], nullptr);
    EXPECT_EQ(pool->size(), cached);
    for (pf::Billboard* node : *pool)
        EXPECT_EQ(node->getParent(), m_layer);
}

// Heroes 15, 19 and 20 wear the helmet material of their colour team.
TEST_F(GameSceneCharTest, HelmetMaterialFollowsTheColourTeam)
{
    UserInfor* user = Add(96, 15, 1, kBot);
    scene->UpdateCharSpr(user);
    // The pointer is taken once and used for the three checks, so the colour change has to repaint
    // the helmet already worn.
    pf::SceneNode* helmet = user->pBodyModel[0];
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(MeshTexture(helmet, 0), "helmet15_b.png");
    user->btTeam = 0;
    scene->GameScene::ChangeCharTeamColor(*user);
    EXPECT_EQ(MeshTexture(helmet, 0), "helmet15_a.png");
    // Going back to team 1 shows that the material can be changed in both directions and not just
    // away from the one it was built with.
    user->btTeam = 1;
    scene->GameScene::ChangeCharTeamColor(*user);
    EXPECT_EQ(MeshTexture(helmet, 0), "helmet15_b.png");
}

} // namespace
