// The town's options window on a running town under a title: what each toggle writes, the camera
// speed slider and when the speed is stored, the ways out to the cash shop, the country list, the
// league region and the control editor, the refresh and the help wiring.
#include "clan/ClanFixture.h"

#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Help/UIPopupHelpOption.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UI/Town/LobbyKeyUserSettingUI.h"
#include "UI/Town/UIDeveloperCredit.h"
#include "UI/Town/UIPopupOptionSetting.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include "support/SentMessages.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Key = UIPopupOptionSetting::Key;
// The wall clock is fixed at this value, so the event times built around it do not depend on when
// the tests run.
constexpr std::int64_t kNow = 1800000000;

// The assert returns only from this function. With a null widget the test is marked as failed, but
// the caller goes on with its next line.
void Tap(pf::Widget* widget)
{
    ASSERT_NE(widget, nullptr);
    widget->sendTouchEvent(pf::Widget::TouchEventType::Began);
    widget->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

// The options window is opened the way the town does it, through the popup menu. Town, title and
// mediator come from the base fixture; the client record, preferences and audio log are reached
// through global accessors, so tests set what they depend on and compare counts before and after
// an action.
class OptionsPopupTest : public ClanFixture
{
public:
    // The clock and the record are set before InitOptionUI, because the window is built from them.
    // Only EXPECT is used here, since the fatal assertions do not compile in a constructor.
    OptionsPopupTest()
    {
        pf::Clock::Get().SetFake(true);
        pf::Clock::Get().SetWallSeconds(kNow);
        EXPECT_TRUE(sent.Open());
        MyClientData& me = *Common::GetMyClientData();
        // Gives the slider test its start: a speed of 0.49 is shown as "49" with the knob at 48.
        me.fCameraSpeed = 0.49f;
        me.bAutoFire = me.bAutoReload = me.bAimAssist = me.bGuildInvite = true;
        menu = UI<UIPopupMenu>(Tag::UIPopupMenu);
        menu->InitOptionUI();
        options = menu->GetOptionUI();
        EXPECT_NE(options, nullptr);
        // Drops whatever the build has sent, so that a later Take() returns only the messages of
        // the test itself.
        sent.Take();
    }
    // Undoes what tests change outside the options window. The country popup is the title's and
    // may have been moved under the town, so it is hidden and handed back; the device language is
    // a shared setting that the help test changes.
    ~OptionsPopupTest() override
    {
        if (auto* list = title->GetCountryPopup())
        {
            list->Hide();
            if (list->getParent() != title)
                list->ReAttachTo(*title);
        }
        pf::DeviceInfo::Get().SetLanguage(0);
    }

    // The event runs from 10 seconds before the fixed time to 10 seconds after it, so it is open
    // now.
    static void OpenAimAssistEvent()
    {
        EventInfor info;
        info.iEvent = 22;
        info.llStartTime = kNow - 10;
        info.llEndTime = kNow + 10;
        EventMgr::getInstance()->SetEventInfor(info);
    }
    // The same event number with an end 10 seconds in the past. A test that needs the event closed
    // calls this itself instead of counting on no earlier test having opened it.
    static void CloseAimAssistEvent()
    {
        EventInfor info;
        info.iEvent = 22;
        info.llStartTime = kNow - 20;
        info.llEndTime = kNow - 10;
        EventMgr::getInstance()->SetEventInfor(info);
    }
    // A fresh window, as the town makes it, after a setting of the device.
    UIPopupOptionSetting* Rebuild()
    {
        // InitOptionUI reuses a window it finds in the town, so the old one has to go first or
        // nothing would be rebuilt. The help screen is a child of the town, not of the window, and
        // needs its own removal. Pointers to either taken before this call are no longer valid.
        if (options != nullptr)
            options->removeFromParent();
        if (auto* help = town->getChildByTag(UIPopupOptionSetting::kTagHelp))
            help->removeFromParent();
        menu->InitOptionUI();
        options = menu->GetOptionUI();
        return options;
    }

    // These helpers look the widget up through options on each call, so they also work on the new
    // window after Rebuild().
    pf::Button* Button(Key key) const { return options->Get<pf::Button>(key); }
    pf::ValueSlider* Slider() const { return options->Get<pf::ValueSlider>(Key::CameraSpeedSlider); }
    std::string SpeedText() const { return options->Get<pf::Label>(Key::CameraSpeedLabel)->getString(); }
    // A missing mark counts as not shown, so an expected false does not prove that the mark
    // exists.
    bool MarkShown(Key key) const
    {
        pf::SceneNode* mark = options->OffMark(key);
        return mark != nullptr && mark->isVisible();
    }
    // Counts over the whole log since it was started, so callers take the number before an action
    // and compare the difference.
    static int Count(const std::string& file)
    {
        const auto& log = pf::AudioRecorder::Get().Log();
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const auto& call) { return call.file == file; }));
    }
    // Sets the knob and then calls the handler directly, in place of a drag. A knob at p stands
    // for a speed of (p + 1) / 100, so Move(70) gives 0.71.
    void Move(int percent)
    {
        Slider()->setPercent(percent);
        options->OnClickedCameraRotationSpeedSlider(
            Slider(), static_cast<int>(pf::ValueSlider::EventType::PercentageChanged));
    }
    static pf::Prefs& Prefs() { return pf::Prefs::Get(); }

    testsupport::SentMessages sent;
    UIPopupMenu* menu = nullptr;
    UIPopupOptionSetting* options = nullptr;
};

