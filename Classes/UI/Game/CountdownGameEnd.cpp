#include "UI/Game/CountdownGameEnd.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Foundation/UITag.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdlib>
#include <string>

namespace UI
{
namespace
{

constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kBeat = "count_biff.ogg";
constexpr float kFontSize = 100.0f;
constexpr int kOutline = 6;
constexpr unsigned char kOpacity = 180;

// The common style of the countdowns other than the respawn one.
pf::Label* CreateCountdownLabel(std::string&& text, int tag)
{
    pf::Label* label = pf::Label::createWithTTF(text, kFont, kFontSize);
    if (!label)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, kFontSize);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    label->setPosition(pf::Float2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.8f));
    label->setTextColor(pf::Rgba8(255, 255, 255, 255));
    label->setOpacity(kOpacity);
    label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(5.0f, -5.0f), 10);
    label->enableOutline(pf::Rgba8(pf::Rgb8::TORMO, 255), kOutline);
    label->enableGlow(pf::Rgba8(pf::Rgb8::TORMO, 255));
    label->setTag(tag);
    return label;
}

void RunStep(pf::SceneNode* label, void (*callback)(pf::SceneNode*))
{
    label->runAction(pf::Sequence::create(
        {pf::ScaleTo::create(1.0f, 0.0f), pf::Call::create([label, callback] { callback(label); })}));
}

int NumberOf(pf::SceneNode* label)
{
    auto* text = dynamic_cast<pf::Label*>(label);
    return text ? std::atoi(text->getString().c_str()) : 0;
}

// Shows the next number, runs the next step and beats once.
void CountOn(pf::SceneNode* label, int number, void (*callback)(pf::SceneNode*))
{
    if (auto* text = dynamic_cast<pf::Label*>(label))
        text->setString(std::to_string(number));
    label->setScale(1.0f);
    RunStep(label, callback);
    GameSoundMgr::s_inst.Play2D(kBeat, 1.0f);
}

} // namespace

void CountdownGameEnd::Create(CommonScene& scene)
{
    if (pf::SceneNode* old = scene.getChildByTag(kTag))
        old->removeFromParent();
    pf::Label* label = CreateCountdownLabel("10", kTag);
    scene.addChild(label, kZOrder, kTag);
    label->runAction(pf::Sequence::create({pf::Call::create([label] { StartCountdownCheckCallback(label); }),
                                           pf::ScaleTo::create(1.0f, 0.0f),
                                           pf::Call::create([label] { GameEndCallback(label); })}));
    GameSoundMgr::s_inst.Play2D(kBeat, 1.0f);
}

void CountdownBattleRoyalStart::Create(GameScene& scene)
{
    if (pf::SceneNode* old = scene.getChildByTag(kTag))
        old->removeFromParent();
    pf::Label* label = CreateCountdownLabel("5", kTag);
    scene.addChild(label, kZOrder, kTag);
    RunStep(label, BattleRoyalStartCallback);
    GameSoundMgr::s_inst.Play2D(kBeat, 1.0f);
}

void StartCountdownCheckCallback(pf::SceneNode* label)
{
    if (label != nullptr && Cloud::GameData::GetGameState() <= 2)
    {
        label->stopAllActions();
        label->removeFromParent();
    }
}

void GameEndCallback(pf::SceneNode* label)
{
    if (label == nullptr)
        return;
    const int number = NumberOf(label);
    if (number > 1 && Cloud::GameData::GetGameState() != 1)
    {
        CountOn(label, number - 1, GameEndCallback);
        return;
    }
    label->removeFromParent();
    if (GameScene::mediator == nullptr)
        return;
    if (Cloud::NetData::IsGuildServer())
        GameScene::mediator->Hide(UITag::Game::UIGameEndClan);
    else if (Cloud::NetData::IsLeagueServer())
        GameScene::mediator->Hide(UITag::Game::UIGameEndLeague);
}

void BattleRoyalStartCallback(pf::SceneNode* label)
{
    if (label == nullptr)
        return;
    const int number = NumberOf(label);
    if (number > 1)
        CountOn(label, number - 1, BattleRoyalStartCallback);
    else
        label->removeFromParent();
}

} // namespace UI
