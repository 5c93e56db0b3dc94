// The in-battle options: each switch stored and written at once, the speed sliders, the zoom slider
// without a gun, aim assist held back until the popup closes.
#include "InBattlePopupsFixture.h"

#include "Mode/IceBangMode.h"
#include "Mode/ModeMgr.h"
#include "Reference/ItemData.h"
#include "support/Managers.h"
#include "support/SentMessages.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

using hudtest::InBattlePopupsFixture;
using Bytes = testsupport::SentMessages::Bytes;

// Opens the in-battle options on a known baseline and checks what each control changes in three
// places: the client data, the stored preferences and the live camera values. Switches and sliders
// store at once, while aim assist is kept as a pending value until Hide compares it with the
// stored one. A test sets mode, stage type, event and gun before Open, since the popup reads them
// when shown. The accessors work on the popup that Open made last.
class UIPopupIngameOptionSettingTest : public InBattlePopupsFixture
{
protected:
    void SetUp() override
    {
        // The shared set-up runs first, so the values below are the ones the tests start from.
        InBattlePopupsFixture::SetUp();
        MyClientData& data = Common::myClientData;
        data.uUserSeq = 7;
        data.bMusicOff = data.bEffectOff = data.bAutoFire = data.bAutoReload = data.bAimAssist = false;
        data.iChatFilter = 0;
        data.fCameraSpeed = 0.49f;
        for (float& speed : data.fCameraZoomSpeed)
            speed = 0.49f;
    }

    // Makes a new popup each time and returns null if that fails, so tests assert on the result
    // before using the accessors. Loops that call it again remove the old popup from the scene
    // first.
    UIPopupIngameOptionSetting* Open()
    {
        options = MakeOptions();
        if (options != nullptr)
            options->Show(true);
        return options;
    }

    pf::Button* Button(const char* name) const { return options->Get<pf::Button>(name); }
    bool Shown(const char* name) const { return options->Get<pf::SceneNode>(name)->isVisible(); }
    std::string Text(const char* name) const { return options->Get<pf::Label>(name)->getString(); }
    pf::ValueSlider* Slider(UIPopupIngameOptionSetting::UKey key) const { return options->GetSlider(key); }
    // Compared as a difference, because showing the popup already stores the speeds.
    int Flushes() { return rig.Prefs().FlushCount(); }

    UIPopupIngameOptionSetting* options = nullptr;
};

TEST_F(UIPopupIngameOptionSettingTest, EachSwitchIsStoredWithItsTypeAndWrittenAtOnce)
{
    // Without stage type 6 and the open event the aim assist button is hidden, and its case below
    // could not be clicked.
    Cloud::MapData::SetStageType(6);
    OpenAimAssistEvent();
    ASSERT_NE(Open(), nullptr);
    enum class Type
    {
        Bool,
        Int,
        None
    };
    // The first three settings mean off when set, so the X appears with the stored 1. The reload
    // and auto shot settings mean on, so the same 1 takes the X away.
    struct Case
    {
        const char* button;
        const char* key;
        Type type;
        int value;
        int flushes;
        const char* xIcon;
        bool xShown;
    } cases[] = {
        {"BGMButton", "SB", Type::Bool, 1, 1, "BGMXIcon", true},
        {"SFXButton", "SS", Type::Bool, 1, 1, "SFXXIcon", true},
        {"ChatButton", "CHFT", Type::Int, 1, 1, "ChatXIcon", true},
        {"ReloadButton", "AR", Type::Bool, 1, 1, "ReloadXIcon", false},
        {"AutoShotButton", "AF", Type::Bool, 1, 1, "AutoShotXIcon", false},
        {"AimAssistButton", "AAS", Type::None, 0, 0, "AimAssistXIcon", false},
    };
    pf::Prefs& prefs = rig.Prefs();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Removing the key makes sure that the value read afterwards comes from this press.
        prefs.Remove(c.key);
        const int before = Flushes();
        rig.Click(Button(c.button));
        EXPECT_EQ(Flushes() - before, c.flushes);
        EXPECT_EQ(Shown(c.xIcon), c.xShown);
        switch (c.type)
        {
        case Type::Bool:
            // The default is the opposite of the expected value, so a key that was not written
            // fails too.
            EXPECT_EQ(prefs.GetBool(c.key, c.value == 0), c.value != 0);
            break;
        case Type::Int:
            EXPECT_EQ(prefs.GetInt(c.key, -1), c.value);
            break;
        case Type::None:
            EXPECT_FALSE(prefs.Has(c.key)) << "held back until the popup closes";
            break;
        }
    }
    const MyClientData& data = Common::myClientData;
    EXPECT_TRUE(data.bMusicOff);
    EXPECT_TRUE(data.bEffectOff);
    EXPECT_EQ(data.iChatFilter, 1);
    EXPECT_TRUE(data.bAutoReload);
    EXPECT_TRUE(data.bAutoFire);
    EXPECT_FALSE(data.bAimAssist);
    EXPECT_TRUE(options->GetPendingAimAssist());

    // A second press turns each back.
    rig.Click(Button("ChatButton"));
    EXPECT_EQ(prefs.GetInt("CHFT", -1), 0);
    EXPECT_FALSE(Shown("ChatXIcon"));
}

