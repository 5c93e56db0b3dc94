// The control layout editor on the town: touches on the mock-ups, the two layout switches, the
// reset and the close, read back from the account record, the settings store and the town HUD.
#include "UI/Town/LobbyKeyUserSettingUI.h"

#include "App/FrameworkScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Foundation/UITag.h"
#include "UI/Lobby/UILobbyHUD.h"

#include "pf/Input.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Phase = pf::TouchPhase;
using Points = std::vector<pf::EventRouter::TouchPoint>;

// Ties a control's number to its keys in the store. The number serves both as the mock-up's tag in
// the container and as the argument of FindButtonPosition. X, Y or S is appended to the prefix for
// the position and the scale: control 1 is stored under BTSHX, BTSHY and BTSHS.
struct ControlKeys
{
    int number;
    const char* enable;
    const char* prefix;
};

// The spellings, odd ones included, are part of the keys: a corrected one would find nothing in
// the store, and the checks that a key is absent would then pass without testing anything. Numbers
// 11 to 13 do not appear because those tags belong to the arrow and the two cell stacks inside
// control 10.
const ControlKeys kKeys[] = {
    {0, "KeyUser_THROW_Setting", "BTTH"},
    {1, "KeyUser_SHOOT_Setting", "BTSH"},
    {2, "KeyUser_JUMP_Setting", "BTJP"},
    {3, "KeyUser_ZOOM_Setting", "BTZM"},
    {4, "KeyUser_SKILL_Setting", "BTSK"},
    {5, "KeyUser_HPGAGE_Setting", "BTHPG"},
    {6, "Keyuser_SINGLE_RANKING_Setting", "BTSR"},
    {7, "KeyUser_SCORE_MAP_Setting", "BTSM"},
    {8, "KeyUser_CHAT_INFO_CHANGE_Setting", "BTCIC"},
    {9, "KeyUser_CHAT_VIEW_CHAGNE_Setting", "BTCVC"},
    {10, "KeyUser_GAME_ITEM_LIST_Setting", "BTGIL"},
    {14, "KeyUser_NORMAL_KILL_LOG_Setting", "BTNKL"},
};
// Set once the player has changed the list direction or the move pad side; the values themselves
// are stored under BTGILD and BTMKDL.
constexpr const char* kListFlag = "KeyUser_GAME_ITEM_LIST_DIRECTION_Setting";
constexpr const char* kSideFlag = "KeyUser_MOVE_KEY_DIRECTION_LEFT_Setting";

class ControlLayoutEditorTest : public ::testing::Test
{
protected:
    // Read by SetUp, not by a constructor, so an override in a derived fixture takes effect before
    // the scene is built. 1920 x 1080 gives a visible size of 960 x 540.
    virtual pf::Extent2 Frame() const { return {1920.0f, 1080.0f}; }

    void SetUp() override
    {
        pf::test::RigOptions options;
        options.frame = Frame();
        rig = std::make_unique<pf::test::Rig>(options);
        *Common::GetMyClientData() = MyClientData();
        // Refills the fresh record with default positions. With false the store gets none of the
        // control keys, which the script tests depend on when they check that untouched controls
        // have no key.
        Common::MyClient::ResetAllButtonPosition(false);
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        host = TownScene::createScene();
        ASSERT_NE(host, nullptr);
        pf::Stage::Get().runWithScene(host);
        rig->Advance();
        town = Cloud::MapData::GetTownScene();
        ASSERT_NE(town, nullptr);
        W = pf::Stage::Get().getVisibleSize().width;
        H = pf::Stage::Get().getVisibleSize().height;
    }
    void TearDown() override
    {
        // These are globals that outlive the test; left alone they would carry this test's town,
        // player and language into the next. The rig goes later, with the fixture object.
        Cloud::MapData::SetTownScene(nullptr);
        UserInfoManager::MyClient = nullptr;
        ReferenceManager::Language.Release();
        *Common::GetMyClientData() = MyClientData();
    }

