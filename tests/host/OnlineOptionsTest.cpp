// The town's options window on the host online, as the sample script plays it: the menu's option
// button opens it (the picture written as --snapshot writes it), a toggle reaches the settings file
// at once, the UI position button opens the control layout editor where the fire button is dragged
// and the chat view pinched, and the country button leads through the country list back to it.
#include "OnlineTownFixture.h"

#include "Common/MyClientData.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UI/Town/LobbyKeyUserSettingUI.h"
#include "UI/Town/UIPopupOptionSetting.h"
#include "UtilFunction/UtilGUI.h"
#include "pf/Draw.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{

using headless::HeadlessHost;

// Returns the whole file as one string, read in binary so that no bytes are converted. A file that
// cannot be opened gives an empty string, so a search in the result finds nothing and the test
// fails on its own expectation.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The static Options() here hides the fixture's Options(script, frames) by name, which is why the
// test body has to write OnlineTownFixture::Options for the host's options.
class OnlineOptionsTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineOptionsTest() : OnlineTownFixture("pfoptions", "options-key", testsupport::TownTodayAccount(true))
    {
    }

    // Looks the window up afresh on each call and keeps no pointer between frames. The result is
    // null while no town runs, and also when the town has no child of this type under the menu's
    // option tag.
    static UIPopupOptionSetting* Options()
    {
        TownScene* town = RunningTown();
        return town != nullptr
                   ? dynamic_cast<UIPopupOptionSetting*>(town->getChildByTag(UIPopupMenu::kTagOptionUI))
                   : nullptr;
    }
};

TEST_F(OnlineOptionsTest, TheSampleScriptWalksThroughTheOptionsEditorAndCountryList)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(OnlineTownFixture::Options("online-options.txt", 2000), error)) << error;
    host.SetWallClockPacing(false);
    const std::string picture = m_dir.File("options.png");
    const std::string prefsFile = m_dir.File("w") + "/prefs.kv";
    // The input script does the touching; the hook only watches for its effects. A step is left
    // when the next effect is seen, at most one step a frame, so the last value tells how far the
    // script came.
    enum class Step
    {
        Town,
        Options,
        Toggled,
        Editor,
        Edited,
        Countries,
        Back,
    } step = Step::Town;
    bool storedAtOnce = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            // Both pointers can be null during the login. A window found in the Town step proves
            // that the town stands, and the later steps rest on it still standing.
            UIPopupOptionSetting* options = Options();
            TownScene* town = RunningTown();
            MyClientData& me = *Common::GetMyClientData();
            switch (step)
            {
            case Step::Town:
                if (options != nullptr && options->IsDisplayed())
                {
                    step = Step::Options;
                    testsupport::WritePicture(pf::DrawPass::Get().log().LastFrame(), picture, error);
                }
                break;
            case Step::Options:
                // The flag going false is the sign of the toggle. The file is read in that same
                // hook call, so a save put off to a later frame would leave storedAtOnce false.
                if (!me.bGuildInvite)
                {
                    step = Step::Toggled;
                    // The text search proves just that the key is in the file; its value is asked
                    // of Prefs. The default there is true, so a missing key cannot pass for a
                    // stored false.
                    storedAtOnce = ReadFile(prefsFile).find("GI") != std::string::npos &&
                                   pf::Prefs::Get().Has("GI") && !pf::Prefs::Get().GetBool("GI", true);
                }
                break;
            case Step::Toggled:
                // The editor has to be seen open before it can count as closed. Without this step,
                // an editor not yet opened would already satisfy the next one.
                if (auto* editor = dynamic_cast<LobbyKeyUserSettingUI*>(town->getChildByTag(56));
                    editor != nullptr && editor->isOpenedFlag())
                    step = Step::Editor;
                break;
            case Step::Editor:
                // Closed means that the editor is still a child of the town with its flag down; an
                // editor that is gone does not move the step on.
                if (auto* editor = dynamic_cast<LobbyKeyUserSettingUI*>(town->getChildByTag(56));
                    editor != nullptr && !editor->isOpenedFlag())
                    step = Step::Edited;
                break;
            case Step::Edited:
                if (auto* list = dynamic_cast<UIPopupSelectCountry*>(town->getChildByTag(21));
                    list != nullptr && list->IsDisplayed())
                {
                    EXPECT_EQ(list->GetCallerType(), UIPopupSelectCountry::CallerType::OptionSetting);
                    // With the options window hidden behind the list here, its being displayed
                    // again in the next step can be taken as the way back.
                    EXPECT_FALSE(options->IsDisplayed());
                    step = Step::Countries;
                }
                break;
            case Step::Countries:
                if (options->IsDisplayed())
                    step = Step::Back;
                break;
            case Step::Back:
                break;
            }
            // The hook does not end the run, not even at Back, so the checks below see the state
            // after the script has played on.
            return true;
        });
    const auto s = host.Run();
    ASSERT_EQ(step, Step::Back) << HeadlessHost::Describe(s) << " stopped at step " << static_cast<int>(step);
    testsupport::ExpectPictureWritten(picture);
    EXPECT_TRUE(storedAtOnce) << "\"GI\" is in the settings file at the touch";

    const MyClientData& me = *Common::GetMyClientData();
    EXPECT_EQ(me.stShoot.fX, 600.0f);
    EXPECT_EQ(me.stShoot.fY, 250.0f);
    EXPECT_FLOAT_EQ(me.stChatViewChange.fScale, 1.5f);
    // The default of -1 would show a position that was changed in memory but not stored.
    EXPECT_FLOAT_EQ(pf::Prefs::Get().GetFloat("BTSHX", -1), 600.0f);

    UIPopupOptionSetting* options = Options();
    ASSERT_NE(options, nullptr);
    auto* flag = options->Get<pf::ImageNode>(UIPopupOptionSetting::Key::CountryFlag);
    EXPECT_TRUE(flag->isVisible());
    EXPECT_EQ(flag->getTextureRect(), UtilGUI::GetFlagRect(me.btCountry));
}

} // namespace
