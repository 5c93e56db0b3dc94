// The number-search popup as its openers reach it: the town registry's opening by mode, the
// friend-match room search of the game-mode window, the typed number, OK, Cancel and the back key.
#include "LeagueTownFixture.h"
#include "ui/ScreenFixture.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "Social/FMatchMgr.h"
#include "UI/Town/UIPopupPhoneSearch.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <string>

namespace
{

using Mode = UIPopupPhoneSearch::Mode;

class PhoneSearchPopupTest : public LeagueTownFixture
{
public:
    UIPopupPhoneSearch* Popup() { return UI<UIPopupPhoneSearch>(Tag::UIPopupPhoneSearch); }
    pf::TextInput* Input() { return Popup()->Get<pf::TextInput>("SearchEditBox"); }
    std::string Desc() { return Popup()->Get<pf::Label>("DescLabel")->getString(); }
    bool Shown() { return Popup()->IsDisplayed(); }
    // Opened as the clan, friend and town-menu openers open it: the numbers it hands on are kept.
    void Open(Mode mode)
    {
        mediator->ShowPhoneSearchPopup(mode,
                                       [this](pf::SceneNode* popup, std::uint32_t number)
                                       {
                                           EXPECT_EQ(popup, Popup());
                                           numbers.push_back(number);
                                       });
    }
    void Type(const std::string& text) { Input()->keyboardTyped(text); }
    void Press(const char* button)
    {
        Popup()->Get<pf::Button>(button)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    // The party banner on screen counts as a town message.
    void ShowMessage(bool on)
    {
        pf::SceneNode* banner = town->getChildByTag(UIMediatorTown::kPartyBannerTag);
        if (!banner)
        {
            banner = pf::NineSliceImage::create();
            town->addChild(banner, 20000, UIMediatorTown::kPartyBannerTag);
        }
        banner->setVisible(on);
    }
    std::string Text(int id) { return ReferenceManager::Language.GetString(id); }

    std::vector<std::uint32_t> numbers;
};

TEST_F(PhoneSearchPopupTest, EachModeHasItsTextAndLimitAndOpensEmptyWithTheKeyboardUp)
{
    ASSERT_EQ(Popup(), town->getChildByTag(8));
    const struct
    {
        Mode mode;
        int text;
        std::string typed; // far past every limit
        std::string kept;
    } rows[] = {
        {UIPopupPhoneSearch::MODE_CLAN_SEARCH, 130, "123456789012", "1234567"},
        {UIPopupPhoneSearch::MODE_USER_NUMBER, 129, "123456789012", "123456789"},
        {UIPopupPhoneSearch::MODE_CUSTOM_TOWN, 374, "123456789012", "123456789"},
        {UIPopupPhoneSearch::MODE_FRIEND_ROOM, 375, "123456789012", "123456789"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(int(row.mode));
        Open(row.mode);
        ASSERT_TRUE(Shown());
        EXPECT_FALSE(Text(row.text).empty());
        EXPECT_EQ(Desc(), Text(row.text));
        EXPECT_TRUE(Input()->isKeyboardOpen());
        EXPECT_EQ(Input()->getText(), "") << "the last opening's input is gone";
        Type(row.typed);
        EXPECT_EQ(Input()->getText(), row.kept);
        // Left open with its input: the next opener comes straight after.
    }
    // A mode outside 1-4 keeps the last text and limit.
    Open(static_cast<Mode>(5));
    EXPECT_EQ(Desc(), Text(375));
    EXPECT_EQ(Input()->getMaxLength(), 9);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupPhoneSearch));
}

TEST_F(PhoneSearchPopupTest, OKHandsOnTheLeadingDigitsAndStaysOpenOnZero)
{
    const struct
    {
        const char* typed;
        std::uint32_t number; // 0: the popup stays open and nothing is handed on
    } rows[] = {{"0012", 12}, {"12ab", 12}, {"", 0}, {"ab12", 0}, {"000", 0}, {"999999999", 999999999}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.typed);
        numbers.clear();
        Open(UIPopupPhoneSearch::MODE_USER_NUMBER);
        Type(row.typed);
        const std::size_t sounds = EffectFiles().size();
        Press("OKButton");
        EXPECT_EQ(EffectFiles().size(), sounds + 1);
        EXPECT_EQ(EffectFiles().back(), "check01.ogg");
        if (row.number == 0)
        {
            EXPECT_TRUE(numbers.empty());
            EXPECT_TRUE(Shown());
            EXPECT_EQ(Popup()->GetMode(), UIPopupPhoneSearch::MODE_USER_NUMBER);
        }
        else
        {
            EXPECT_EQ(numbers, std::vector<std::uint32_t>{row.number});
            EXPECT_FALSE(Shown());
            EXPECT_EQ(Popup()->GetMode(), UIPopupPhoneSearch::MODE_NONE);
            EXPECT_TRUE(Popup()->GetSearchCallback()) << "the callback stays until replaced";
        }
        Popup()->Hide();
    }
    EXPECT_EQ(UIPopupPhoneSearch::LeadingNumber("99999999999999"), 0xFFFFFFFFu) << "held, not wrapped";
}

