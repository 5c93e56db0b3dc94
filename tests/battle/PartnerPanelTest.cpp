// The custom-team partner: choosing and clearing it with notices, and its panel under the HP bar.
#include "BattleHudFixture.h"

#include "Reference/ReferenceManager.h"
#include "System/UpdateCounterSystem.h"
#include "System/UserMoveSystem.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

using battletest::BattleHudFixture;

// Gives each test a scene with the HP panel's nodes, the local player as user 1 and a teammate
// "Bob" as user 2, both on custom team 3. No partner is chosen yet; a test does that through
// Choose or by setting the index directly. The pointers me and partner are kept while tests add
// more users, so AddUser must not move users it has already made.
class PartnerPanelTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // language table.
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        // Only the two parent nodes are built here. The partner panel is made by the scene below
        // the inner one when it is first drawn.
        pf::SceneNode* hp = pf::SceneNode::create();
        scene->addChild(hp, 0, GameScene::kTagHPPanel);
        inner = pf::SceneNode::create();
        hp->addChild(inner, 0, GameScene::kTagHPInner);
        Cloud::GameData::SetIsUseCustomTeam(true);
        me = &AddUser(1);
        UserInfoManager::MyClient = me;
        me->cCustomTeam = 3;
        me->pCharModel = Model(pf::Float3{0.0f, 0.0f, 0.0f});
        partner = &Mate(2, "Bob");
    }

    // The language table, the custom-team switch and the partner index are global, so they are put
    // back before the next test.
    void TearDown() override
    {
        ReferenceManager::Language.Release();
        Cloud::GameData::SetIsUseCustomTeam(false);
        Cloud::GameData::SetCustomTeamIndex(0);
        BattleHudFixture::TearDown();
    }

    pf::ModelNode* Model(const pf::Float3& at)
    {
        pf::ModelNode* model = pf::ModelNode::create();
        model->setPosition3D(at);
        m_layer->addChild(model);
        return model;
    }

    // Adds a living user at full health, 10 units from the local player. The default team is the
    // player's own; another team makes someone who can't be the partner.
    UserInfor& Mate(unsigned int seq, const char* name, signed char team = 3)
    {
        UserInfor& user = AddUser(seq);
        user.cCustomTeam = team;
        std::strncpy(user.szNickname, name, sizeof user.szNickname - 1);
        user.iMaxHP = 100;
        user.sHP = 100;
        user.pCharModel = Model(pf::Float3{10.0f, 0.0f, 0.0f});
        return user;
    }

    // Null until a partner has been drawn once; afterwards the panel stays and is only hidden.
    // Tests use this to tell "never made" from "hidden".
    pf::SceneNode* Panel() const { return inner->getChildByTag(GameScene::kTagHPPartnerPanel); }
    // The tags, as the tests use them: 0 background, 1 HP fill, 2 barrier fill, 3 partner mark, 4
    // hit flash, 5 down mark, 6 call for help.
    pf::SceneNode* Part(int tag) const { return Panel() ? Panel()->getChildByTag(tag) : nullptr; }

    // Returns every line since scene->chats was last cleared, and checks on the way that each is
    // of kind 2 and has no sender.
    std::vector<std::string> Chats() const
    {
        std::vector<std::string> lines;
        for (const auto& chat : scene->chats)
        {
            EXPECT_EQ(chat.kind, 2);
            EXPECT_FALSE(chat.bHasSender);
            lines.push_back(chat.text);
        }
        return lines;
    }

    // Collects the labels in all notice boxes, oldest first. The list is empty if no notice layer
    // was ever added, so a test for silence needs no special case.
    std::vector<std::string> NoticeTexts() const
    {
        std::vector<std::string> texts;
        if (auto* notices = dynamic_cast<NotifyUI*>(scene->getChildByTag(NotifyUI::kRegistTag)))
            for (pf::SceneNode* box : notices->GetMessageLayer()->getChildren())
                for (pf::SceneNode* child : box->getChildren())
                    if (auto* label = dynamic_cast<pf::Label*>(child))
                        texts.push_back(label->getString());
        return texts;
    }

    // Counts over the whole audio log, so the number never falls during a test and a later check
    // must include earlier plays.
    int HurtSounds()
    {
        int plays = 0;
        for (const auto& play : m_rig.Audio().Log())
            if (play.file == "hurt.ogg")
            {
                EXPECT_FLOAT_EQ(play.gain, 0.1f);
                ++plays;
            }
        return plays;
    }

    // The qualified name calls GameScene's own version, even if the test scene's class overrides
    // it.
    void Choose(UserInfor* user) { scene->GameScene::SetCustomTeamMember(user); }

    pf::SceneNode* inner = nullptr;
    UserInfor* me = nullptr;
    UserInfor* partner = nullptr;
};