TEST_F(UIPopupIngameOptionSettingTest, SwitchingEffectsOffIsSilentAndOnClicks)
{
    ASSERT_NE(Open(), nullptr);
    // The click follows the effects setting after the switch: the first press turns effects off
    // and stays silent, the second turns them on and is heard. The music button clicks even as it
    // turns the music off, since effects are on by then.
    const int before = Clicks();
    rig.Click(Button("SFXButton"));
    EXPECT_EQ(Clicks(), before);
    rig.Click(Button("SFXButton"));
    EXPECT_EQ(Clicks(), before + 1);
    rig.Click(Button("BGMButton"));
    EXPECT_EQ(Clicks(), before + 2);
}

TEST_F(UIPopupIngameOptionSettingTest, SwitchingEffectsInTheFreezeModeRechecksTheLastSurvivorWarning)
{
    Cloud::MapData::SetMode(9);
    me->btTeam = 0;
    Mode::InitializeWarningEffect(scene);
    ASSERT_TRUE(Mode::m_pWarningRoot);
    // The warning depends on the alive count, so it is recounted before each press. With one
    // player on team 0 the press shows the warning; with a second player on that team it hides it.
    Mode::Mgr::GetIceBang()->CalcAliveCount();
    ASSERT_NE(Open(), nullptr);
    rig.Click(Button("SFXButton"));
    EXPECT_TRUE(Mode::m_pWarningRoot->isVisible()) << "the last one standing";

    UserInfor* mate = Manager::User()->AllocUser(8);
    mate->uUserSeq = 8;
    mate->btTeam = 0;
    Mode::Mgr::GetIceBang()->CalcAliveCount();
    rig.Click(Button("SFXButton"));
    EXPECT_FALSE(Mode::m_pWarningRoot->isVisible());
}

TEST_F(UIPopupIngameOptionSettingTest, TheKnobEndsGiveTheSpeedRangeAndTheLabelsCountFromOne)
{
    ASSERT_NE(Open(), nullptr);
    // A knob runs from 0 to 99 and stands for (knob + 1) / 100, so 0 gives 0.01 and 99 gives 1.0.
    // The label shows knob + 1, as 48 gives 49.
    struct Case
    {
        int knob;
        float speed;
        const char* label;
    } cases[] = {{0, 0.01f, "1"}, {99, 1.0f, "100"}, {48, 0.49f, "49"}};
    pf::Prefs& prefs = rig.Prefs();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.knob);
        pf::ValueSlider* camera = Slider(UIPopupIngameOptionSetting::UKEY_CAMERA_SPEED);
        camera->setPercent(c.knob);
        // Counted after the knob is set and just before the callback, so the one write belongs to
        // the callback.
        int flushes = Flushes();
        options->CallbackCameraSpeed(camera, 0);
        EXPECT_FLOAT_EQ(Common::myClientData.fCameraSpeed, c.speed);
        EXPECT_EQ(Text("CameraDPILabel"), c.label);
        EXPECT_FLOAT_EQ(prefs.GetFloat("CS", -1.0f), c.speed);
        EXPECT_EQ(Flushes() - flushes, 1);

        pf::ValueSlider* zoom = Slider(UIPopupIngameOptionSetting::UKEY_ZOOM_SPEED);
        zoom->setPercent(c.knob);
        flushes = Flushes();
        options->CallbackZoomSpeed(zoom, 0);
        EXPECT_FLOAT_EQ(Common::myClientData.fCameraZoomSpeed[2], c.speed) << "gun 3 keeps entry 2";
        EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(2), c.speed) << "applied at once";
        EXPECT_EQ(Text("ZoomDPILabel"), c.label);
        EXPECT_FLOAT_EQ(prefs.GetFloat("CZS2", -1.0f), c.speed);
        EXPECT_EQ(Flushes() - flushes, 1);
    }
}

