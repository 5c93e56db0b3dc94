// A label with a controller button icon. Controllers are not part of this system: no key label
// is ever made, and every caller accepts none.
#pragma once

#include "pf/Math.h"
#include "pf/Scene.h"

class KeyLabel : public pf::SceneNode
{
public:
    // Always none.
    static KeyLabel* create(int key, const char* text, bool iconFirst);
    KeyLabel() = default;

    // The text's colour and outline (a negative size keeps the text's own width).
    void setTextColor(const pf::Rgba8& color) { m_textColor = color; }
    void setOutline(const pf::Rgba8& color, int size)
    {
        m_outlineColor = color;
        m_outlineSize = size;
        m_outlined = true;
    }
    const pf::Rgba8& getTextColor() const { return m_textColor; }
    bool isOutlined() const { return m_outlined; }
    const pf::Rgba8& getOutlineColor() const { return m_outlineColor; }
    int getOutlineSize() const { return m_outlineSize; }

private:
    bool init(int key, const char* text, bool iconFirst);

    pf::Rgba8 m_textColor = pf::Rgba8::WHITE;
    pf::Rgba8 m_outlineColor = pf::Rgba8::BLACK;
    int m_outlineSize = -1;
    bool m_outlined = false;
};
