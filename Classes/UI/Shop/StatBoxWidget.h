// A single labelled stat bar: a picture, a box with the value and a bar below it.
#pragma once

#include "pf/Math.h"
#include "pf/Scene.h"

#include <string>

namespace pf
{
class Label;
class NineSliceImage;
} // namespace pf

class StatBoxWidget : public pf::SceneNode
{
public:
    static constexpr float kScale = 0.8f;

    // Autoreleased; none when the picture cannot be loaded.
    static StatBoxWidget* Create(const std::string& file, const pf::Rect2& rect);

    // A value of 0 or below hides the box; otherwise "%.1f" of it and a bar of ratio (at most 1) of
    // its full width.
    void SetStat(float value, float ratio);

    pf::Label* GetValueLabel() const { return m_pValueLabel; }
    pf::NineSliceImage* GetBar() const { return m_pBar; }
    const pf::Extent2& GetBarFullSize() const { return m_sizeBarFull; }

private:
    bool Init(const std::string& file, const pf::Rect2& rect);

    float m_fScale = kScale;
    pf::Extent2 m_sizeBarFull;
    pf::Label* m_pValueLabel = nullptr;
    pf::NineSliceImage* m_pBar = nullptr;
};