TEST_F(PhoneSearchPopupTest, OKWithoutAModeOrACallbackAndWhileAMessageShows)
{
    // A message on screen: nothing at all, not even the sound.
    Open(UIPopupPhoneSearch::MODE_CLAN_SEARCH);
    Type("42");
    ShowMessage(true);
    const std::size_t sounds = EffectFiles().size();
    Press("OKButton");
    EXPECT_EQ(EffectFiles().size(), sounds);
    EXPECT_TRUE(numbers.empty());
    EXPECT_TRUE(Shown());
    ShowMessage(false);

    // Mode 0 (shown without an opener): only the sound.
    Popup()->SetMode(UIPopupPhoneSearch::MODE_NONE);
    Press("OKButton");
    EXPECT_EQ(EffectFiles().size(), sounds + 1);
    EXPECT_TRUE(numbers.empty());
    EXPECT_TRUE(Shown());

    // Without a callback OK only closes.
    Popup()->SetMode(UIPopupPhoneSearch::MODE_CLAN_SEARCH);
    Popup()->SetSearchCallback(nullptr);
    Press("OKButton");
    EXPECT_FALSE(Shown());

    // While a message shows the registry does not open it.
    ShowMessage(true);
    Open(UIPopupPhoneSearch::MODE_USER_NUMBER);
    EXPECT_FALSE(Shown());
}

TEST_F(PhoneSearchPopupTest, CancelAndTheBackKeyCloseWithoutTheCallback)
{
    Open(UIPopupPhoneSearch::MODE_CUSTOM_TOWN);
    Type("77");
    Press("CancelButton");
    EXPECT_EQ(EffectFiles().back(), "cancel01.ogg");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Popup()->GetMode(), UIPopupPhoneSearch::MODE_NONE);

    // Sound effects off: the cancel is silent.
    Common::GetMyClientData()->bEffectOff = true;
    Open(UIPopupPhoneSearch::MODE_CUSTOM_TOWN);
    std::size_t sounds = EffectFiles().size();
    Press("CancelButton");
    EXPECT_EQ(EffectFiles().size(), sounds);
    EXPECT_FALSE(Shown());
    Common::GetMyClientData()->bEffectOff = false;

    // The back key closes it like Cancel, without its sound.
    Open(UIPopupPhoneSearch::MODE_CUSTOM_TOWN);
    Type("77");
    sounds = EffectFiles().size();
    Popup()->onBackKeyRelease(town);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(EffectFiles().size(), sounds);
    EXPECT_TRUE(numbers.empty());
}

TEST_F(PhoneSearchPopupTest, TheRoomSearchJoinsTheEnteredRoom)
{
    Cloud::GUIData::SetSelectedCharacterIndex(6);
    ShowMessage(true);
    FMatchMgr::getInstance()->OpenSearchPopup(town, 1201);
    EXPECT_FALSE(Shown()) << "not while a message shows";
    ShowMessage(false);

    FMatchMgr::getInstance()->OpenSearchPopup(town, 1201);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Popup()->getLocalZOrder(), 1201);
    EXPECT_EQ(Desc(), Text(375));
    EXPECT_EQ(Input()->getMaxLength(), 9);
    sent.Take();
    Type("0304050");
    Press("OKButton");
    EXPECT_FALSE(Shown());
    // Hero, stage type 1 and the room number.
    testsupport::PacketWriter join;
    join.U8(60).U8(6).U8(1).U32(304050);
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{join.Bytes()});
    // Without a battle the town waits under its loading overlay for the room's answer.
    EXPECT_NE(town->getChildByTag(CommonScene::kTagLoadingPopup), nullptr);
}

} // namespace