    // Opened as the options popup opens it: the town's child 56, built once.
    LobbyKeyUserSettingUI* Open()
    {
        // A second call for the same town hands back the same editor, which the reopening test
        // relies on.
        LobbyKeyUserSettingUI* ui = LobbyKeyUserSettingUI::create(town);
        if (ui)
            ui->openUISelf(town, -1, LobbyKeyUserSettingUI::kRegistZOrder);
        return ui;
    }
    // Child 35 holds the mock-ups and also the marker (15), the side panels (16 to 19) and the
    // untagged buttons. Tags are looked up per parent, so 15 means something else inside the list.
    pf::SceneNode* Container(LobbyKeyUserSettingUI* ui) { return ui->getChildByTag(35); }
    pf::SceneNode* Control(LobbyKeyUserSettingUI* ui, int number)
    {
        return Container(ui)->getChildByTag(number);
    }
    pf::SceneNode* Arrow(LobbyKeyUserSettingUI* ui) { return Control(ui, 10)->getChildByTag(11); }
    // Touches are sent in world coordinates, while a node such as the arrow has its position in
    // its parent's; the middle of the node is converted from its own space.
    pf::Float2 WorldCentre(pf::SceneNode* node)
    {
        const pf::Extent2 size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    }
    // The container's button at that place (the change, close and reset buttons have no tag).
    pf::Button* ButtonAt(LobbyKeyUserSettingUI* ui, const pf::Float2& at)
    {
        // The positions are compared exactly, so a caller has to arrive at the same numbers as the
        // editor. The tag test skips the mock-ups, which carry their control number. Nothing found
        // gives null.
        for (pf::SceneNode* child : Container(ui)->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child);
                button && button->getTag() < 0 && button->getPosition() == at)
                return button;
        return nullptr;
    }
    static void Send(Phase phase, const Points& points)
    {
        // Goes through the router as a player's touch would, so the way from the touch to the
        // control under the finger is tested too.
        pf::EventRouter::Get().handleTouches(phase, points);
    }
    static pf::Prefs& Store() { return pf::Prefs::Get(); }
    int EffectsPlayed(const std::string& file)
    {
        // Counts from the start of the test, so later checks compare running totals.
        int n = 0;
        for (const auto& effect : rig->Audio().Effects())
            if (std::string(effect.file) == file)
                ++n;
        return n;
    }

    std::unique_ptr<pf::test::Rig> rig;
    FrameworkScene* host = nullptr;
    TownScene* town = nullptr;
    float W = 0.0f;
    float H = 0.0f;
};

// ---- Touch scripts ----

struct Step
{
    Phase phase;
    Points points;
};

struct ScriptCase
{
    const char* name;
    float startScale; // of the chat view, before the editor is built
    // A pinch is measured from the finger distance at its start: fingers 100 apart that spread to
    // 148 take the scale from 1.0 to 1.5. Spreading them to 1060 is held at 2.0, and closing them
    // to 50 is held at 0.7.
    std::vector<Step> script;
    int committed; // control number stored, -1 none
    float x, y, scale;
    int flushes;
};