TEST_F(OptionsPopupTest, TheMenuMakesItOnceHiddenAndItsOptionButtonOpensIt)
{
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(town->getChildByTag(UIPopupMenu::kTagOptionUI), options);
    EXPECT_EQ(options->getLocalZOrder(), UIPopupMenu::kZOptionUI);
    EXPECT_FALSE(options->IsDisplayed());
    // A second call must find the window by its tag and keep it; a new one would leave two options
    // windows in the town.
    menu->InitOptionUI();
    EXPECT_EQ(menu->GetOptionUI(), options) << "the town's child 13 is reused";
    ASSERT_NE(options->GetHelp(), nullptr);
    // The two helpers hang in different places: the help screen is a child of the town next to the
    // window, the credits are a child of the window itself.
    EXPECT_EQ(town->getChildByTag(18), options->GetHelp());
    EXPECT_EQ(options->GetHelp()->getLocalZOrder(), 10010);
    ASSERT_NE(options->GetCredits(), nullptr);
    EXPECT_EQ(options->GetCredits()->getParent(), options);

    menu->Show(false);
    Tap(menu->Get<pf::Widget>("OptionButton"));
    EXPECT_FALSE(menu->IsDisplayed());
    EXPECT_TRUE(options->IsDisplayed());
    EXPECT_TRUE(mediator->IsPopupOpened());
}

