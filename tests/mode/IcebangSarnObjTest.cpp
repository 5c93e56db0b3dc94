// The freeze mode's ice bottles as the entity list makes them: their models and icons, hits by the other
// team only and heals by their own, and their HP in the snail points and the score labels.
#include "battle/EntityFixture.h"

#include "Mode/IcebangSarnObj.h"
#include "support/PacketWriter.h"

#include "pf/Visual2D.h"
#include "pf/World3D.h"

namespace
{

using battletest::EntityFixture;
using testsupport::PacketWriter;

// Each test starts from two bottles created by a hand-written entity list packet, not by
// constructing them. SetUp puts the mode, scene, one user per team, camera and score labels in
// place, feeds the packet to the scene and then looks both bottles up in the registry by id. The
// tests read the results back from the registry's searches, the shared game data and the label
// texts.
class IcebangSarnObjTest : public EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        Cloud::MapData::SetMode(9);
        Cloud::MapData::SetGameScene(scene);
        sarnUser = &AddUser(1, 0);
        tormoUser = &AddUser(2, 1);
        UserInfoManager::MyClient = sarnUser;
        camera = pf::ViewCamera::createPerspective(60, 960.0f / 540.0f, 0.1f, 1000);
        layer->addChild(camera);
        scene->InitScoreUI();

        // The two bottles as the server lists them: ids 1 and 2, the team in the tail.
        PacketWriter w;
        // The body opens with the opcode byte 244 and a 32-bit count of 2, followed by one record
        // per bottle.
        w.U8(244).U32(2);
        // The id is team + 1, so team 0 gets id 1 and team 1 gets id 2, the ids looked up below.
        // The 25000 comes back as the maximum HP and still fits a signed 16-bit field, and the
        // first float is the x position.
        for (std::uint8_t team : {0, 1})
            w.U32(team + 1u)
                .U32(0)
                .U8(5)
                .I16(25000)
                .F32(team == 0 ? -120.64f : 120.64f)
                .F32(0)
                .F32(0)
                .F32(0)
                .F32(0)
                .F32(1)
                .U8(team);
        // Parsing starts behind the opcode, which is handed over separately as body[0].
        int cursor = 1;
        const std::vector<std::uint8_t>& body = w.Bytes();
        scene->ProcessEntityObjectList(2, reinterpret_cast<const char*>(body.data()),
                                       static_cast<int>(body.size()), body[0], cursor);
        // The cast gives null both for a missing entity and for one of another class. The fatal
        // checks below then keep the test body from running on null pointers.
        sarn = dynamic_cast<IcebangSarnObj*>(registry.FindEntityObject(1));
        tormo = dynamic_cast<IcebangSarnObj*>(registry.FindEntityObject(2));
        ASSERT_NE(sarn, nullptr);
        ASSERT_NE(tormo, nullptr);
    }

    void TearDown() override
    {
        // These statics outlive the fixture, so they are cleared before the base class takes down
        // the user and scene they point to.
        UserInfoManager::MyClient = nullptr;
        Cloud::MapData::SetGameScene(nullptr);
        EntityFixture::TearDown();
    }

    // Looks the label up again on each call, so it returns the current text. The tag must name a
    // label that is a direct child of the score panel.
    std::string Score(int tag) const
    {
        return dynamic_cast<pf::Label*>(scene->getChildByTag(GameScene::kTagScorePanel)->getChildByTag(tag))
            ->getString();
    }

    // A shot down -z through the middle of the bottle's box.
    static pf::Ray3 ShotAt(CEntityObject& bottle)
    {
        const pf::Box3 box = bottle.GetAABB();
        const pf::Float3 centre = (box.min + box.max) * 0.5f;
        // The ray starts 60 units from the centre on the +z side, which keeps its origin outside
        // any box less than 120 deep.
        return pf::Ray3(centre + pf::Float3(0, 0, 60), pf::Float3(0, 0, -1));
    }

    UserInfor* sarnUser = nullptr;
    UserInfor* tormoUser = nullptr;
    pf::ViewCamera* camera = nullptr;
    IcebangSarnObj* sarn = nullptr;
    IcebangSarnObj* tormo = nullptr;
};