// At 960 x 540: the fire button's default centre (780, 180), the chat view's (187, 299.5), the jump
// button's (810, 70).
const ScriptCase kScripts[] = {
    {"TapWithoutMovingCommits",
     1.0f,
     {{Phase::Began, {{1, {780, 180}}}}, {Phase::Ended, {{1, {780, 180}}}}},
     1,
     780,
     180,
     1.0f,
     1},
    {"DragPutsTheCentreOnTheFingerWithNoBound",
     1.0f,
     {{Phase::Began, {{1, {760, 170}}}},
      {Phase::Moved, {{1, {500, 300}}}},
      {Phase::Moved, {{1, {0, 540}}}},
      {Phase::Ended, {{1, {0, 540}}}}},
     1,
     0,
     540,
     1.0f,
     1},
    {"PinchStartsFromTheTruncatedPercentage",
     1.234f,
     {{Phase::Began, {{1, {187, 299.5f}}}},
      {Phase::Began, {{2, {287, 299.5f}}}},
      {Phase::Moved, {{1, {187, 299.5f}}, {2, {287, 299.5f}}}},
      {Phase::Ended, {{1, {187, 299.5f}}}}},
     9,
     187,
     299.5f,
     1.23f,
     1},
    {"SpreadingByTheWidthClampsAtTwo",
     1.0f,
     {{Phase::Began, {{1, {187, 299.5f}}}},
      {Phase::Began, {{2, {287, 299.5f}}}},
      {Phase::Moved, {{1, {187, 299.5f}}, {2, {1247, 299.5f}}}},
      {Phase::Ended, {{1, {187, 299.5f}}}}},
     9,
     187,
     299.5f,
     2.0f,
     1},
    {"ClosingClampsAtSevenTenths",
     1.0f,
     {{Phase::Began, {{1, {187, 299.5f}}}},
      {Phase::Began, {{2, {287, 299.5f}}}},
      {Phase::Moved, {{1, {187, 299.5f}}, {2, {237, 299.5f}}}},
      {Phase::Ended, {{1, {187, 299.5f}}}}},
     9,
     187,
     299.5f,
     0.7f,
     1},
    {"LiftingTheOtherFingerCommits",
     1.0f,
     {{Phase::Began, {{1, {187, 299.5f}}}},
      {Phase::Began, {{2, {287, 299.5f}}}},
      {Phase::Moved, {{1, {187, 299.5f}}, {2, {335, 299.5f}}}},
      {Phase::Ended, {{2, {335, 299.5f}}}},
      {Phase::Moved, {{1, {600, 100}}}},
      {Phase::Ended, {{1, {600, 100}}}}},
     9,
     187,
     299.5f,
     1.5f,
     1},
    {"OneFingerAfterAPinchDoesNotDrag",
     1.0f,
     {{Phase::Began, {{1, {187, 299.5f}}}},
      {Phase::Began, {{2, {287, 299.5f}}}},
      {Phase::Moved, {{1, {187, 299.5f}}, {2, {287, 299.5f}}}},
      {Phase::Moved, {{1, {600, 100}}}},
      {Phase::Ended, {{1, {600, 100}}}}},
     9,
     187,
     299.5f,
     1.0f,
     1},
    {"ANewTouchWhileFocusedIsIgnored",
     1.0f,
     {{Phase::Began, {{1, {780, 180}}}},
      {Phase::Began, {{2, {810, 70}}}},
      {Phase::Moved, {{2, {400, 400}}}},
      {Phase::Ended, {{2, {400, 400}}}}},
     1,
     780,
     180,
     1.0f,
     1},
    {"ACancelKeepsTheFocusUntilTheNextEnd",
     1.0f,
     {{Phase::Began, {{1, {780, 180}}}},
      {Phase::Moved, {{1, {700, 200}}}},
      {Phase::Cancelled, {{1, {700, 200}}}},
      {Phase::Began, {{2, {500, 500}}}},
      {Phase::Ended, {{2, {500, 500}}}}},
     1,
     700,
     200,
     1.0f,
     1},
    {"ATouchOnNothingStoresNothing",
     1.0f,
     {{Phase::Began, {{1, {480, 400}}}},
      {Phase::Moved, {{1, {300, 300}}}},
      {Phase::Ended, {{1, {300, 300}}}}},
     -1,
     0,
     0,
     0,
     0},
};

class ControlLayoutEditorScriptTest : public ControlLayoutEditorTest,
                                      public ::testing::WithParamInterface<ScriptCase>
{
};