TEST_F(PartnerPanelTest, ADownPartnerCallsForHelpAndARemovedOneIsGone)
{
    // Setting the index directly chooses the partner without the notices that Choose would bring.
    Cloud::GameData::SetCustomTeamIndex(2);
    const struct
    {
        const char* label;
        short hp;
        unsigned char cause;
        pf::Rgb8 back;
        bool help;
        const char* line; // nullptr: none
    } cases[] = {
        {"healthy", 40, 0, pf::Rgb8::CUSTOM_TEAM, false, nullptr},
        {"fell", 0, 7, pf::Rgb8::OUT, false, nullptr},
        {"left the area", 0, 101, pf::Rgb8::OUT, false, nullptr},
        {"down", 0, 3, pf::Rgb8::DOWN, true, "[Bob] needs your help."},
        {"gone", -1, 3, pf::Rgb8::OUT, false, "[Bob] has gone."},
    };
    // All cases share one panel, so each must also undo the one before: "gone" has to hide the
    // call for help and stop the pulse that "down" started. At 0 HP the kill cause decides, with 3
    // meaning down and 7 or 101 meaning out; below 0 the partner is out even with cause 3.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        scene->chats.clear();
        partner->sHP = c.hp;
        partner->btKillCause[0] = c.cause;
        scene->UpdateCustomTeamHPUI(partner, false);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_TRUE(Panel()->isVisible());
        EXPECT_EQ(Part(0)->getColor(), c.back);
        const bool healthy = c.hp >= 1;
        EXPECT_EQ(Part(3)->isVisible(), healthy) << "the partner mark";
        EXPECT_EQ(Part(5)->isVisible(), !healthy) << "the down mark";
        if (!healthy)
        {
            EXPECT_EQ(Part(5)->getColor(), c.back);
        }
        pf::SceneNode* help = Part(6);
        EXPECT_EQ(help->isVisible(), c.help);
        EXPECT_EQ(help->getRunningActionCount() > 0, c.help) << "the call pulses while shown";
        const std::vector<std::string> expected =
            c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{};
        EXPECT_EQ(Chats(), expected);
    }
}

