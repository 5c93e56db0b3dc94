/*
 * Fills a hero's profile panel from the client's record of that hero and moves the hero icon
 * between two places. Initialize has to run first, because it stores the icon positions that
 * SetHero later chooses from. SetHero sets icon and name and calls Refresh only when the profile
 * part is shown. Refresh takes its hero from the shared selection in GUIData, so that selection
 * must already match the hero given to SetHero.
 */
#include "UI/Shop/UIHeroProfile.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "Ranking/MedalLevelText.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/KDAListView.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilImage.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
// Experience above this value shows a full bar and 100% without asking for a ratio.
constexpr unsigned kMaxGradeExp = 38474996;
// File-wide, so all instances share the positions that Initialize stored last.
pf::Float2 s_vIconLayoutPos;
pf::Float2 s_vIconCentredPos;

void SetText(IUserInterface* window, const char* name, const std::string& text)
{
    if (auto* label = window->Get<pf::Label>(name))
        label->setString(text);
}

void SetVisible(IUserInterface* window, const char* name, bool visible)
{
    if (auto* node = window->Get<pf::SceneNode>(name))
        node->setVisible(visible);
}
} // namespace

bool UIHeroProfile::Initialize()
{
    // A second pass would read the icon's position after SetHero may have centred it, and the
    // layout position would be lost.
    if (m_bInitialized)
        return false;
    if (auto* icon = Get<pf::SceneNode>("CharacterIcon"))
    {
        s_vIconLayoutPos = icon->getPosition();
        s_vIconCentredPos = pf::Float2(pf::Stage::Get().getVisibleSize().width * 0.5f, s_vIconLayoutPos.y);
    }
    m_bInitialized = true;
    IUserInterface::Show(false);
    return true;
}

void UIHeroProfile::SetHero(unsigned char hero, bool withProfile)
{
    auto* icon = Get<pf::ImageNode>("CharacterIcon");
    if (icon)
        UtilImage::Skill::SettingSkillIcon(icon, hero);
    SetText(this, "CharacterLabel", ReferenceManager::Character.GetCharName(hero));
    SetVisible(this, "ProfileBG", withProfile);
    if (icon)
        icon->setPosition(withProfile ? s_vIconLayoutPos : s_vIconCentredPos);
    if (withProfile)
        Refresh();
}

void UIHeroProfile::Refresh()
{
    const std::uint8_t hero = Cloud::GUIData::GetSelectedCharacterIndex();
    if (hero < 1 || hero > 28)
        return;
    // A reference, so the grade worked out from the experience is also written back to the shared
    // client record.
    GameRecord& record = Common::GetMyClientData()->stRecord[hero - 1];
    record.btNormalGrade = UtilGrade::GetGrade(record.uExp);
    if (auto* grade = Get<pf::ImageNode>("GradeImage"))
        grade->setTextureRect(UtilGUI::GetNormalGradeRect(record.btNormalGrade));
    // Medal level texts run to 58: a larger byte shows no medal at all.
    const bool medal = record.btMedal != 0 && record.btMedal <= MedalLevelText::kCount;
    SetVisible(this, "MedalImage", medal);
    SetVisible(this, "MedalSubLabel", medal);
    if (medal)
    {
        // Medal pictures count from 0 but the byte and its texts from 1, so medal 1 uses picture
        // 0.
        if (auto* image = Get<pf::ImageNode>("MedalImage"))
            image->setTextureRect(UtilGUI::GetMedalRect(static_cast<unsigned char>(record.btMedal - 1)));
        SetText(this, "MedalSubLabel", MedalLevelText::Get(record.btMedal));
    }
    float fraction = 1.0f;
    char text[48];
    if (record.uExp <= kMaxGradeExp)
    {
        // A ratio of 0.25 prints as 25.00% and makes the bar 37.25 wide out of 149.
        fraction = UtilGrade::GetNextGradeRatioFromCurrentExp(record.uExp);
        std::snprintf(text, sizeof text, "%.02f%%", static_cast<double>(fraction) * 100.0);
    }
    else
        std::snprintf(text, sizeof text, "100%%");
    if (auto* bar = Get<pf::SceneNode>("ExpBar"))
        bar->setContentSize(pf::Extent2(149.0f * fraction, 13.0f));
    SetText(this, "ExpPercentLabel", text);
    SetText(this, "ExpLabel", std::to_string(record.uExp));
    const double kills = record.uStatistic[0], deaths = record.uStatistic[1], assists = record.uStatistic[2];
    // With 10 kills, 5 assists and 4 deaths this gives 3.75; without deaths the plain sum, 15.00,
    // avoids dividing by zero.
    std::snprintf(text, sizeof text, "%.02f", deaths == 0 ? kills + assists : (kills + assists) / deaths);
    SetText(this, "KDALabel", text);
}

// Copies the text the label holds now, so it must run before Refresh writes the new ratio there.
void UIHeroProfile::RunLabelAnim_ResetKDA()
{
    auto* source = Get<pf::Label>("KDALabel");
    if (!source || !source->getParent())
        return;
    pf::Label* label = pf::Label::createWithTTF(source->getString(), "fonts/ArchivoBlack-Regular.ttf", 16.0f);
    if (!label)
        return;
    label->setTextColor(pf::Rgba8::WHITE);
    label->enableOutline(pf::Rgba8(KDAListView::kTormoColour), 2);
    label->setPosition(source->getPosition());
    label->setAnchorPoint(source->getAnchorPoint());
    // The copy shares the source's parent, so the copied position means the same place.
    source->getParent()->addChild(label);
    // The copy removes itself after its one-second rise, so nobody has to keep a pointer to it.
    label->runAction(
        pf::Sequence::create({pf::MoveBy::create(1.0f, pf::Float2(0.0f, 100.0f)), pf::RemoveSelf::create()}));
}
