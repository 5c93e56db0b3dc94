#include "UI/Game/CountdownDead.h"

#include "App/CommonScene.h"

namespace UI
{

void CountdownDead::Remove(CommonScene& scene)
{
    scene.removeChildByTag(kTag);
}

} // namespace UI