TEST_F(PartnerPanelTest, FillsShareTheLengthBetweenHPAndBarrier)
{
    Cloud::GameData::SetCustomTeamIndex(2);
    partner->sHP = 50;
    scene->UpdateCustomTeamHPUI(partner, false);
    auto* fill = dynamic_cast<pf::ImageNode*>(Part(1));
    auto* barrier = dynamic_cast<pf::ImageNode*>(Part(2));
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(Panel()->getPosition(), (pf::Float2{114.0f, -34.0f}));
    EXPECT_EQ(Panel()->getLocalZOrder(), 1);
    // Without a barrier maximum the full length of 188 stands for HP alone: 50 / 100 * 188 = 94.
    EXPECT_FLOAT_EQ(fill->getTextureRect().size.width, 94.0f);
    EXPECT_EQ(barrier->getTextureRect(), pf::Rect2()) << "no barrier maximum: untouched";
    EXPECT_EQ(barrier->getPosition(), (pf::Float2{0.0f, 6.0f}));

    partner->iMaxBarrier = 50;
    partner->sBarrier = 25;
    scene->UpdateCustomTeamHPUI(partner, false);
    // Both maxima now share the length, 100 + 50 = 150. HP gets 50 / 150 * 188, about 62.7, and
    // the barrier about 31.3, starting where the HP fill ends at about -68.7.
    const float hpWidth = 50.0f / 150.0f * 188.0f;
    EXPECT_FLOAT_EQ(fill->getTextureRect().size.width, hpWidth);
    EXPECT_FLOAT_EQ(barrier->getTextureRect().size.width, 25.0f / 150.0f * 188.0f);
    EXPECT_FLOAT_EQ(barrier->getPositionX(), -6.0f - hpWidth);

    // HP is still 50 and the barrier maximum 50, so a plain share would give 50 / 50 * 188, the
    // full length. A maximum of 0 must give an empty fill instead.
    partner->iMaxHP = 0;
    scene->UpdateCustomTeamHPUI(partner, false);
    EXPECT_FLOAT_EQ(fill->getTextureRect().size.width, 0.0f) << "no stored maximum";
}

TEST_F(PartnerPanelTest, TheMinimapHearsThePartnersHP)
{
    Cloud::GameData::SetCustomTeamIndex(2);
    UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud);
    scene->m_pUIBRHUD = hud;
    for (const auto& [hp, colour] :
         {std::pair{short{30}, pf::Rgb8::CUSTOM_TEAM}, std::pair{short{0}, pf::Rgb8::DOWN},
          std::pair{short{-1}, pf::Rgb8::OUT}})
    {
        partner->sHP = hp;
        scene->UpdateCustomTeamHPUI(partner, false);
        EXPECT_EQ(hud->GetMiniMap()->GetTeamMemberHP(), hp);
        EXPECT_EQ(hud->GetMiniMap()->GetTeamMemberColor(), colour);
    }
    // The HUD is a child of the scene, and this is only a second pointer to it; it is dropped
    // before the scene is torn down.
    scene->m_pUIBRHUD = nullptr;
}

TEST_F(PartnerPanelTest, ThePartnersMoveStepReachesTheMiniMap)
{
    UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud);
    scene->m_pUIBRHUD = hud;
    Choose(partner);
    UserInfor& stranger = Mate(4, "Eve", 5);
    const struct
    {
        UserInfor* user;
        bool shown;
    } cases[] = {{&stranger, false}, {partner, true}};
    // The stranger must move first: once the partner has been shown, the mark stays on, and a
    // stranger's step could no longer be told apart.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.user->szNickname);
        c.user->vPosition = {10.0f, 0.0f, 0.0f};
        scene->OnMotion(c.user, 1);
        UserMoveSystem::UpdatePosition(*scene, *c.user, UpdateCounterSystem::kStepSeconds);
        EXPECT_EQ(hud->GetMiniMap()->IsTeamMemberShown(), c.shown);
    }
    EXPECT_EQ(hud->GetMiniMap()->GetTeamMemberPosition(), partner->vPosition);
    scene->m_pUIBRHUD = nullptr;
}

TEST_F(PartnerPanelTest, AHitFlashesTheMarkAndIsHeardOnlyFromAfar)
{
    Cloud::GameData::SetCustomTeamIndex(2);
    // The local player stands at the origin, so the z value is the distance. At 50 the hit is only
    // seen, at 61 it is also heard; the limit lies between.
    for (const auto& [distance, heard] : {std::pair{50.0f, 0}, std::pair{61.0f, 1}})
    {
        SCOPED_TRACE(distance);
        partner->pCharModel->setPosition3D(pf::Float3{0.0f, 0.0f, distance});
        scene->UpdateCustomTeamHPUI(partner, true);
        pf::SceneNode* flash = Part(4);
        ASSERT_NE(flash, nullptr);
        EXPECT_TRUE(flash->isVisible());
        EXPECT_EQ(HurtSounds(), heard);
        m_rig.AdvanceTime(0.2f, 0.05f);
        EXPECT_FALSE(flash->isVisible()) << "the two frames played once, then hidden";
    }
    // Still 1 because the log keeps the play from the second case.
    scene->UpdateCustomTeamHPUI(partner, false);
    EXPECT_EQ(HurtSounds(), 1) << "a heal is not a hit";
}