// Every toggle: record flipped, key stored and flushed at the touch, off mark, click.
TEST_F(OptionsPopupTest, EachToggleWritesTheRecordAndItsKeyAtTheTouch)
{
    // The aim assist button is visible only while its event is open, so the event is opened before
    // the window is shown.
    OpenAimAssistEvent();
    options->Show(true);
    MyClientData& me = *Common::GetMyClientData();
    // One touch on one button. before puts the record into the state to be left, and record reads
    // the value afterwards; both hold the record by reference, so they see what the touch has
    // written.
    struct Case
    {
        const char* name;
        Key button;
        const char* key;
        std::function<void()> before;
        std::function<int()> record;
        int stored; // the value now under key
        bool mark;
        int clicks;
    };
    // The expected values follow what each key holds. AF, AR, AAS and GI store "on", so switching
    // off gives 0; SS, SB and CHFT store "off", so it gives 1. The mark means "off" for all of
    // them. The order counts for "chat back", whose before is empty: it needs the filter left at 1
    // by the case above it.
    const Case cases[] = {
        {"auto fire off", Key::AutoFireButton, "AF", [&] { me.bAutoFire = true; },
         [&] { return int(me.bAutoFire); }, 0, true, 1},
        {"auto fire on", Key::AutoFireButton, "AF", [&] { me.bAutoFire = false; },
         [&] { return int(me.bAutoFire); }, 1, false, 1},
        {"auto reload off", Key::AutoReloadButton, "AR", [&] { me.bAutoReload = true; },
         [&] { return int(me.bAutoReload); }, 0, true, 1},
        {"aim assist off", Key::AimAssistButton, "AAS", [&] { me.bAimAssist = true; },
         [&] { return int(me.bAimAssist); }, 0, true, 1},
        {"aim assist on", Key::AimAssistButton, "AAS", [&] { me.bAimAssist = false; },
         [&] { return int(me.bAimAssist); }, 1, false, 1},
        {"effects off, silent", Key::SoundEffectButton, "SS", [&] { me.bEffectOff = false; },
         [&] { return int(me.bEffectOff); }, 1, true, 0},
        {"effects on, heard", Key::SoundEffectButton, "SS", [&] { me.bEffectOff = true; },
         [&] { return int(me.bEffectOff); }, 0, false, 1},
        {"music off", Key::BgmButton, "SB", [&] { me.bMusicOff = false; }, [&] { return int(me.bMusicOff); },
         1, true, 1},
        {"music on", Key::BgmButton, "SB", [&] { me.bMusicOff = true; }, [&] { return int(me.bMusicOff); }, 0,
         false, 1},
        {"chat off", Key::ChatButton, "CHFT", [&] { me.iChatFilter = 0; }, [&] { return me.iChatFilter; }, 1,
         true, 1},
        {"chat back", Key::ChatButton, "CHFT", [] {}, [&] { return me.iChatFilter; }, 0, false, 1},
        {"invitations refused", Key::ClanInviteButton, "GI", [&] { me.bGuildInvite = true; },
         [&] { return int(me.bGuildInvite); }, 0, true, 1},
        {"invitations accepted", Key::ClanInviteButton, "GI", [&] { me.bGuildInvite = false; },
         [&] { return int(me.bGuildInvite); }, 1, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Effects are switched on for each case, or the clicks after "effects off, silent" would
        // go unrecorded. This comes before c.before(), which may switch them off again for its own
        // case.
        me.bEffectOff = false;
        c.before();
        const int flushes = Prefs().FlushCount();
        const int clicks = Count("button.ogg");
        Tap(Button(c.button));
        EXPECT_EQ(c.record(), c.stored);
        // The default is the opposite of the expected value, so a key that was not written fails
        // the comparison. For stored 0 the default is true, which reads as 1; the chat filter is
        // an integer and uses -1.
        const int stored = std::string(c.key) == "CHFT" ? Prefs().GetInt(c.key, -1)
                                                        : int(Prefs().GetBool(c.key, c.stored == 0));
        EXPECT_EQ(stored, c.stored);
        // Exactly one flush: the value is saved at the touch and does not wait for the window to
        // close.
        EXPECT_EQ(Prefs().FlushCount(), flushes + 1);
        EXPECT_EQ(MarkShown(c.button), c.mark);
        // The click obeys the setting as the touch leaves it: turning effects off gives 0 clicks
        // and turning them on gives 1, so it has to be played after the record is flipped.
        EXPECT_EQ(Count("button.ogg") - clicks, c.clicks);
        EXPECT_TRUE(sent.Take().empty()) << "the town's toggles send nothing";
        EXPECT_TRUE(options->IsDisplayed());
    }
    // The marks carry different tags from button to button, so OffMark has to know the tag for
    // each key.
    EXPECT_EQ(options->OffMark(Key::AutoReloadButton)->getTag(), 15);
    EXPECT_EQ(options->OffMark(Key::AimAssistButton)->getTag(), 143);
    EXPECT_EQ(options->OffMark(Key::ChatButton)->getTag(), 1);
}

TEST_F(OptionsPopupTest, MusicStopsOrPlaysTheParkTuneAndChatReachesTheHUD)
{
    options->Show(true);
    MyClientData& me = *Common::GetMyClientData();
    // Starts with the music on, so the first tap stops it and the second has to start the tune
    // again.
    me.bMusicOff = false;
    Tap(Button(Key::BgmButton));
    EXPECT_FALSE(pf::AudioRecorder::Get().MusicPlaying());
    Tap(Button(Key::BgmButton));
    EXPECT_TRUE(pf::AudioRecorder::Get().MusicPlaying());
    EXPECT_EQ(pf::AudioRecorder::Get().CurrentMusic(), "BGM_Park01.ogg");
    EXPECT_TRUE(pf::AudioRecorder::Get().MusicLoops());

    me.iChatFilter = 0;
    // This mark is held by the shared GUI data and is not a part of the options window, so the
    // toggle has to reach it separately.
    pf::SceneNode* hudMark = Cloud::GUIData::GetChattingXSprite();
    ASSERT_NE(hudMark, nullptr);
    Tap(Button(Key::ChatButton));
    EXPECT_TRUE(hudMark->isVisible()) << "the HUD's chat mark follows at once";
    Tap(Button(Key::ChatButton));
    EXPECT_FALSE(hudMark->isVisible());
}

TEST_F(OptionsPopupTest, TheSliderShowsTheSpeedAndOnlyCloseStoresIt)
{
    // The key is removed first, so that its mere presence later shows that something stored the
    // speed.
    Prefs().Remove("CS");
    options->Show(true);
    // The knob stands one below the shown number, because its lowest position, 0, already means a
    // speed of 0.01.
    EXPECT_EQ(Slider()->getPercent(), 48);
    EXPECT_EQ(SpeedText(), "49");
    MyClientData& me = *Common::GetMyClientData();
    // Both ends and a middle value: 99 gives the full 1.00, and 0 still gives 0.01, so the camera
    // does not come to a stop. The last move, 30, leaves the 0.31 that closing has to store.
    const struct
    {
        int knob;
        float speed;
        const char* text;
    } moves[] = {{99, 1.00f, "100"}, {0, 0.01f, "1"}, {30, 0.31f, "31"}};
    for (const auto& m : moves)
    {
        SCOPED_TRACE(m.knob);
        Move(m.knob);
        EXPECT_FLOAT_EQ(me.fCameraSpeed, m.speed);
        EXPECT_EQ(SpeedText(), m.text);
        EXPECT_FALSE(Prefs().Has("CS"));
    }
    const int flushes = Prefs().FlushCount();
    options->OnClickedCloseButton(nullptr);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("CS", 0), 0.31f);
    // All three moves together cost one flush, made by the close button.
    EXPECT_EQ(Prefs().FlushCount(), flushes + 1);
    EXPECT_FALSE(options->IsDisplayed());
    // Closing also hands the speed to the camera data; the moves above were checked only in the
    // record.
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraSpeed(), 0.31f);
}

