/*
 * Supplies the building blocks of the battle countdowns: a styled label, its placement in the
 * scene and a one-second step that ends in a callback. The label's own text holds the current
 * number, so a callback reads it, decides, and either calls CountOn with the next number or
 * removes the label. Each step thus starts the next one, and no separate counter or timer is kept.
 */
#include "UI/Game/Countdown.h"

#include "App/GameSoundMgr.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdlib>

namespace UI
{
namespace
{

constexpr float kFontSize = 100.0f;
constexpr int kOutline = 6;
constexpr unsigned char kOpacity = 180;

} // namespace

pf::Label* CreateCountdownText(const std::string& text, float size)
{
    pf::Label* label = pf::Label::createWithTTF(text, kCountdownFont, size, pf::Extent2::ZERO,
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    if (!label)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, size, pf::Extent2::ZERO,
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    return label;
}

pf::Label* CreateCountdownLabel(std::string&& text, int tag)
{
    pf::Label* label = CreateCountdownText(text, kFontSize);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    // Centred across and at four fifths of the height: 640 high from origin 0 gives y = 512.
    label->setPosition(pf::Float2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.8f));
    label->setTextColor(pf::Rgba8(255, 255, 255, 255));
    label->setOpacity(kOpacity);
    label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(5.0f, -5.0f), 10);
    label->enableOutline(pf::Rgba8(pf::Rgb8::TORMO, 255), kOutline);
    label->enableGlow(pf::Rgba8(pf::Rgb8::TORMO, 255));
    label->setTag(tag);
    return label;
}

void ReplaceCountdownLabel(pf::SceneNode& scene, pf::Label* label, int tag)
{
    if (pf::SceneNode* old = scene.getChildByTag(tag))
    {
        // Stopped first, so that the old label's pending callback cannot go on counting beside the
        // new label.
        old->stopAllActions();
        old->removeFromParent();
    }
    scene.addChild(label, kZCountdown, tag);
}

void RunCountdownStep(pf::SceneNode* label, std::function<void(pf::SceneNode*)> callback)
{
    label->runAction(pf::Sequence::create(
        {pf::ScaleTo::create(1.0f, 0.0f), pf::Call::create([label, callback] { callback(label); })}));
}

void CountOn(pf::SceneNode* label, int number, std::function<void(pf::SceneNode*)> callback)
{
    if (auto* text = dynamic_cast<pf::Label*>(label))
        text->setString(std::to_string(number));
    // The previous step shrank the label to scale 0; without this the new number would be
    // invisible.
    label->setScale(1.0f);
    RunCountdownStep(label, std::move(callback));
    PlayCountdownBeat();
}

int CountdownNumber(const pf::SceneNode* label)
{
    auto* text = dynamic_cast<const pf::Label*>(label);
    // Text that does not start with a number also gives 0, which callers treat as the end of the
    // count.
    return text ? std::atoi(text->getString().c_str()) : 0;
}

void PlayCountdownBeat()
{
    GameSoundMgr::s_inst.Play2D(kCountdownBeat, 1.0f);
}

} // namespace UI
