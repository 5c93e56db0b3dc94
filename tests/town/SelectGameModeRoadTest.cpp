// The road into the game-mode window from a walking player: shown as the HUD's play button shows it,
// it stops the player (his stop goes to the others), and its normal-match button asks for a match.
#include "TownMoveFixture.h"

#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "UI/Town/UIPopupSelectGameMode.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <vector>

namespace
{
constexpr std::uint8_t kMove = 68;

class SelectGameModeRoadTest : public TownMoveFixture
{
};

TEST_F(SelectGameModeRoadTest, ThePlayButtonStopsTheWalkingPlayerAndPlayRightAsksForAMatch)
{
    Cloud::GameData::SetIsTutorial(false);
    Cloud::GUIData::SetSelectedCharacterIndex(2);
    UserInfor* me = AddLocalPlayer();
    const pf::Float2 start = StickPoint();
    rig.TouchBegin(1, start);
    rig.TouchMove(1, pf::Float2{start.x - 100.0f, start.y});
    ASSERT_TRUE(UtilChar::IsInState(*me, 1));
    sent.Take();

    // As the HUD's play button shows it.
    mediator->Show(Tag::UIPopupSelectGameMode, true);
    auto* modes = UI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
    ASSERT_TRUE(modes->IsDisplayed());
    EXPECT_FALSE(UtilChar::IsInState(*me, 1)) << "the window stops the player";
    std::vector<Bytes> stop = sent.Take();
    ASSERT_FALSE(stop.empty());
    EXPECT_EQ(stop.back()[0], kMove);
    EXPECT_FLOAT_EQ(F32At(stop.back(), 17), 0.0f) << "the others see him stand";
    EXPECT_FLOAT_EQ(F32At(stop.back(), 21), 0.0f);
    rig.TouchEnd(1, pf::Float2{start.x - 100.0f, start.y});

    modes->Get<pf::Widget>("PlayRight")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{60, 2, 0}}));
    EXPECT_FALSE(modes->IsDisplayed());
    EXPECT_NE(town->GetLoadingPopup(), nullptr);
    town->CloseLoadingPopup();
}

} // namespace
