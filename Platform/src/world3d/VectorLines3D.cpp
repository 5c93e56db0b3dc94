/*
 * Records the node and then each of its lines into the draw pass, with the ends moved to world
 * space.
 */
#include "pf/Draw.h"
#include "pf/World3D.h"

namespace pf
{

VectorLines3D* VectorLines3D::create()
{
    return Create<VectorLines3D>();
}

void VectorLines3D::draw(DrawPass& pass, const Matrix4& nodeToWorld)
{
    pass.record(this, nodeToWorld);
    for (const Line& line : m_lines)
    {
        LineDrawItem item;
        item.node = this;
        item.start = nodeToWorld.transformPoint(line.start);
        item.end = nodeToWorld.transformPoint(line.end);
        item.colour = line.colour;
        // Each line carries the node's camera mask, as it is recorded separately.
        item.cameraMask = getCameraMask();
        pass.recordLine(item);
    }
}

} // namespace pf
