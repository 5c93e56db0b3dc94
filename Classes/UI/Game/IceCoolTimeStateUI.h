// The freeze mode's cool-time gauges (scene child 100): over the head of each frozen player of the local
// player's team a gauge that fills during the 8-s cool time; a player out of view gets it at the screen
// edge with an arrow towards him. The gauges follow their players in the panel's draw call.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <vector>

namespace pf
{
class DrawPass;
class ImageNode;
class SceneNode;
} // namespace pf
struct UserInfor;

class IceCoolTimeStateUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 100;
    static constexpr std::uint8_t kRegistStyle = 8;
    static constexpr int kRegistZOrder = 100;
    static constexpr int kFirstRecords = 10;
    // The indicator runs this far inside the visible edges; the arrow stands this far from its centre.
    static constexpr float kEdgeInset = 50.0f;
    static constexpr float kArrowDistance = 35.0f;

    // One gauge, kept by user slot.
    struct sIconInfor
    {
        unsigned int uUserSeq = 0; // 0: free
        pf::SceneNode* pRoot = nullptr;
        pf::ImageNode* pBase = nullptr;
        pf::ImageNode* pFill = nullptr;
        pf::ImageNode* pCover = nullptr;
        pf::ImageNode* pArrow = nullptr;
    };

    // Built but neither added nor opened; none on failure.
    static IceCoolTimeStateUI* create();

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "IceCoolTimeStateUI"; }

    // Appends one record with its pictures.
    void CreateIcon();
    // A user of the local player's team frozen (on) or freed (off); records are made up to its slot.
    void SetActiveIceCoolTimeState(UserInfor* user, bool on);
    // Updates the shown gauges, then draws as usual.
    void visit(pf::DrawPass& pass, const pf::Matrix4& parentToWorld) override;
    // Places and fills one gauge.
    void UpdateIcon(sIconInfor& record);

    const std::vector<sIconInfor>& GetIcons() const { return m_vecIcons; }

private:
    std::vector<sIconInfor> m_vecIcons;
};
