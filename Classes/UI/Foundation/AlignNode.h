// A container that lays its visible children out in a row (left to right) or a column (top to
// bottom) whenever a child is added or removed.
#pragma once

#include "pf/Scene.h"

#include <string>

class AlignNode : public pf::SceneNode
{
public:
    enum Direction : int
    {
        HORIZONTAL = 0, // a row; any other value is a column
        VERTICAL = 1,
    };
    // Cross-axis placement. Columns: ALIGN_RIGHT, ALIGN_LEFT, otherwise centred. Rows: ALIGN_TOP,
    // ALIGN_BOTTOM, ALIGN_CENTER (centred by the unscaled half width), otherwise middle-left.
    enum Alignment : int
    {
        ALIGN_DEFAULT = 0,
        ALIGN_RIGHT = 1,
        ALIGN_LEFT = 2,
        ALIGN_TOP = 3,
        ALIGN_BOTTOM = 4,
        ALIGN_CENTER = 5,
    };

    static AlignNode* create(Direction direction, Alignment alignment, float margin);
    AlignNode(Direction direction, Alignment alignment, float margin);

    // Showing or hiding a child does not lay out again: the owner calls this after it.
    void RepositionChildren();

    using pf::SceneNode::addChild;
    void addChild(pf::SceneNode* child, int localZOrder, int tag) override;
    void addChild(pf::SceneNode* child, int localZOrder, const std::string& name) override;
    // Always with clean-up, whatever the flag.
    void removeChild(pf::SceneNode* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    Direction getDirection() const { return m_eDirection; }
    Alignment getAlignment() const { return m_eAlignment; }
    float getMargin() const { return m_fMargin; }

private:
    void RepositionRow();
    void RepositionColumn();

    Direction m_eDirection;
    Alignment m_eAlignment;
    float m_fMargin;
};
