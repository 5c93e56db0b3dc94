// A row of page dots with one active dot.
#pragma once

#include "pf/Math.h"
#include "pf/Scene.h"

#include <string>

namespace pf
{
class ImageNode;
}

class PageIconWidget : public pf::SceneNode
{
public:
    enum eIconSprites : int
    {
        // Tags of the two images inside each icon node; GetIconSprite and SetActivePageIdx find
        // them by these values.
        ICON_INACTIVE = 0,
        ICON_ACTIVE = 1,
    };

    struct CustomInfor
    {
        std::string strInactiveImage;
        std::string strActiveImage;
        float fIconScale = 1.0f;
        // Gap between neighbouring icons, added after scaling, so fIconScale does not change it.
        float fSpacing = 0.0f;
    };

    // None without a description.
    static PageIconWidget* Create(const CustomInfor* info);
    PageIconWidget() = default;

    void SetUsePageCount(unsigned char count);
    // -1 shows every page as inactive.
    void SetActivePageIdx(int index);
    void ResetLayout();
    pf::ImageNode* GetIconSprite(int page, eIconSprites which) const;
    pf::Extent2 CalcContentsSize(int count) const;
    // Relative to the row's centre; a negative index gives zero.
    pf::Float2 CalcIconPosition(const pf::Extent2& contentSize, int index) const;
    pf::SceneNode* CreatePageIconNode();

    unsigned char GetUsePageCount() const { return m_btUsedPages; }
    unsigned char GetCreatedIconCount() const { return m_btCreatedIcons; }

private:
    static constexpr unsigned char kIconSlots = 5;

    bool init(const CustomInfor& info);
    void AddIconNode(int tag);

    // Unscaled size of the inactive image; stays at its default when that image could not be made.
    pf::Extent2 m_iconSize;
    std::string m_strInactiveImage;
    std::string m_strActiveImage;
    float m_fIconScale = 1.0f;
    float m_fSpacing = 0.0f;
    unsigned char m_btUsedPages = 0;
    // Only grows, and is at least m_btUsedPages once a count is set.
    unsigned char m_btCreatedIcons = 0;
};