TEST_F(OptionsPopupTest, LeavingForTheShopOrTheCountryAppliesTheSpeedButStoresNothing)
{
    Prefs().Remove("CS");
    MyClientData& me = *Common::GetMyClientData();
    options->Show(true);
    Move(70);
    // A value other than 0, so that the reset expected further down can be seen.
    Cloud::GUIData::SetSelectedChargeIndex(3);
    Tap(Button(Key::NicknameButton));
    EXPECT_FALSE(options->IsDisplayed());
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraSpeed(), 0.71f);
    // The camera already runs at 0.71, but the preference is still absent: only the way out
    // through the shop was taken, not the close button.
    EXPECT_FALSE(Prefs().Has("CS"));
    EXPECT_EQ(mediator->GetCashShopIndex(), static_cast<ChargeIndex>(5));
    EXPECT_EQ(Cloud::GUIData::GetSelectedChargeIndex(), 0);
    EXPECT_TRUE(UI<IUserInterface>(Tag::UICashShop)->IsDisplayed());

    UIPopupSelectCountry* list = title->GetCountryPopup();
    ASSERT_NE(list, nullptr);
    // The list belongs to the title and is moved under the town for this test; the fixture's
    // destructor gives it back.
    list->ReAttachTo(*town);
    // The same country twice on purpose: the second round selects what is already set, and the
    // options window must come back all the same.
    for (const int chosen : {30, 30})
    {
        SCOPED_TRACE(chosen);
        options->Show(true);
        Move(20);
        const int popups = Count("popup01.ogg");
        Tap(Button(Key::CountryButton));
        EXPECT_EQ(Count("popup01.ogg"), popups + 1);
        EXPECT_FALSE(options->IsDisplayed());
        EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraSpeed(), 0.21f);
        EXPECT_FALSE(Prefs().Has("CS"));
        ASSERT_TRUE(list->IsDisplayed());
        EXPECT_EQ(list->GetCallerType(), UIPopupSelectCountry::CallerType::OptionSetting);
        EXPECT_EQ(list->getLocalZOrder(), 10100);
        // List rows count from 0 and country codes from 1, so country 30 is row 29.
        list->Get<pf::ListView>("CountryListView")->setCurSelectedIndex(chosen - 1);
        Tap(list->Get<pf::Widget>("SelectButton"));
        EXPECT_EQ(me.btCountry, chosen);
        auto* flag = options->Get<pf::ImageNode>(Key::CountryFlag);
        EXPECT_TRUE(flag->isVisible());
        EXPECT_EQ(flag->getTextureRect(), UtilGUI::GetFlagRect(chosen));
        EXPECT_TRUE(options->IsDisplayed()) << "back after the select button, also for the same country";
    }
}