TEST_F(UIPopupIngameOptionSettingTest, AKnobDraggedByThePlayerStoresItsSpeed)
{
    ASSERT_NE(Open(), nullptr);
    pf::ValueSlider* camera = Slider(UIPopupIngameOptionSetting::UKEY_CAMERA_SPEED);
    // Here the rig moves the knob and no callback is called by hand, so this covers the link from
    // the slider to the stored speed.
    rig.SetSlider(camera, 99.0f);
    EXPECT_EQ(camera->getPercent(), 99);
    EXPECT_FLOAT_EQ(Common::myClientData.fCameraSpeed, 1.0f);
    EXPECT_EQ(Text("CameraDPILabel"), "100");
}

TEST_F(UIPopupIngameOptionSettingTest, WithoutAGunTheZoomKnobStaysAt49AndStoresNothing)
{
    // Index 129 lies past the 128 zoom speeds and counts as no gun.
    for (int gun : {0, 129})
    {
        SCOPED_TRACE(gun);
        me->btWeapon1 = static_cast<unsigned char>(gun);
        pf::Prefs& prefs = rig.Prefs();
        // This is the key that gun 129 would write if its index were not refused.
        prefs.Remove("CZS128");
        ASSERT_NE(Open(), nullptr);
        pf::ValueSlider* zoom = Slider(UIPopupIngameOptionSetting::UKEY_ZOOM_SPEED);
        EXPECT_EQ(zoom->getPercent(), 49);
        EXPECT_EQ(Text("ZoomDPILabel"), "49");

        const int flushes = Flushes();
        const MyClientData before = Common::myClientData;
        zoom->setPercent(80);
        // The callback must put the knob back from 80 to 49 and leave the table, the preferences
        // and the write count as they were.
        options->CallbackZoomSpeed(zoom, 0);
        EXPECT_EQ(zoom->getPercent(), 49);
        EXPECT_EQ(Text("ZoomDPILabel"), "49");
        EXPECT_EQ(Flushes(), flushes);
        EXPECT_EQ(std::memcmp(before.fCameraZoomSpeed, Common::myClientData.fCameraZoomSpeed,
                              sizeof before.fCameraZoomSpeed),
                  0);
        EXPECT_FALSE(prefs.Has("CZS128"));

        // Closing normally applies the current gun's zoom speed. The marked last entry shows that
        // without a gun the close leaves it alone.
        Cloud::CameraData::SetCameraZoomSpeed(127, 0.3f);
        options->Hide();
        EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(127), 0.3f);
        scene->removeChild(options);
    }
}

TEST_F(UIPopupIngameOptionSettingTest, ClosingAfterARefreshGivesTheCameraOneZoomStepMore)
{
    Common::myClientData.fCameraSpeed = 0.3f;
    // The camera starts from a different speed than the stored one, so 0.3 on the knob and after
    // the close can only come from the client data.
    Cloud::CameraData::SetCameraSpeed(0.9f);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Slider(UIPopupIngameOptionSetting::UKEY_CAMERA_SPEED)->getPercent(), 30);
    EXPECT_EQ(Slider(UIPopupIngameOptionSetting::UKEY_ZOOM_SPEED)->getPercent(), 49);
    // No slider was touched, so opening the popup alone has written both speeds.
    EXPECT_FLOAT_EQ(rig.Prefs().GetFloat("CS", -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(rig.Prefs().GetFloat("CZS2", -1.0f), 0.49f);

    rig.Click(Button("BackButton"));
    EXPECT_FALSE(options->IsDisplayed());
    // The camera speed is applied as stored, without the extra step: 0.3, though the callback
    // would turn knob 30 into 0.31.
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraSpeed(), 0.3f);
    // The knob shows the speed x 100, the close adds one.
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(2), 0.5f);
    // The extra step reaches only the live camera value: knob 49 gives (49 + 1) / 100 = 0.5, while
    // the stored speed stays 0.49.
    EXPECT_FLOAT_EQ(Common::myClientData.fCameraZoomSpeed[2], 0.49f);
    EXPECT_EQ(scene->settingRefreshes, 1);
}

