// The costume preview of the class packages (town tag 32): the selected hero twice, the left one
// wearing bonus costumes 1-3 and the right one 4-6. A drag turns both, a button switches both
// between the team colours. Each opening builds fresh previews; closing removes them.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <string>

class PreviewCharacter;

namespace pf
{
class OffscreenCanvas;
}

class UIMannequin : public IUIPopupBase
{
public:
    // Bonus costume keys worn by the left and the right preview.
    static constexpr int kLeftCostumes[3] = {4138, 5168, 6143};
    static constexpr int kRightCostumes[3] = {4139, 5169, 6144};

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/UIMannequin.json"; }
    void FillDefaultPopupInfo() override;

    void MannequinRotate(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    PreviewCharacter* GetLeftPreview() const { return m_pLeftPreview; }
    PreviewCharacter* GetRightPreview() const { return m_pRightPreview; }
    pf::Button* GetRotationPad() const { return m_pRotationPad; }

private:
    // One side: a 100 x 100 target below the effect widget, the hero in it wearing the costumes.
    void MakeSide(const char* effectName, const int (&costumes)[3], pf::OffscreenCanvas*& target,
                  PreviewCharacter*& preview);
    void ClearMannequin();
    void OnChangeColor();

    pf::OffscreenCanvas* m_pLeftTarget = nullptr;
    pf::OffscreenCanvas* m_pRightTarget = nullptr;
    PreviewCharacter* m_pLeftPreview = nullptr;
    PreviewCharacter* m_pRightPreview = nullptr;
    pf::Button* m_pRotationPad = nullptr;
    float m_fLastTouchX = 0.0f;
};
