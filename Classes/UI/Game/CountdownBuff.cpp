#include "UI/Game/CountdownBuff.h"

#include "Battle/GameScene.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"

namespace UI
{

pf::Label* CountdownBuff::Create(GameScene* scene, std::uint32_t buffId)
{
    if (scene == nullptr)
        return nullptr;
    pf::Label* label = pf::Label::create();
    if (label == nullptr)
        return nullptr;
    label->setString("5");
    label->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(buffId)));
    scene->addChild(label, kZCountdownBuff, kTagCountdownBuff);
    pf::AudioRecorder::Get().PlayEffect("count_biff.ogg");
    return label;
}

} // namespace UI
