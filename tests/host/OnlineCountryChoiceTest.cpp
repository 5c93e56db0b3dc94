// A player without a country on the host online: the login answer carries country 0, so the country
// list opens over the title (the picture written as --snapshot writes it); the sample script taps a
// row and the select button, which stores the country, asks for the town, then sends the country.
#include "OnlineTownFixture.h"

#include "App/CommonFunc.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "pf/Draw.h"
#include "pf/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::TestLoginRoad;

testsupport::LoginSnapshot NoCountry()
{
    testsupport::LoginSnapshot account = testsupport::TownTodayAccount(true);
    account.country = 0;
    return account;
}

class OnlineCountryChoiceTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineCountryChoiceTest() : OnlineTownFixture("pfcountry", "country-key", NoCountry()) {}
};

TEST_F(OnlineCountryChoiceTest, TheListOpensAfterTheLoginAndItsChoiceLeadsIntoTheTown)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-country.txt"), error)) << error;
    host.SetWallClockPacing(false);
    const std::string picture = m_dir.File("country-list.png");
    bool seen = false;
    int after = 0;
    std::vector<std::string> drawn;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            LobbyScene* title = Common::PeekLobbyScene();
            UIPopupSelectCountry* list = title != nullptr ? title->GetCountryPopup() : nullptr;
            if (!seen && list != nullptr && list->IsDisplayed())
            {
                seen = true;
                EXPECT_EQ(list->GetCallerType(), UIPopupSelectCountry::CallerType::Login);
                EXPECT_EQ(m_road.FindBody(TestLoginRoad::kEnterTownRequest), -1)
                    << "the town waits for the choice";
                const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
                for (const pf::DrawItem& item : frame.items)
                    if (!item.text.empty())
                        drawn.push_back(item.text);
                testsupport::WritePicture(frame, picture, error);
            }
            // A second in the town, for the country message to arrive.
            return !TownRuns() || ++after < 60;
        });
    const auto s = host.Run();
    ASSERT_TRUE(seen) << HeadlessHost::Describe(s);
    ASSERT_TRUE(TownRuns()) << HeadlessHost::Describe(s);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), ReferenceManager::Language.GetString(60003)), drawn.end())
        << "the third row's name is drawn";
    testsupport::ExpectPictureWritten(picture);

    EXPECT_EQ(Common::GetMyClientData()->btCountry, 3);
    EXPECT_EQ(pf::Prefs::Get().GetInt("Ctr", -1), 3);
    const int entry = m_road.FindBody(TestLoginRoad::kEnterTownRequest);
    const int country = m_road.FindBody(12);
    ASSERT_GE(entry, 0);
    ASSERT_GE(country, 0);
    EXPECT_LT(entry, country) << "the town entry first";
    EXPECT_EQ(m_road.Game().Bodies().at(static_cast<std::size_t>(country)),
              (std::vector<std::uint8_t>{12, 3}));
}

} // namespace
