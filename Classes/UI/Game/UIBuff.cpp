/*
 * Keeps a column of buff icons on the HUD, placed relative to the score map's saved position and
 * scale. Adding a buff takes a slot node from the row, sets its icon, records the type with the
 * slot's tag, then sorts the records and lays the column out again. Clearing only hides the slots,
 * so later buffs reuse them by tag.
 */
#include "UI/Game/UIBuff.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <algorithm>

namespace
{

constexpr float kIconScale = 0.54f;

// Returns false and leaves rect untouched for a type without an icon, which makes AddBuff ignore
// that type.
bool IconRect(BuffType type, pf::Rect2& rect)
{
    switch (type)
    {
    case UIBuff::kBuffArmourBit1:
        rect = pf::Rect2(0, 0, 70, 60);
        return true;
    case UIBuff::kBuffArmourBit2:
        rect = pf::Rect2(70, 0, 60, 60);
        return true;
    case UIBuff::kBuffArmourBit4:
        rect = pf::Rect2(380, 0, 70, 60);
        return true;
    default:
        return false;
    }
}

} // namespace

UIBuff::UIBuff(pf::LayerNode* hud)
{
    CreateUI(hud);
}

UIBuff::~UIBuff()
{
    Init();
}

void UIBuff::CreateUI(pf::LayerNode* hud)
{
    m_row = pf::LayerNode::create();
    m_row->setName("UIBuff");
    m_row->setAnchorPoint({0.0f, 0.0f});
    m_row->setIgnoreAnchor(false);
    m_row->setVisible(false);
    const stKeyUserSetting& place = Common::GetMyClientData()->stScoreMap;
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    // The offset shrinks and grows with the score map: at scale 0.5 it is 39.5 across and 25 up.
    // The visible origin is added unscaled.
    m_row->setPosition(
        pf::Float2(place.fX + 79.0f * place.fScale + origin.x, place.fY + 50.0f * place.fScale + origin.y));
    m_row->setScale(place.fScale);
    if (hud != nullptr)
        hud->addChild(m_row.get(), kZRow, kTagRow);
}

void UIBuff::Init()
{
    if (m_row)
    {
        // Slots are hidden before the list is cleared, because the list holds the tags needed to
        // find them.
        for (const auto& entry : m_vecBuffs)
            if (pf::SceneNode* slot = m_row->getChildByTag(entry.second))
                slot->setVisible(false);
        m_row->setVisible(false);
    }
    m_vecBuffs.clear();
}

pf::SceneNode* UIBuff::CreateBuffSlot()
{
    pf::ImageNode* slot = pf::ImageNode::create();
    slot->setContentSize(Cloud::GUIData::GetBuffSlotSize());
    slot->setAnchorPoint({0.0f, 1.0f});
    slot->setPosition(pf::Float2::ZERO);
    pf::ImageNode* icon = pf::ImageNode::create();
    icon->setScale(kIconScale);
    slot->addChild(icon, 0, kTagIcon);
    const pf::Extent2 size = slot->getContentSize();
    icon->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
    return slot;
}

void UIBuff::AddBuff(BuffType type)
{
    pf::Rect2 rect;
    if (!m_row || FindBuff(type) != -1 || !IconRect(type, rect))
        return;
    // Tags start at 1 and follow the order of adding, not of display. If the second buff has the
    // lower type, tag 2 sorts first and sits at y 0, with tag 1 below it.
    const int tag = static_cast<int>(m_vecBuffs.size()) + 1;
    pf::SceneNode* slot = m_row->getChildByTag(tag);
    if (slot == nullptr)
    {
        slot = CreateBuffSlot();
        m_row->addChild(slot, 0, tag);
    }
    if (auto* icon = dynamic_cast<pf::ImageNode*>(slot->getChildByTag(kTagIcon)))
    {
        if (icon->getTexture() == nullptr || icon->getTexture()->getPath() != kAtlas)
            icon->setTexture(kAtlas);
        // Set on every add, since a reused slot may still show another buff's icon.
        icon->setTextureRect(rect);
    }
    m_row->setVisible(true);
    m_vecBuffs.emplace_back(type, tag);
    std::stable_sort(m_vecBuffs.begin(), m_vecBuffs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Layout();
}

void UIBuff::Layout()
{
    float i = 0.0f;
    for (const auto& entry : m_vecBuffs)
    {
        pf::SceneNode* slot = m_row->getChildByTag(entry.second);
        // A skipped entry leaves no gap, as i advances only for placed slots.
        if (slot == nullptr)
            continue;
        slot->setPositionY(-i * slot->getContentSize().width);
        slot->setVisible(true);
        i += 1.0f;
    }
}

// Returns the slot's tag, not its list index; -1 means not shown.
int UIBuff::FindBuff(BuffType type) const
{
    for (const auto& entry : m_vecBuffs)
        if (entry.first == type)
            return entry.second;
    return -1;
}

std::vector<int> UIBuff::GetShownBuffs() const
{
    std::vector<int> types;
    for (const auto& entry : m_vecBuffs)
        types.push_back(entry.first);
    return types;
}