TEST_F(UIPopupIngameOptionSettingTest, AimAssistIsSentOnCloseOnlyWhenItChanged)
{
    Cloud::MapData::SetStageType(6);
    OpenAimAssistEvent();
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    Cloud::NetData::SetIsOffline(false);
    ASSERT_NE(Open(), nullptr);

    // Two presses bring the pending value back to the stored one, so the close has nothing to send
    // or write.
    rig.Click(Button("AimAssistButton"));
    rig.Click(Button("AimAssistButton"));
    const int flushes = Flushes();
    options->Hide();
    EXPECT_TRUE(sent.TakeOpcode(252).empty());
    EXPECT_EQ(Flushes(), flushes);

    options->Show(true);
    rig.Click(Button("AimAssistButton"));
    EXPECT_FALSE(Common::myClientData.bAimAssist) << "nothing changes before the close";
    const int beforeClose = Flushes();
    options->Hide();
    // The message is the opcode 252, the user number 7 from SetUp as four bytes with the lowest
    // first, and the new setting 1.
    EXPECT_EQ(sent.TakeOpcode(252), (std::vector<Bytes>{{252, 7, 0, 0, 0, 1}}));
    EXPECT_TRUE(Common::myClientData.bAimAssist);
    EXPECT_TRUE(rig.Prefs().GetBool("AAS", false));
    EXPECT_EQ(Flushes(), beforeClose + 1);
}

TEST_F(UIPopupIngameOptionSettingTest, TheAimAssistButtonNeedsStageType6AndTheOpenEvent)
{
    // The second and third cases each lack one of the two conditions, so neither is enough alone.
    struct Case
    {
        unsigned char stageType;
        bool eventOpen;
        bool shown;
    } cases[] = {{6, true, true}, {6, false, false}, {1, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.stageType) << " " << c.eventOpen);
        // Drops the event opened by an earlier case, which would otherwise still count as open.
        testsupport::DeleteManager(EventMgr::getInstance());
        if (c.eventOpen)
            OpenAimAssistEvent();
        Cloud::MapData::SetStageType(c.stageType);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Shown("AimAssistButton"), c.shown);
        EXPECT_EQ(Button("AimAssistButton")->isTouchEnabled(), c.shown);
        if (c.shown)
        {
            EXPECT_TRUE(Shown("AimAssistXIcon")) << "aim assist is off";
        }
        options->Hide();
        scene->removeChild(options);
    }
}

TEST_F(UIPopupIngameOptionSettingTest, ChatCannotBeSwitchedInBattleRoyale)
{
    Cloud::MapData::SetMode(6);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Shown("ChatButton"));
    const int flushes = Flushes();
    // The button is hidden, so the callback is called directly: it must refuse by itself, with no
    // change and no write.
    options->CallbackChat();
    EXPECT_EQ(Common::myClientData.iChatFilter, 0);
    EXPECT_EQ(Flushes(), flushes);
}

TEST_F(UIPopupIngameOptionSettingTest, AutoReloadSwitchedOnWithAnEmptyMagazineReloads)
{
    StWeaponData gun{};
    gun.m_nMagazine = 30;
    me->pWeaponData[0] = &gun;
    me->btCurWeaponSlot = 0;
    ASSERT_NE(Open(), nullptr);
    // With 30 of 30 shots fired the magazine is empty and switching on reloads once. With 5 fired,
    // 25 are left and nothing happens. In the last case the press switches auto reload off, so
    // even an empty magazine is left alone.
    struct Case
    {
        unsigned char shots;
        bool startOn;
        int reloads;
    } cases[] = {{30, false, 1}, {5, false, 0}, {30, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.shots) << " " << c.startOn);
        me->btShotCount[0] = c.shots;
        Common::myClientData.bAutoReload = c.startOn;
        scene->reloads = 0;
        rig.Click(Button("ReloadButton"));
        EXPECT_EQ(scene->reloads, c.reloads);
    }
    // The gun is a local of this test, so the player's pointer to it is cleared before it goes out
    // of scope.
    me->pWeaponData[0] = nullptr;
}

} // namespace