// Plays a script through the router, then checks that the touched control alone was written, in
// the record, in the store and on screen. The lift of another finger commits too, even of one that
// was ignored when it came down: the script with a second touch on the jump button ends with
// finger 2 and still stores control 1 at (780, 180).
TEST_P(ControlLayoutEditorScriptTest, StoresWhatTheFingersLeave)
{
    const ScriptCase& c = GetParam();
    Common::GetMyClientData()->stChatViewChange.fScale = c.startScale;
    LobbyKeyUserSettingUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    // The script coordinates are written for this width; on another the touches could miss the
    // controls.
    ASSERT_EQ(W, 960.0f);
    // Taken after opening, so a flush made while the editor is built would not be counted.
    const int flushes = Store().FlushCount();
    pf::SceneNode* marker = Container(ui)->getChildByTag(15);

    for (const Step& step : c.script)
        Send(step.phase, step.points);

    EXPECT_EQ(Store().FlushCount() - flushes, c.flushes);
    EXPECT_EQ(ui->GetFocusButton(), nullptr);
    EXPECT_FALSE(ui->GetIsBeginButtonScalingSettingFlag());
    EXPECT_FALSE(marker->isVisible());
    for (const ControlKeys& keys : kKeys)
    {
        const std::string prefix = keys.prefix;
        // With committed at -1 each row takes this branch, so a touch on empty ground must leave
        // none of these keys.
        if (keys.number != c.committed)
        {
            EXPECT_FALSE(Store().Has(keys.enable)) << keys.enable;
            EXPECT_FALSE(Store().Has(prefix + "X")) << prefix;
            continue;
        }
        const stKeyUserSetting* row = Common::MyClient::FindButtonPosition(keys.number);
        EXPECT_FLOAT_EQ(row->fX, c.x);
        EXPECT_FLOAT_EQ(row->fY, c.y);
        EXPECT_FLOAT_EQ(row->fScale, c.scale);
        EXPECT_TRUE(Store().GetBool(keys.enable, false));
        // The fallback of -1 is no expected value, so a key that was never written fails; a
        // fallback of 0 would hide that for the drag that ends at x = 0.
        EXPECT_FLOAT_EQ(Store().GetFloat(prefix + "X", -1.0f), c.x);
        EXPECT_FLOAT_EQ(Store().GetFloat(prefix + "Y", -1.0f), c.y);
        EXPECT_FLOAT_EQ(Store().GetFloat(prefix + "S", -1.0f), c.scale);
        // The mock-up stays where it was stored.
        EXPECT_FLOAT_EQ(Control(ui, keys.number)->getPosition().x, c.x);
        EXPECT_FLOAT_EQ(Control(ui, keys.number)->getScale(), c.scale);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ControlLayoutEditorScriptTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlLayoutEditorTest, TheMarkerShowsForAControlAndNotForTheArrow)
{
    LobbyKeyUserSettingUI* ui = Open();
    pf::SceneNode* marker = Container(ui)->getChildByTag(15);
    EXPECT_EQ(marker->getPosition(), pf::Float2(242.5f, 55.0f));
    EXPECT_GT(marker->getRunningActionCount(), 0u) << "its two-frame animation";
    Send(Phase::Began, {{1, {780, 180}}});
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(ui->GetFocusButton(), Control(ui, 1));
    EXPECT_EQ(ui->GetFocusedTouchID(), 1);
    Send(Phase::Ended, {{1, {780, 180}}});
    EXPECT_FALSE(marker->isVisible());

    // The arrow lies inside the list and is found first.
    Send(Phase::Began, {{3, WorldCentre(Arrow(ui))}});
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(ui->GetFocusButton(), nullptr);
    // The arrow has a focus of its own, apart from the controls' one, so its lift takes the switch
    // path and stores no position.
    EXPECT_EQ(ui->GetFocusButtonGameItemListDirection(), Arrow(ui));
    // Lifted anywhere, it flips the direction and stores it with its flag.
    Send(Phase::Ended, {{3, {10, 10}}});
    EXPECT_FALSE(Common::GetMyClientData()->bGameItemListDirection);
    // The fallback is the opposite of the expected value, so a missing key cannot pass.
    EXPECT_FALSE(Store().GetBool("BTGILD", true));
    EXPECT_TRUE(Store().GetBool(kListFlag, false));
    EXPECT_FALSE(Store().Has("KeyUser_GAME_ITEM_LIST_Setting")) << "the list itself was not grabbed";
    EXPECT_FLOAT_EQ(Arrow(ui)->getRotation(), 180.0f);
}

TEST_F(ControlLayoutEditorTest, TouchesDoNothingWhileClosed)
{
    LobbyKeyUserSettingUI* ui = Open();
    ui->closeUISelf(town);
    const int flushes = Store().FlushCount();
    // An empty list must be accepted. The handlers are called directly here, past the router, so
    // what is tested is the editor's own refusal while closed and not merely a removed listener.
    ui->onMenuKeyTouchesBegan({});
    pf::Touch touch;
    touch.setTouchInfo(1, {780, 180}, {780, 360});
    ui->onMenuKeyTouchesBegan({&touch});
    ui->onMenuKeyTouchesEnded({&touch});
    EXPECT_EQ(ui->GetFocusButton(), nullptr);
    EXPECT_EQ(Store().FlushCount(), flushes);
    EXPECT_FALSE(Store().Has("KeyUser_SHOOT_Setting"));
}

// ---- The two switches ----

struct SideCase
{
    pf::Extent2 frame;
    float width;
};

class ControlLayoutEditorSideTest : public ControlLayoutEditorTest,
                                    public ::testing::WithParamInterface<SideCase>
{
protected:
    pf::Extent2 Frame() const override { return GetParam().frame; }
};

TEST_P(ControlLayoutEditorSideTest, TheGreenPanelMarksTheMovePadSide)
{
    ASSERT_EQ(W, GetParam().width);
    LobbyKeyUserSettingUI* ui = Open();
    pf::SceneNode* box = Container(ui);
    auto x = [&](int tag) { return box->getChildByTag(tag)->getPosition().x; };
    // At a width of 960 the panels stand at 240 and 720, and nodes 18 and 19 at 260 and 700, each
    // 20 towards the middle.
    EXPECT_FLOAT_EQ(x(16), W / 4.0f);
    EXPECT_FLOAT_EQ(x(17), 3.0f * W / 4.0f);
    EXPECT_FLOAT_EQ(x(18), W / 4.0f + 20.0f);
    EXPECT_FLOAT_EQ(x(19), 3.0f * W / 4.0f - 20.0f);
    EXPECT_FLOAT_EQ(box->getChildByTag(18)->getPosition().y, H / 2.0f);
    EXPECT_EQ(box->getChildByTag(16)->getContentSize(), pf::Extent2(W / 2.0f - 20.0f, H - 20.0f));

    pf::Button* change = ButtonAt(ui, {W / 2.0f, H / 2.0f});
    ASSERT_NE(change, nullptr);
    const int flushes = Store().FlushCount();
    rig->Click(change);
    EXPECT_FALSE(Common::GetMyClientData()->bMoveKeyDirectionLeft);
    EXPECT_FLOAT_EQ(x(16), 3.0f * W / 4.0f);
    EXPECT_FLOAT_EQ(x(17), W / 4.0f);
    // The inset is 19 after a switch and 20 at opening: at 960 wide, 701 and 259 instead of 700
    // and 260. Both values are pinned, so merging the two layouts would fail here.
    EXPECT_FLOAT_EQ(x(18), 3.0f * W / 4.0f - 19.0f);
    EXPECT_FLOAT_EQ(x(19), W / 4.0f + 19.0f);
    EXPECT_FALSE(Store().GetBool("BTMKDL", true));
    EXPECT_TRUE(Store().GetBool(kSideFlag, false));
    EXPECT_EQ(Store().FlushCount(), flushes) << "the side is written without a flush";
    EXPECT_EQ(EffectsPlayed("button.ogg"), 1);

    // Sound effects off: the same change, silently.
    Common::GetMyClientData()->bEffectOff = true;
    // The pad is on the right now, so this click puts it back on the left; the effect count
    // staying at 1 shows the silence.
    rig->Click(change);
    EXPECT_TRUE(Store().GetBool("BTMKDL", false));
    EXPECT_FLOAT_EQ(x(16), W / 4.0f);
    EXPECT_EQ(EffectsPlayed("button.ogg"), 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, ControlLayoutEditorSideTest,
                         ::testing::Values(SideCase{{1920.0f, 1080.0f}, 960.0f},
                                           SideCase{{2560.0f, 1080.0f}, 1280.0f}),
                         [](const ::testing::TestParamInfo<SideCase>& info)
                         { return "Width" + std::to_string(static_cast<int>(info.param.frame.width)); });

TEST_F(ControlLayoutEditorTest, TheDirectionLayoutStacksTheCellsAndTurnsTheArrow)
{
    LobbyKeyUserSettingUI* ui = Open();
    pf::SceneNode* list = Control(ui, 10);
    pf::SceneNode* main = list->getChildByTag(12);
    pf::SceneNode* second = list->getChildByTag(13);
    // Tag 15 under the first cell stack, not the marker of the same tag in the container. Its
    // height enters the expected position below, so it is measured rather than written down.
    pf::SceneNode* reload = main->getChildByTag(15);
    ASSERT_NE(reload, nullptr);
    const float h = reload->getContentSize().height;
    EXPECT_EQ(main->getPosition(), pf::Float2(307.0f, 45.0f));
    EXPECT_EQ(second->getPosition(), pf::Float2(151.0f, 45.0f));
    EXPECT_EQ(Arrow(ui)->getPosition(), pf::Float2(350.0f, 62.0f));

    struct
    {
        bool down;
        float d, s, rotation;
    } const cases[] = {{false, 88.0f, 1.0f, 180.0f}, {true, -88.0f, -1.0f, 0.0f}};
    // The first case is false because the record starts as true, so both calls change the
    // direction. With false, cells 12 to 14 stand at y = 133, 221 and 309 (45 + 88 i); with true,
    // at -43, -131 and -219.
    for (const auto& c : cases)
    {
        ui->SetChangeGameItemListDirect(list, c.down);
        EXPECT_EQ(Common::GetMyClientData()->bGameItemListDirection, c.down);
        EXPECT_EQ(Store().GetBool("BTGILD", !c.down), c.down);
        EXPECT_FLOAT_EQ(Arrow(ui)->getRotation(), c.rotation);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(main->getChildByTag(11 + i)->getPosition(), pf::Float2(73.0f, 45.0f + i * c.d)) << i;
        for (int i = 1; i <= 2; ++i)
            EXPECT_EQ(second->getChildByTag(12 + i)->getPosition(), pf::Float2(73.0f, 45.0f + i * c.d)) << i;
        EXPECT_EQ(reload->getPosition(), pf::Float2(73.0f, 45.0f + c.s * (h / 2.0f + 51.0f)));
    }

    // Without its arrow only the switch changes.
    const pf::Float2 before = main->getChildByTag(12)->getPosition();
    list->removeChildByTag(11);
    ui->SetChangeGameItemListDirect(list, false);
    EXPECT_FALSE(Common::GetMyClientData()->bGameItemListDirection);
    // The store still holds true from the last case: without the arrow neither the key nor the
    // cells follow the record.
    EXPECT_TRUE(Store().GetBool("BTGILD", false));
    EXPECT_EQ(main->getChildByTag(12)->getPosition(), before);
}

// ---- Reset and close ----

TEST_F(ControlLayoutEditorTest, ResetRestoresTheDefaultsAndDropsTheHeldArrow)
{
    LobbyKeyUserSettingUI* ui = Open();
    Send(Phase::Began, {{1, {780, 180}}});
    Send(Phase::Moved, {{1, {300, 300}}});
    Send(Phase::Ended, {{1, {300, 300}}});
    pf::Button* change = ButtonAt(ui, {W / 2.0f, H / 2.0f});
    rig->Click(change);
    ui->SetChangeGameItemListDirect(Control(ui, 10), false);
    // Set on the node alone, without a touch, so the record and the store never learn of it; the
    // reset has to rewrite the mock-ups as well as the data.
    Control(ui, 9)->setScale(1.7f);

    // A finger holds the arrow while the reset is pressed.
    Send(Phase::Began, {{7, WorldCentre(Arrow(ui))}});
    ASSERT_NE(ui->GetFocusButtonGameItemListDirection(), nullptr);
    const int flushes = Store().FlushCount();
    rig->Click(ButtonAt(ui, {152.5f, 55.0f}));
    EXPECT_EQ(Store().FlushCount() - flushes, 2) << "the reset's own and the editor's";
    EXPECT_EQ(ui->GetFocusButtonGameItemListDirection(), nullptr);
    // With the held arrow dropped, this lift has nothing to act on; otherwise it would flip the
    // direction that was just restored and store it again.
    Send(Phase::Ended, {{7, {5, 5}}});
    EXPECT_EQ(Store().FlushCount() - flushes, 2) << "the lifted finger stores nothing";

    // What a reset from scratch stores.
    std::vector<stKeyUserSetting> rows;
    std::vector<std::pair<std::string, float>> stored;
    for (const ControlKeys& keys : kKeys)
    {
        const std::string prefix = keys.prefix;
        // The reset writes false under the key rather than removing it, hence the fallback of
        // true.
        EXPECT_FALSE(Store().GetBool(keys.enable, true)) << keys.enable;
        for (const char* axis : {"X", "Y", "S"})
            stored.emplace_back(prefix + axis, Store().GetFloat(prefix + axis, -1.0f));
        const stKeyUserSetting* row = Common::MyClient::FindButtonPosition(keys.number);
        // Copied by value, as the record these pointers lead into is overwritten below.
        rows.push_back(*row);
        pf::SceneNode* control = Control(ui, keys.number);
        EXPECT_EQ(control->getPosition(), pf::Float2(row->fX, row->fY)) << keys.prefix;
        EXPECT_EQ(control->getScale(), 1.0f) << keys.prefix;
    }
    EXPECT_TRUE(Store().GetBool("BTGILD", false));
    EXPECT_TRUE(Store().GetBool("BTMKDL", false));
    EXPECT_FALSE(Store().GetBool(kListFlag, true));
    EXPECT_FALSE(Store().GetBool(kSideFlag, true));
    EXPECT_FLOAT_EQ(Arrow(ui)->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(Container(ui)->getChildByTag(16)->getPosition().x, W / 4.0f);

    *Common::GetMyClientData() = MyClientData();
    // A direct reset on a fresh record is the yardstick: the editor's reset must have left the
    // same rows and the same stored numbers.
    Common::MyClient::ResetAllButtonPosition(true);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const stKeyUserSetting* row = Common::MyClient::FindButtonPosition(kKeys[i].number);
        EXPECT_EQ(row->fX, rows[i].fX) << kKeys[i].prefix;
        EXPECT_EQ(row->fY, rows[i].fY) << kKeys[i].prefix;
        EXPECT_EQ(row->fScale, rows[i].fScale) << kKeys[i].prefix;
    }
    for (const auto& [key, value] : stored)
        EXPECT_FLOAT_EQ(Store().GetFloat(key, -1.0f), value) << key;
}

TEST_F(ControlLayoutEditorTest, CloseMovesTheTownHUDAndTheNextOpeningShowsTheSameEditor)
{
    LobbyKeyUserSettingUI* ui = Open();
    ASSERT_TRUE(ui->isOpened());
    EXPECT_EQ(town->getChildByTag(56), ui);
    // Drag the chat buttons and put the move pad on the right.
    Send(Phase::Began, {{1, {72, 390}}});
    Send(Phase::Moved, {{1, {400, 250}}});
    Send(Phase::Ended, {{1, {400, 250}}});
    rig->Click(ButtonAt(ui, {W / 2.0f, H / 2.0f}));

    // The close button. With the side switch before it that makes two button sounds, and closing
    // this way is what moves the town's chat buttons and direction pad.
    rig->Click(ButtonAt(ui, {57.5f, 55.0f}));
    EXPECT_FALSE(ui->isOpened());
    EXPECT_EQ(EffectsPlayed("button.ogg"), 2);
    pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getPosition(), pf::Float2(400.0f, 250.0f));
    EXPECT_FLOAT_EQ(Cloud::GUIData::GetDirectionBackgroundSprite()->getPosition().x, W - 150.0f);

    // The back key closes it too, without a sound or the HUD event.
    EXPECT_EQ(Open(), ui);
    EXPECT_TRUE(ui->isOpened());
    // 72 + 328 = 400 is where the first drag left the control, so the reopened editor has to have
    // kept that position.
    Send(Phase::Began, {{2, {72 + 328, 250}}});
    Send(Phase::Moved, {{2, {200, 200}}});
    Send(Phase::Ended, {{2, {200, 200}}});
    rig->KeyRelease(pf::KeyId::Back);
    EXPECT_FALSE(ui->isOpened());
    EXPECT_EQ(EffectsPlayed("button.ogg"), 2);
    // The control was dropped at (200, 200) in the editor, but the town keeps (400, 250), since
    // the back key sends no HUD event.
    EXPECT_EQ(chat->getPosition(), pf::Float2(400.0f, 250.0f));
}

// The player's road: drag the fire button, pinch the chat view, close; the town's chat lines follow
// at once and the stored layout is the one the next start (and the next battle) reads.
TEST_F(ControlLayoutEditorTest, TheEditedLayoutSurvivesARestart)
{
    char hello[] = "hello";
    // A chat line has to be there before the close, so that there is a list whose move can be
    // checked.
    town->InputChat(hello, "someone", 0, 0);
    pf::SceneNode* lines = town->getChildByTag(TownScene::kTagChatList);
    ASSERT_NE(lines, nullptr);

    LobbyKeyUserSettingUI* ui = Open();
    rig->Drag(1, {780, 180}, {600, 250});
    // One finger drags the chat view to (300, 350) first; the second finger then turns it into a
    // pinch from 100 to 148 apart, giving 1.5. The order matters, as a drag after a pinch is
    // ignored.
    Send(Phase::Began, {{2, {187, 299.5f}}});
    Send(Phase::Moved, {{2, {300, 350}}});
    Send(Phase::Began, {{3, {400, 350}}});
    Send(Phase::Moved, {{2, {300, 350}}, {3, {448, 350}}});
    Send(Phase::Ended, {{3, {448, 350}}});
    rig->Click(ButtonAt(ui, {57.5f, 55.0f}));

    const pf::Extent2 size = lines->getContentSize();
    // The stored point is the view's centre: half the width to the left and half the height up,
    // less 15, gives the list's position.
    EXPECT_FLOAT_EQ(lines->getPosition().x, 300.0f - size.width / 2.0f);
    EXPECT_FLOAT_EQ(lines->getPosition().y, 350.0f + size.height / 2.0f - 15.0f);

    // Drops the values held in memory, so what follows sees flushed data only.
    rig->Prefs().ReloadFromDisk();
    *Common::GetMyClientData() = MyClientData();
    // Defaults first, stored values over them; in the other order the reset would wipe what was
    // loaded.
    Common::MyClient::ResetAllButtonPosition(false);
    Common::MyClient::loadAllButtonPosition();
    const MyClientData& me = *Common::GetMyClientData();
    EXPECT_EQ(me.stShoot.fX, 600.0f);
    EXPECT_EQ(me.stShoot.fY, 250.0f);
    EXPECT_EQ(me.stChatViewChange.fX, 300.0f);
    EXPECT_EQ(me.stChatViewChange.fY, 350.0f);
    EXPECT_FLOAT_EQ(me.stChatViewChange.fScale, 1.5f);
    EXPECT_EQ(me.stJump.fX, W - 150.0f) << "untouched controls keep their defaults";
}
} // namespace