// A code without a cell in the flag atlas shows no flag rather than a cell left of the atlas.
TEST_F(OptionsPopupTest, OnlyCountriesOfTheTableShowAFlag)
{
    MyClientData& me = *Common::GetMyClientData();
    // The values just outside the table and just inside it: 0 and 183 against 1 and 182, with 255
    // as the largest the byte can hold.
    const struct
    {
        int country;
        bool shown;
    } cases[] = {{0, false}, {183, false}, {255, false}, {1, true}, {182, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.country);
        me.btCountry = static_cast<std::uint8_t>(c.country);
        options->RefreshCountry();
        auto* flag = options->Get<pf::ImageNode>(Key::CountryFlag);
        EXPECT_EQ(flag->isVisible(), c.shown);
        // The picture's cell is compared only for a visible flag; for a hidden one it has no
        // meaning.
        if (c.shown)
        {
            EXPECT_EQ(flag->getTextureRect(), UtilGUI::GetFlagRect(static_cast<std::uint8_t>(c.country)));
        }
    }
    // The loop went through RefreshCountry; this goes through the build, which must hide the flag
    // for country 0 too.
    me.btCountry = 0;
    ASSERT_NE(Rebuild(), nullptr);
    EXPECT_FALSE(options->Get<pf::ImageNode>(Key::CountryFlag)->isVisible()) << "a fresh install";
}

TEST_F(OptionsPopupTest, TheRegionButtonAsksBeforeTheRegionListIsRequested)
{
    MyClientData& me = *Common::GetMyClientData();
    options->Show(true);
    Prefs().Remove("CS");

    me.btStarRegion = 0;
    const int clicks = Count("button.ogg");
    Tap(Button(Key::RegionButton));
    EXPECT_EQ(Count("button.ogg"), clicks) << "region 0: not even the click";
    // The alert may never have been made or may be there but hidden; both count as not asked.
    EXPECT_EQ(town->getChildByTag(AlertPopupUI::kRegistTag) == nullptr ||
                  !town->getChildByTag(AlertPopupUI::kRegistTag)->isVisible(),
              true);
    EXPECT_TRUE(sent.Take().empty());

    // Refused: a game played this season.
    me.btStarRegion = 2;
    // Season state 1 together with a league record that is not zero is the refused case. Further
    // down only the record is cleared, which is enough to turn the refusal into a question.
    me.btStarSeasonState = 1;
    me.iLeagueRecord[0] = 3;
    Tap(Button(Key::RegionButton));
    // The same alert node serves the refusal and the later question, so this pointer stays in use
    // and only its kind and text are checked again.
    auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->GetKind(), AlertPopupUI::KIND_ALERT);
    EXPECT_EQ(alert->GetMessageLabel()->getString(), Text(280));
    EXPECT_EQ(alert->getLocalZOrder(), 20200);
    Tap(alert->GetAlertOKButton());
    // OK on the refusal closes just the alert; the options window stays and nothing is sent.
    EXPECT_TRUE(options->IsDisplayed());
    EXPECT_TRUE(sent.Take().empty());

    // Allowed: no game yet; OK closes the window, stores the speed and asks for the list.
    me.iLeagueRecord[0] = 0;
    // Gives a speed of 0.11 to recognise in the preferences, since this way out has to store it
    // like the close button does.
    Move(10);
    Tap(Button(Key::RegionButton));
    ASSERT_EQ(alert->GetKind(), AlertPopupUI::KIND_CONFIRM);
    EXPECT_EQ(alert->GetMessageLabel()->getString(), Text(281));
    EXPECT_EQ(alert->getLocalZOrder(), 20200);
    const int clicks2 = Count("button.ogg");
    // From here the order to the list is checked: the window closes with its click, the speed is
    // stored, the waiting overlay appears and one request goes out.
    Tap(alert->GetOKButton());
    EXPECT_GE(Count("button.ogg") - clicks2, 1) << "the close button's click";
    EXPECT_FALSE(options->IsDisplayed());
    ASSERT_NE(title->GetLoadingPopup(), nullptr);
    EXPECT_TRUE(title->GetLoadingPopup()->isVisible()) << "the title's overlay waits for the list";
    EXPECT_FLOAT_EQ(Prefs().GetFloat("CS", 0), 0.11f);
    const std::vector<testsupport::SentMessages::Bytes> out = sent.Take();
    // Stops on any other count before the first message is read. Its first byte, 107, identifies
    // the request.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].at(0), 107);

    // Cancel only closes the question.
    options->Show(true);
    // Season and record are unchanged, so the button asks again instead of refusing.
    Tap(Button(Key::RegionButton));
    Tap(alert->GetCancelButton());
    EXPECT_TRUE(options->IsDisplayed());
    EXPECT_TRUE(sent.Take().empty());
}

