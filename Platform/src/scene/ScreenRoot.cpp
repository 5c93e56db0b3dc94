#include "pf/Scene.h"
#include "pf/Stage.h"

namespace pf
{

ScreenRoot* ScreenRoot::create()
{
    return Create<ScreenRoot>();
}

ScreenRoot::ScreenRoot()
{
    setIgnoreAnchor(true);
    setAnchorPoint(Float2{0.5f, 0.5f});
    setContentSize(Stage::Get().getVisibleSize());
}

} // namespace pf
