/*
 * Runs the countdowns to the end of a game, to a match start and in single training, all on one
 * label tag, so starting one replaces another. They share GameEndCallback, which counts on to 1
 * and then removes the label. On a guild or league server it also hides the matching result
 * window, and in a league it leaves the battle for the lobby.
 */
#include "UI/Game/CountdownGameEnd.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Network/TCPSocketManager.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Foundation/UITag.h"
#include "UI/Game/Countdown.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace UI
{
namespace
{

constexpr int kLeagueTag = 8;
constexpr unsigned char kStatePlaying = 1;
constexpr unsigned char kLastPlayState = 2;

// A countdown of tag 132 counting down from the text.
pf::Label* Start(CommonScene& scene, std::string&& text)
{
    pf::Label* label = CreateCountdownLabel(std::move(text), CountdownGameEnd::kTag);
    ReplaceCountdownLabel(scene, label, CountdownGameEnd::kTag);
    PlayCountdownBeat();
    return label;
}

void LeaveLeagueMatch(CommonScene* battle)
{
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        sockets->disconnect(kLeagueTag);
    // The battle scene is popped before its common windows move to the lobby scene. It is still
    // used after the pop, so the caller must hold a reference to it.
    pf::Stage::Get().popScene();
    CommonScene::moveCommonUIAll(battle, Common::PeekLobbyScene());
}

} // namespace

void CountdownGameEnd::Create(CommonScene& scene)
{
    pf::Label* label = Start(scene, "10");
    // The state check runs before the first shrink and is not repeated by later steps, which go
    // through CountOn.
    label->runAction(pf::Sequence::create({pf::Call::create([label] { StartCountdownCheckCallback(label); }),
                                           pf::ScaleTo::create(1.0f, 0.0f),
                                           pf::Call::create([label] { GameEndCallback(label); })}));
}

void CountdownFMatchStart::Create(CommonScene& scene)
{
    RunCountdownStep(Start(scene, "5"), GameEndCallback);
}

void CountdownSingleTrainingMode::Create(CommonScene& scene)
{
    RunCountdownStep(Start(scene, "5"), GameEndCallback);
}

void StartCountdownCheckCallback(pf::SceneNode* label)
{
    // States 0 to 2 cancel the countdown. Stopping the actions first keeps the rest of the
    // sequence, including GameEndCallback, from running on the removed label.
    if (label != nullptr && Cloud::GameData::GetGameState() <= kLastPlayState)
    {
        label->stopAllActions();
        label->removeFromParent();
    }
}

void GameEndCallback(pf::SceneNode* label)
{
    if (label == nullptr)
        return;
    const int number = CountdownNumber(label);
    // State 1 ends the count early whatever the number. Otherwise "10" takes ten steps, the last
    // one finding 1.
    if (number > 1 && Cloud::GameData::GetGameState() != kStatePlaying)
    {
        CountOn(label, number - 1, GameEndCallback);
        return;
    }
    // Held: the leave below needs the scene the label leaves.
    pf::Ref<pf::SceneNode> scene(label->getParent());
    label->removeFromParent();
    if (Cloud::NetData::IsGuildServer() && GameScene::mediator != nullptr)
        GameScene::mediator->Hide(UITag::Game::UIGameEndClan);
    if (Cloud::NetData::IsLeagueServer())
    {
        if (GameScene::mediator != nullptr)
            GameScene::mediator->Hide(UITag::Game::UIGameEndLeague);
        // Passes null when the label's parent was not a CommonScene.
        LeaveLeagueMatch(dynamic_cast<CommonScene*>(scene.get()));
    }
}

} // namespace UI
