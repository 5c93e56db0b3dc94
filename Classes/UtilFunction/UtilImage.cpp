/*
 * Fits images to the screen width, picks the title picture by a stored preference and cuts hero
 * skill icons from an atlas.
 */
#include "UtilFunction/UtilImage.h"

#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace UtilImage
{

void RescaleImageFromAspectRatio(pf::ImageNode* image)
{
    if (!image || image->getContentSize().width <= 0.0f)
        return;
    const pf::Extent2 size = image->getContentSize();
    // One factor for both sides keeps the proportions: 640 x 360 on a 1280 wide screen becomes
    // 1280 x 720.
    const float factor = pf::Stage::Get().getVisibleSize().width / size.width;
    image->setContentSize(pf::Extent2(size.width * factor, size.height * factor));
}

std::string GetTitleImageName()
{
    return pf::Prefs::Get().GetBool("MEA", false) ? "loading_title_event_a0.pvr.ccz"
                                                  : "loading_title_a0.pvr.ccz";
}

pf::ImageNode* CreateTitleImage()
{
    return pf::ImageNode::create(GetTitleImageName());
}

namespace Skill
{

bool SettingSkillIcon(pf::ImageNode* icon, unsigned char hero)
{
    static constexpr const char* kAtlas = "basic7_a4.pvr.ccz";
    if (!icon)
        return false;
    pf::Texture* current = icon->getTexture();
    if (!current || current->getPath() != kAtlas)
    {
        pf::Texture* atlas = pf::TextureStore::Get().addImage(kAtlas);
        if (!atlas)
            return false;
        icon->setTexture(atlas);
    }
    // Heroes count from 1, six to a row, with rows 81 apart for icons 80 high. Hero 8 is cell 7:
    // column 1, row 1, at (80, 81).
    const int cell = hero - 1;
    icon->setTextureRect(pf::Rect2(80.0f * (cell % 6), 81.0f * (cell / 6), 80.0f, 80.0f));
    return true;
}

} // namespace Skill
} // namespace UtilImage
