#include "pf/Scene.h"
#include "pf/Stage.h"

namespace pf
{

LayerNode* LayerNode::create()
{
    return Create<LayerNode>();
}

LayerNode::LayerNode()
{
    // A layer covers the visible area; it is placed by its lower-left corner.
    setIgnoreAnchor(true);
    setAnchorPoint(Float2{0.5f, 0.5f});
    setContentSize(Stage::Get().getVisibleSize());
}

void LayerNode::onTouchesBegan(const std::vector<Touch*>& /*touches*/) {}
void LayerNode::onTouchesMoved(const std::vector<Touch*>& /*touches*/) {}
void LayerNode::onTouchesEnded(const std::vector<Touch*>& /*touches*/) {}
void LayerNode::onTouchesCancelled(const std::vector<Touch*>& /*touches*/) {}
void LayerNode::onKeyPressed(KeyId /*key*/) {}
void LayerNode::onKeyReleased(KeyId /*key*/) {}

} // namespace pf
