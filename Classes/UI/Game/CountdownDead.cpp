#include "UI/Game/CountdownDead.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <string>

namespace UI
{
namespace
{

constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr float kFontSize = 128.0f;
constexpr float kTopMargin = 68.0f;
constexpr int kOutline = 6;

// Whole seconds to the local player's respawn, rounded.
int SecondsLeft()
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (!me)
        return 0;
    return static_cast<int>(std::floor(me->fRespawnTime - Cloud::GameData::GetGameTime() + 0.5f));
}

void RunStep(pf::SceneNode* label)
{
    label->runAction(pf::Sequence::create(
        {pf::ScaleTo::create(1.0f, 0.0f), pf::Call::create([label] { GameDeadCallback(label); })}));
}

} // namespace

void CountdownDead::Create(CommonScene& scene)
{
    if (!UserInfoManager::MyClient)
        return;
    Remove(scene);
    const std::string text = std::to_string(SecondsLeft());
    pf::Label* label = pf::Label::createWithTTF(text, kFont, kFontSize);
    if (!label)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, kFontSize);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    label->setPosition(pf::Float2(visible.width * 0.5f, visible.height - kTopMargin));
    label->setTextColor(pf::Rgba8(pf::Rgb8::TORMO, 255));
    label->enableOutline(pf::Rgba8(pf::Rgb8::SARN, 255), kOutline);
    scene.addChild(label, kZOrder, kTag);
    RunStep(label);
}

void CountdownDead::Remove(CommonScene& scene)
{
    if (pf::SceneNode* label = scene.getChildByTag(kTag))
        label->removeFromParent();
}

void GameDeadCallback(pf::SceneNode* label)
{
    if (!label)
        return;
    const int seconds = SecondsLeft();
    if (seconds < 1)
    {
        label->removeFromParent();
        return;
    }
    if (auto* text = dynamic_cast<pf::Label*>(label))
        text->setString(std::to_string(seconds));
    label->setScale(1.0f);
    RunStep(label);
    GameSoundMgr::s_inst.Play2D("count_biff.ogg");
}

} // namespace UI