TEST_F(IcebangSarnObjTest, EachTeamHasItsModelIconAndStandingBottle)
{
    const struct
    {
        IcebangSarnObj* bottle;
        const char* file;
        float x;
    } rows[] = {{sarn, "ice01_sarn.c3b", -120.64f}, {tormo, "ice01_tormo.c3b", 120.64f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(row.bottle->GetType(), ENTITY_OBJECT_ICEBANG_SARN);
        EXPECT_EQ(row.bottle->GetMaxHP(), 25000);
        pf::ModelNode* model = row.bottle->GetSprite3D();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getFile(), row.file);
        EXPECT_EQ(model->getParent(), layer);
        EXPECT_FLOAT_EQ(model->getPosition3D().x, row.x);
        EXPECT_FLOAT_EQ(model->getScale(), 0.32f);
        // The child order matters to the checks below: index 1 is the bottle and index 2 the icon.
        // The fatal check on the count keeps both lookups in range.
        ASSERT_EQ(model->getChildrenCount(), 3u) << "base, bottle, icon";
        EXPECT_EQ(model->getChildren()[1]->getOpacity(), 200);
        auto* icon = dynamic_cast<pf::Billboard*>(model->getChildren()[2]);
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->getPosition3D().z, -90.0f);
        const pf::Box3 box = row.bottle->GetAABB();
        // Checked first, because the extents of an empty box would say nothing about where the
        // bottle stands or how wide it is.
        ASSERT_FALSE(box.isEmpty());
        EXPECT_GT(box.min.y, 0.0f) << "the bottle stands on the ground";
        EXPECT_LT(box.max.x - box.min.x, 20.0f) << "the bottle's box, not the whole model's";
    }
}

TEST_F(IcebangSarnObjTest, OnlyTheOtherTeamHitsABottleAndOnlyItsOwnHealsIt)
{
    const struct
    {
        const char* label;
        UserInfor** shooter;
        IcebangSarnObj** bottle;
        bool hits;
        bool heals;
    } rows[] = {
        {"Tormo at Sarn's", &tormoUser, &sarn, true, false},
        {"Sarn at Sarn's", &sarnUser, &sarn, false, true},
        {"Sarn at Tormo's", &sarnUser, &tormo, true, false},
        {"Tormo at Tormo's", &tormoUser, &tormo, false, true},
    };
    // In each row exactly one of the two searches may find the bottle, using the same ray for
    // both.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        const pf::Ray3 ray = ShotAt(**row.bottle);
        float reach = 1000.0f;
        unsigned char kind = 0;
        CEntityObject* hit = registry.GetNearestEnemyEntityObject(*row.shooter, camera, ray, reach, kind,
                                                                  true, ENTITY_OBJECT_ANY);
        EXPECT_EQ(hit, row.hits ? *row.bottle : nullptr);
        // Set back to the full 1000, so that a distance stored by the first search cannot cut the
        // second one short.
        reach = 1000.0f;
        CEntityObject* healed =
            registry.GetNearestAllyEntityObject(*row.shooter, camera, ray, reach, kind, true);
        EXPECT_EQ(healed, row.heals ? *row.bottle : nullptr);
    }
}

TEST_F(IcebangSarnObjTest, HPReachesTheSnailPointsAndTheScoreLabels)
{
    EXPECT_EQ(Cloud::GameData::GetSnailSarnPoint(), 25000);
    EXPECT_EQ(Cloud::GameData::GetSnailTormoPoint(), 25000);
    EXPECT_EQ(Score(6), "100");

    sarn->ProcessGetHurt(12500);
    EXPECT_EQ(Cloud::GameData::GetSnailSarnPoint(), 12500);
    EXPECT_EQ(Cloud::GameData::GetSnailTormoPoint(), 25000);
    // 12500 of 25000 is 50 percent. A changed score is written with one decimal, while the
    // untouched one above reads "100".
    EXPECT_EQ(Score(6), "50.0");
    // The argument is the HP left, not the damage taken: 0 empties the full bottle. The 12500
    // above could not tell the two apart, as it is exactly half.
    tormo->ProcessGetHurt(0);
    EXPECT_EQ(Cloud::GameData::GetSnailTormoPoint(), 0);
    EXPECT_EQ(Score(7), "0.0");
    EXPECT_FALSE(tormo->IsLive());
    EXPECT_TRUE(sarn->IsLive());
}

} // namespace