TEST_F(PartnerPanelTest, OnlyThePartnerIsDrawnAndNoneHidesThePanel)
{
    UserInfor& other = Mate(3, "Cid");
    // The index is still 0 here, so not even a panel node is made.
    scene->UpdateCustomTeamHPUI(partner, false);
    EXPECT_EQ(Panel(), nullptr) << "no partner chosen";
    Cloud::GameData::SetCustomTeamIndex(2);
    scene->UpdateCustomTeamHPUI(&other, false);
    scene->UpdateCustomTeamHPUI(me, false);
    EXPECT_EQ(Panel(), nullptr);

    scene->UpdateCustomTeamHPUI(partner, false);
    ASSERT_NE(Panel(), nullptr);
    // Passing null hides the panel but keeps the node, so the next update can show it again.
    scene->UpdateCustomTeamHPUI(nullptr, false);
    EXPECT_FALSE(Panel()->isVisible());
    scene->UpdateCustomTeamHPUI(partner, false);
    Cloud::GameData::SetIsUseCustomTeam(false);
    scene->UpdateCustomTeamHPUI(partner, false);
    EXPECT_FALSE(Panel()->isVisible()) << "custom teams off";
}

TEST_F(PartnerPanelTest, ChoosingAndClearingThePartnerIsAnnouncedOutsidePlay)
{
    Choose(partner);
    EXPECT_EQ(Cloud::GameData::GetCustomTeamIndex(), 2u);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"Bob is now your partner."});

    Choose(partner);
    Choose(me);
    EXPECT_EQ(NoticeTexts().size(), 1u) << "the same partner or the local player: nothing";
    // Clearing the partner adds the second notice.
    Choose(&Mate(4, "Foe", 5));
    EXPECT_EQ(Cloud::GameData::GetCustomTeamIndex(), 0u) << "another team clears the partner";
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(NoticeTexts().size(), 2u);

    Choose(partner);
    UserInfor& next = Mate(5, "Dee");
    // Choosing someone else while a partner is set gives two notices, first the leaving and then
    // the joining. With Bob's own new notice at index 2, they stand at 3 and 4.
    Choose(&next);
    EXPECT_EQ(Cloud::GameData::GetCustomTeamIndex(), 5u);
    const std::vector<std::string> texts = NoticeTexts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[3], "Your partner has left the team.");
    EXPECT_EQ(texts[4], "Dee is now your partner.");

    Choose(nullptr);
    EXPECT_EQ(Cloud::GameData::GetCustomTeamIndex(), 0u);
    EXPECT_EQ(NoticeTexts().size(), 6u);
    Choose(nullptr);
    EXPECT_EQ(NoticeTexts().size(), 6u) << "no partner to clear";
}

TEST_F(PartnerPanelTest, DuringPlayThePartnerChangesQuietly)
{
    // State 1 is play: the index and the panel change as before, but no notice appears.
    Cloud::GameData::SetGameState(1);
    Choose(partner);
    Choose(&Mate(5, "Dee"));
    EXPECT_EQ(Cloud::GameData::GetCustomTeamIndex(), 5u);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->isVisible());
    Choose(nullptr);
    EXPECT_EQ(Cloud::GameData::GetCustomTeamIndex(), 0u);
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_TRUE(NoticeTexts().empty());
}

} // namespace
