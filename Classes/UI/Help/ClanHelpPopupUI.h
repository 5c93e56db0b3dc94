// The shared body of the two clan help overlays. Their numbering follows the screen: a button that
// is hidden when the overlay opens gets no marker and no text, and the others are numbered 1, 2, 3
// ... without gaps, again at every opening. Each keeps its own markers and description entries.
#pragma once

#include "UI/Foundation/HelpPopupBaseUI.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <array>
#include <string>
#include <vector>

class ClanHelpPopupUI : public HelpPopupBaseUI
{
public:
    static constexpr int kTargetCount = 8;
    static constexpr int kZOrderParts = 300;

    ~ClanHelpPopupUI() override;

    void onOpenHelpPopupUI(CommonScene* scene) override;
    void onCloseHelpPopupUI(CommonScene* scene) override;
    // Click sound unless effects are muted, then closes the overlay on the scene it opened on.
    void backButtonCallback() override;

    // Registers one target with its marker and description entry; nothing for a null target.
    void AddHelpNumber(pf::SceneNode* target, const pf::Float2& position, int textId);
    pf::ImageNode* AddCustomSprite(pf::SceneNode* parent, const std::string& atlas, const pf::Rect2& rect,
                                   const pf::Float2& position, float scale);
    // A number label sized to and centred on its parent; the position is not used.
    pf::Label* AddNumberLabel(pf::SceneNode* parent, int number, const pf::Float2& position);
    // Numbers the markers of the visible targets 1, 2, ...; the others stay hidden.
    void UpdateHelpNumberLabel();
    // Shows, numbers and stacks the description entries of the visible targets from start down.
    void UpdateDescNumberLabel(pf::Float2 start, float step);

    const std::vector<pf::Ref<pf::SceneNode>>& GetTargets() const { return m_vecTarget; }
    const std::vector<pf::Ref<pf::ImageNode>>& GetMarkers() const { return m_vecMarker; }
    const std::vector<pf::Ref<pf::Label>>& GetMarkerLabels() const { return m_vecMarkerLabel; }
    const std::vector<pf::Ref<pf::ImageNode>>& GetDescs() const { return m_vecDesc; }
    const std::vector<pf::Ref<pf::Label>>& GetDescLabels() const { return m_vecDescLabel; }

protected:
    struct TargetRow
    {
        float markerX;
        float markerRise; // above the target's half height
        int textId;
    };
    // The back button, the eight targets with their markers (hidden) and entries.
    void Build(const std::array<pf::Button*, kTargetCount>& buttons,
               const std::array<TargetRow, kTargetCount>& rows);
    // Where the description list starts and how far apart its lines are.
    virtual pf::Float2 DescStart() const = 0;
    virtual float DescStep() const = 0;

private:
    std::vector<pf::Ref<pf::SceneNode>> m_vecTarget;
    std::vector<pf::Ref<pf::ImageNode>> m_vecMarker;
    std::vector<pf::Ref<pf::Label>> m_vecMarkerLabel;
    std::vector<pf::Ref<pf::ImageNode>> m_vecDesc;
    std::vector<pf::Ref<pf::Label>> m_vecDescLabel;
    std::array<pf::Button*, kTargetCount> m_pButtons{};
};
