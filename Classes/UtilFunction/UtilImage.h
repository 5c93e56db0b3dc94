// Image helpers: the title picture and the hero skill icons.
#pragma once

#include <string>

namespace pf
{
class ImageNode;
}

namespace UtilImage
{

// Multiplies the image's content size so that it spans the visible width, keeping its aspect.
void RescaleImageFromAspectRatio(pf::ImageNode* image);
// The event title while the stored setting "MEA" is set.
std::string GetTitleImageName();
pf::ImageNode* CreateTitleImage();

namespace Skill
{
// The hero's cell of the skill-icon atlas; false (icon unchanged) when the atlas cannot be loaded.
bool SettingSkillIcon(pf::ImageNode* icon, unsigned char hero);
} // namespace Skill

} // namespace UtilImage
