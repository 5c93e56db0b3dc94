/*
 * Numbers a set of buttons handed in by the caller and lists an explanation for each under the
 * same number. Build must run first: it creates a marker on each button and a text entry on this
 * window, all hidden, and stores them in parallel vectors where one index means one target. Each
 * opening then shows and numbers only the targets visible at that moment, so the numbers run on
 * without gaps. Closing hides markers and entries again, ready for a new count.
 */
#include "UI/Help/ClanHelpPopupUI.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>

namespace
{

constexpr const char* kAtlas = "ui_a8.pvr.ccz";
const pf::Rect2 kBadgeRect(700.0f, 260.0f, 45.0f, 45.0f);
constexpr float kMarkerScale = 0.6f;
constexpr float kDescScale = 0.5f;
constexpr float kTextRight = 65.0f;
constexpr float kTextAbove = 8.0f;
const pf::Rgba8 kNumberColor(18, 121, 0, 255);

void SetNumber(pf::Label* label, int number)
{
    // Sixteen bytes hold any 32-bit int: at most eleven characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    label->setString(text);
}

} // namespace

ClanHelpPopupUI::~ClanHelpPopupUI() = default;

void ClanHelpPopupUI::Build(const std::array<pf::Button*, kTargetCount>& buttons,
                            const std::array<TargetRow, kTargetCount>& rows)
{
    AddBackButton(this);
    m_pButtons = buttons;
    for (int i = 0; i < kTargetCount; ++i)
    {
        pf::Button* target = buttons[static_cast<std::size_t>(i)];
        // A missing button adds nothing to the vectors, so their indexes can differ from those of
        // the button array: with button 0 null, button 1 takes index 0.
        if (target == nullptr)
            continue;
        const TargetRow& row = rows[static_cast<std::size_t>(i)];
        const float h = target->getContentSize().height;
        // markerRise counts from the button's mid-height: a height of 60 and a rise of 10 give y
        // 40.
        AddHelpNumber(target, pf::Float2(row.markerX, h / 2.0f + row.markerRise), row.textId);
    }
    // Entries were already hidden when they were made; the markers are hidden here.
    for (const auto& marker : m_vecMarker)
        marker->setVisible(false);
}

void ClanHelpPopupUI::AddHelpNumber(pf::SceneNode* target, const pf::Float2& position, int textId)
{
    if (target == nullptr)
        return;
    pf::ImageNode* marker = AddCustomSprite(target, kAtlas, kBadgeRect, position, kMarkerScale);
    pf::ImageNode* entry = AddCustomSprite(this, kAtlas, kBadgeRect, pf::Float2::ZERO, kDescScale);
    if (marker == nullptr || entry == nullptr)
    {
        // Without its pictures the target gets neither marker nor text.
        if (marker != nullptr)
            target->removeChild(marker, true);
        if (entry != nullptr)
            removeChild(entry, true);
        return;
    }
    // The vectors grow together, and only once both pictures exist; an early push would shift the
    // indexes the update methods rely on.
    m_vecTarget.emplace_back(target);
    m_vecMarker.emplace_back(marker);
    // The 0 is a placeholder until the first opening. The position passed is ignored, as
    // AddNumberLabel centres the label on its parent.
    m_vecMarkerLabel.emplace_back(AddNumberLabel(marker, 0, position));
    m_vecDesc.emplace_back(entry);
    const pf::Extent2 size = entry->getContentSize();
    m_vecDescLabel.emplace_back(AddNumberLabel(entry, 0, pf::Float2(size.width / 2.0f, size.height / 2.0f)));
    // The offset is in the entry's own space and shrinks with its scale of 0.5: 65 to the right
    // becomes 32.5.
    AddCustomLabel(entry, ReferenceManager::Language.GetString(textId),
                   pf::Float2(kTextRight, size.height + kTextAbove), pf::Extent2(0.0f, 0.0f));
    entry->setVisible(false);
}

pf::ImageNode* ClanHelpPopupUI::AddCustomSprite(pf::SceneNode* parent, const std::string& atlas,
                                                const pf::Rect2& rect, const pf::Float2& position,
                                                float scale)
{
    pf::ImageNode* image = pf::ImageNode::create(atlas, rect);
    if (image == nullptr)
        return nullptr;
    image->setPosition(position);
    image->setScale(scale);
    if (parent != nullptr)
        parent->addChild(image, kZOrderParts);
    return image;
}

pf::Label* ClanHelpPopupUI::AddNumberLabel(pf::SceneNode* parent, int number, const pf::Float2&)
{
    pf::Label* label = pf::Label::createWithSystemFont(
        "", "Arial", 20.0f, pf::Extent2(0.0f, 0.0f), pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    SetNumber(label, number);
    label->setTextColor(kNumberColor);
    label->enableBold();
    if (parent != nullptr)
    {
        // The text box covers the whole parent and is aligned to the centre, so one digit or two
        // stay in the middle of the badge.
        const pf::Extent2 size = parent->getContentSize();
        label->setDimensions(size.width, size.height);
        label->setPosition(pf::Float2(size.width / 2.0f, size.height / 2.0f));
        parent->addChild(label);
    }
    return label;
}

void ClanHelpPopupUI::UpdateHelpNumberLabel()
{
    int n = 0;
    for (std::size_t i = 0; i < m_vecTarget.size(); ++i)
    {
        // Must skip the same targets in the same order as UpdateDescNumberLabel, or marker and
        // text numbers part. With the second of three targets hidden, the others get 1 and 2.
        if (!m_vecTarget[i]->isVisible())
            continue;
        m_vecMarker[i]->setVisible(true);
        SetNumber(m_vecMarkerLabel[i].get(), ++n);
    }
}

void ClanHelpPopupUI::UpdateDescNumberLabel(pf::Float2 start, float step)
{
    int n = 0;
    for (std::size_t i = 0; i < m_vecTarget.size(); ++i)
    {
        if (!m_vecTarget[i]->isVisible())
            continue;
        m_vecDesc[i]->setVisible(true);
        m_vecDesc[i]->setPosition(start);
        // Moves down only after a shown entry, so hidden targets leave no empty row: from y 300
        // with step 40 the entries stand at 300, 260 and so on. start is a copy, so the caller's
        // value stays.
        start.y -= step;
        SetNumber(m_vecDescLabel[i].get(), ++n);
    }
}

void ClanHelpPopupUI::onOpenHelpPopupUI(CommonScene*)
{
    UpdateDescNumberLabel(DescStart(), DescStep());
    UpdateHelpNumberLabel();
    for (pf::Button* button : m_pButtons)
        ChangeParent(button, true);
}

void ClanHelpPopupUI::onCloseHelpPopupUI(CommonScene*)
{
    // The update methods only show, never hide. Without this, a target hidden since the last
    // opening would keep its old entry on the list.
    for (const auto& marker : m_vecMarker)
        marker->setVisible(false);
    for (const auto& entry : m_vecDesc)
        entry->setVisible(false);
}

void ClanHelpPopupUI::backButtonCallback()
{
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("button.ogg", false, 1.0f, 0.0f, 1.0f);
    CommonScene* scene = getScene();
    if (scene == nullptr)
        return;
    // Closes the window registered in the scene under this tag, and only if it is open. The cast
    // gives null for a missing child or one of another type, and nothing is closed then.
    if (auto* open = dynamic_cast<CommonUI*>(scene->getChildByTag(getRegistTag()));
        open && open->isOpenedFlag())
        open->closeUISelf(scene);
}