TEST_F(OptionsPopupTest, RefreshShowsTheRecordAndTheAimAssistOnlyWhileItsEventIsOpen)
{
    MyClientData& me = *Common::GetMyClientData();
    std::snprintf(me.szNickname, sizeof me.szNickname, "%s", "Rook");
    // The record is changed before the showing, with values that differ from the fixture's, so old
    // widget states cannot pass for refreshed ones.
    me.btStarRegion = 3;
    me.bAimAssist = false;
    me.bMusicOff = true;
    me.iChatFilter = 1;
    me.bAutoFire = false;
    // Closed explicitly, as the event manager is shared and another test may have left the event
    // open.
    CloseAimAssistEvent();
    options->Show(true);
    // The name and region labels have no key of their own; they are found as child 1 of their
    // registered bar or panel.
    auto* name = dynamic_cast<pf::Label*>(options->Get<pf::SceneNode>(Key::NameBar)->getChildByTag(1));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Rook");
    auto* region = dynamic_cast<pf::Label*>(options->Get<pf::SceneNode>(Key::RegionPanel)->getChildByTag(1));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->getString(), Text(277));
    EXPECT_TRUE(MarkShown(Key::BgmButton));
    EXPECT_FALSE(MarkShown(Key::SoundEffectButton));
    EXPECT_TRUE(MarkShown(Key::ChatButton));
    EXPECT_TRUE(MarkShown(Key::AutoFireButton));
    EXPECT_FALSE(MarkShown(Key::AutoReloadButton));
    EXPECT_FALSE(Button(Key::AimAssistButton)->isVisible());
    // The record has the aim assist off, which alone would show the mark; the closed event takes
    // precedence.
    EXPECT_FALSE(MarkShown(Key::AimAssistButton)) << "no mark without the button";

    OpenAimAssistEvent();
    // Refresh alone, without another showing, has to bring back the button together with its mark.
    options->Refresh();
    EXPECT_TRUE(Button(Key::AimAssistButton)->isVisible());
    EXPECT_TRUE(MarkShown(Key::AimAssistButton));

    me.btStarRegion = 0;
    options->Refresh();
    // Region 0 has no name, so the label is emptied instead of keeping the old one. The button
    // stays visible, though a touch on it does nothing.
    EXPECT_EQ(region->getString(), "");
    EXPECT_TRUE(Button(Key::RegionButton)->isVisible());
}

