/*
 * Builds clipping nodes with or without a stencil, refusing a null stencil in the second form, and
 * keeps the alpha threshold within 0..1.
 */
#include "pf/Extras.h"

#include <algorithm>

namespace pf
{

MaskNode* MaskNode::create()
{
    return Create<MaskNode>();
}

MaskNode* MaskNode::create(SceneNode* stencil)
{
    if (!stencil)
        return nullptr;
    return Create<MaskNode>(stencil);
}

void MaskNode::setAlphaThreshold(float threshold)
{
    // NaN keeps the whole shape.
    m_alphaThreshold = threshold >= 0.0f ? std::min(threshold, 1.0f) : (threshold < 0.0f ? 0.0f : 1.0f);
}

} // namespace pf