TEST_F(OptionsPopupTest, TheHelpScreenNumbersTwelveOrThirteenControls)
{
    for (const int language : {0, 8})
    {
        SCOPED_TRACE(language);
        // The language is set before the rebuild because the terms button is decided while the
        // window is built.
        pf::DeviceInfo::Get().SetLanguage(language);
        ASSERT_NE(Rebuild(), nullptr);
        UIPopupHelpOption* help = options->GetHelp();
        ASSERT_NE(help, nullptr);
        const bool korean = language == 8;
        EXPECT_EQ(options->HasTerms(), korean);
        EXPECT_EQ(help->GetDependsOn(), options);
        // The terms button is the one control more. It takes index 11 and pushes the credits from
        // 11 to 12.
        const std::size_t n = korean ? 13 : 12;
        ASSERT_EQ(help->GetHighlightNodes().size(), n);
        EXPECT_EQ(help->GetDisableWidgets().size(), n);
        // The first four entries are whole groups and not single buttons; the widgets inside them
        // are what gets stilled, as checked further down.
        EXPECT_EQ(help->GetHighlightNodes()[0], options->GetCountryGroup());
        EXPECT_EQ(help->GetHighlightNodes()[1], options->GetRegionGroup());
        EXPECT_EQ(help->GetHighlightNodes()[2], options->GetNicknameGroup());
        EXPECT_EQ(help->GetHighlightNodes()[3], options->GetCameraGroup());
        EXPECT_EQ(help->GetHighlightNodes()[n - 1], Button(Key::CreditsButton));
        // The last description is at index 11 or 12. The credits text has to follow its button to
        // either place, so without the terms button its text must be left out of the list too.
        auto* last = help->Get<pf::Label>(IUIPopupHelpScreenBase::KEY_DESC_LABEL + static_cast<int>(n) - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->getString(), Text(30095)) << "the credits keep their text";
        if (korean)
        {
            EXPECT_EQ(help->GetHighlightNodes()[11], Button(Key::TermsButton));
            EXPECT_EQ(help->Get<pf::Label>(IUIPopupHelpScreenBase::KEY_DESC_LABEL + 11)->getString(),
                      Text(371));
        }
        const auto& off = help->GetDisableWidgets();
        // The touchable parts of the four highlighted groups, which have to be listed on their own
        // because stilling works on widgets.
        for (Key k : {Key::CountryButton, Key::NicknameButton, Key::RegionButton, Key::CameraSpeedSlider})
            EXPECT_NE(std::find(off.begin(), off.end(), options->Get<pf::Widget>(k)), off.end());
        // The aim assist button is deliberately absent from the list, so opening the help does not
        // change its touch state.
        EXPECT_EQ(std::find(off.begin(), off.end(), options->Get<pf::Widget>(Key::AimAssistButton)),
                  off.end());
    }
}

TEST_F(OptionsPopupTest, HelpWaitsForAMessageAndGoesWithTheWindow)
{
    options->Show(true);
    // While the title's message box is visible the help button has to do nothing; once the box is
    // hidden the same call opens the help.
    title->SetMessageOn("busy", 1, false);
    options->OnClickedHelpGuideButton(nullptr);
    EXPECT_FALSE(options->GetHelp()->IsDisplayed());
    title->getChildByTag(LobbyScene::kTagMessageBox)->setVisible(false);
    options->OnClickedHelpGuideButton(nullptr);
    EXPECT_TRUE(options->GetHelp()->IsDisplayed());
    options->Hide();
    // The help screen is the town's child, so hiding the window does not take it along by itself;
    // Hide() has to close it explicitly.
    EXPECT_FALSE(options->GetHelp()->IsDisplayed());
    EXPECT_FALSE(options->IsDisplayed());
}

TEST_F(OptionsPopupTest, TheUIPositionButtonBuildsTheEditorOnceAndCreditsCloseIt)
{
    options->Show(true);
    // The editor is made at the first touch and not with the window, so its tag is still free
    // here.
    EXPECT_EQ(town->getChildByTag(56), nullptr);
    Tap(Button(Key::UIPositionButton));
    auto* editor = dynamic_cast<LobbyKeyUserSettingUI*>(town->getChildByTag(56));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getLocalZOrder(), 10020);
    EXPECT_TRUE(editor->isOpenedFlag());
    // Closing clears the opened flag but leaves the editor in the town, where the next touch finds
    // it by its tag.
    editor->closeUISelf(town);
    Tap(Button(Key::UIPositionButton));
    EXPECT_EQ(town->getChildByTag(56), editor) << "reopened, not rebuilt";
    EXPECT_TRUE(editor->isOpenedFlag());

    // The editor is open at this point, and opening the credits has to close it, so the two are
    // not up together.
    Tap(Button(Key::CreditsButton));
    EXPECT_TRUE(options->GetCredits()->IsDisplayed());
    EXPECT_FALSE(editor->isOpenedFlag());
}

} // namespace
