// Map-wide buffs: one per kind in the buff manager, each shown as an icon with its strength in a strip
// under the HP panel.
#include "Battle/GameScene.h"

#include "Cloud/GameData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Map/LayoutConstants.h"
#include "Reference/ItemData.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilMath.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <string>

namespace
{
// Turns the map buff kinds of a packet into buff objects, icons and, for the max HP kind, new
// health values. ProcessAllMapBuffInfo reads the kinds and passes each to CreateMapBuff, which
// looks in the buff manager first and calls AddMapBuffIcon only for a buff it has just created.
// AddMapBuffIcon fetches the buff from the manager again and lets MapBuffLook pick the picture and
// percentage. ResetMapBuffIcon empties the strip but leaves the manager's buffs alone.
constexpr const char* kLogTag = "GameScene";
constexpr const char* kAtlasMapBuff = "ui13_a8.pvr.ccz";
constexpr const char* kMapBuffFont = "fonts/NotoSans-Black.ttf";
constexpr unsigned char kGameStatePlaying = 1;
constexpr unsigned int kStateDead = 16;
constexpr float kStripMargin = 7.0f;
constexpr float kStripItemsWidth = 150.0f;
constexpr float kStripHeight = 60.0f;

// The strength of the kind's buff in percent, cut to an integer as the buff's notice cuts it, and its
// icon; false for a kind without an icon.
bool MapBuffLook(int kind, const CBuff* buff, int& percent, pf::Rect2& rect)
{
    namespace Hud = LayoutConstants::BattleHud;
    // Set before any exit so that the caller can print it even when false is returned; rect is
    // left as it was in that case.
    percent = 0;
    if (buff == nullptr)
        return false;
    switch (kind)
    {
    case BUFF_TYPE_MAP_MAX_HP:
        rect = Hud::kMapBuffMaxHp;
        // The rate is a multiplier with 1 as neutral: 1.25 gives (1.25 - 1) * 100 = 25.
        percent = UtilMath::CutPercent((buff->GetMaxHpRate() - 1.0f) * 100.0f);
        return true;
    case BUFF_TYPE_MAP_ATTACK_SPEED:
    {
        rect = Hud::kMapBuffAttackSpeed;
        // Without a weapon in the current slot (the grenade slot, say) there is no rate to show: +0%.
        const UserInfor* me = UserInfoManager::MyClient;
        const StWeaponData* weapon =
            me != nullptr && me->btCurWeaponSlot < 2 ? me->pWeaponData[me->btCurWeaponSlot] : nullptr;
        if (weapon == nullptr)
            return true;
        const float rate = buff->GetAttackSpeedRate(static_cast<eWeaponDataType>(weapon->m_byWeaponType));
        // This rate works the other way round, smaller being stronger: 0.8 gives 1 / 0.8 * 100 -
        // 100 = 25, and 1.25 gives -20. The test also keeps a zero rate out of the division,
        // leaving +0%.
        if (rate > 0.0f)
            percent = UtilMath::CutPercent(1.0f / rate * 100.0f - 100.0f);
        return true;
    }
    case BUFF_TYPE_MAP_MOVE_SPEED:
        rect = Hud::kMapBuffMoveSpeed;
        percent = UtilMath::CutPercent((buff->GetMoveSpeedRate() - 1.0f) * 100.0f);
        return true;
    default:
        return false;
    }
}
} // namespace

CBuff* GameScene::CreateMapBuff(unsigned int kind)
{
    CBuffManager* buffs = CBuffManager::m_pThis;
    if (buffs == nullptr)
        return nullptr;
    const auto key = static_cast<std::uint32_t>(kind);
    // One buff per kind: a repeated kind gets the existing object back and adds no second icon.
    CBuff* buff = buffs->FindMapBuff(key);
    if (buff == nullptr)
    {
        buff = buffs->CreateMapBuff(key);
        if (buff != nullptr)
        {
            buff->SetGameScene(this);
            if (pf::SceneNode* node = getChildByTag(kTagMapBuffRemoved))
            {
                node->stopAllActions();
                node->removeFromParent();
            }
            AddMapBuffIcon(static_cast<int>(kind));
        }
    }
    // Done for a buff that already existed too, so a repeated call works out the maximum again and
    // refills the living.
    if (kind == BUFF_TYPE_MAP_MAX_HP)
    {
        if (UserInfoManager* users = Manager::User())
            users->ForEach(
                [this](UserInfor& user)
                {
                    const short maxHp = CharStatusCalculator::GetMaxHP(user, 17);
                    user.iMaxHP = maxHp;
                    // The dead get the new maximum but keep their current HP, as filling it would
                    // give a dead user health.
                    if ((user.uState & kStateDead) != 0)
                        return;
                    user.sHP = maxHp;
                    ResetHPUI(0, &user);
                });
    }
    return buff;
}

void GameScene::AddMapBuffIcon(int kind)
{
    pf::SceneNode* panel = getChildByTag(kTagHPPanel);
    pf::SceneNode* inner = panel != nullptr ? panel->getChildByTag(kTagHPInner) : nullptr;
    if (inner == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "map buff %d: no HP panel for its icon",
                                 kind);
        return;
    }
    // The strip is built on first use and found by its tag afterwards; the cast also gives null if
    // another type of node carries that tag.
    auto* strip = dynamic_cast<pf::ListView*>(inner->getChildByTag(kTagMapBuffStrip));
    if (strip == nullptr)
    {
        strip = pf::ListView::create();
        strip->setItemsMargin(kStripMargin);
        strip->setDirection(pf::ListView::Direction::Horizontal);
        // Room for three items: 3 * 50 wide plus the two gaps of 7 between them is 164, the same
        // as 150 + 2 * 7.
        strip->setContentSize(pf::Extent2(kStripItemsWidth + 2.0f * kStripMargin, kStripHeight));
        if (pf::SceneNode* gauge = inner->getChildByTag(kTagHPGauge))
            strip->setPosition(UtilGUI::CalcRelativeMovePos(strip, gauge, pf::Float2(0.0f, 0.0f),
                                                            pf::Float2(10.0f, -8.0f), pf::Float2(0.0f, 1.0f),
                                                            false));
        inner->addChild(strip, panel->getLocalZOrder(), kTagMapBuffStrip);
    }

    pf::Widget* item = pf::Widget::create();
    item->setContentSize(pf::Extent2(50.0f, 60.0f));

    int percent = 0;
    pf::Rect2 rect;
    // The buff is looked up, not passed in, so it must already be in the manager when this is
    // called; otherwise the item gets a blank image and +0%.
    const CBuff* buff = CBuffManager::m_pThis != nullptr
                            ? CBuffManager::m_pThis->FindMapBuff(static_cast<std::uint32_t>(kind))
                            : nullptr;
    // A kind without a look still gets an empty image, which gives the label below something to be
    // placed against.
    pf::NineSliceImage* icon = MapBuffLook(kind, buff, percent, rect)
                                   ? pf::NineSliceImage::create(kAtlasMapBuff, rect)
                                   : pf::NineSliceImage::create();
    if (icon != nullptr)
    {
        icon->setContentSize(pf::Extent2(80.0f, 80.0f));
        // Halves the 80 by 80 image to 40 by 40, which fits the 50 wide item and leaves room for
        // the label under it.
        icon->setScale(0.5f);
        icon->setPosition(UtilGUI::CalcRelativeMovePos(icon, item, pf::Float2(0.5f, 1.0f),
                                                       pf::Float2(0.0f, 0.0f), pf::Float2(0.5f, 1.0f), true));
        item->addChild(icon);
    }

    // A negative strength reads "+-5%", as the server's texts do.
    const std::string text = "+" + std::to_string(percent) + "%";
    pf::Label* label = pf::Label::createWithTTF(text, kMapBuffFont, 14.0f);
    // Falls back to a system font when the label can't be made from the font file, so the
    // percentage still shows.
    if (label == nullptr)
        label = pf::Label::createWithSystemFont(text, "Arial", 14.0f);
    label->setTextColor(pf::Rgba8::WHITE);
    label->enableOutline(pf::Rgba8::BLACK, 1);
    label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0.0f, -2.0f));
    if (icon != nullptr)
        label->setPosition(UtilGUI::CalcRelativeMovePos(
            label, icon, pf::Float2(0.5f, 0.0f), pf::Float2(0.0f, -1.0f), pf::Float2(0.5f, 1.0f), false));
    item->addChild(label);

    strip->pushBackCustomItem(item);
}

void GameScene::ResetMapBuffIcon()
{
    pf::SceneNode* inner = GetHPLayerChildByTag(kTagHPInner);
    auto* strip =
        inner != nullptr ? dynamic_cast<pf::ListView*>(inner->getChildByTag(kTagMapBuffStrip)) : nullptr;
    // Only the items go; the strip stays in the panel, and AddMapBuffIcon finds it again by its
    // tag.
    if (strip != nullptr && strip->getItemCount() > 0)
        strip->removeAllItems();
}

void GameScene::ProcessAllMapBuffInfo(int, const char* data, int length, unsigned char, int& cursor)
{
    // Returns before reading anything, so in other game states the cursor stays where the caller
    // had it.
    if (Cloud::GameData::GetGameState() != kGameStatePlaying)
        return;
    std::uint8_t count = 0;
    // GetDataFromPacket returns true when the read fails, so a true result means stop.
    if (GetDataFromPacket(count, data, cursor, length))
        return;
    for (unsigned int i = 0; i < count; ++i)
    {
        std::uint32_t kind = 0;
        // A packet that ends early keeps what was read so far: with a count of 3 but data for two
        // kinds, two buffs are created and the third read ends the loop.
        if (GetDataFromPacket(kind, data, cursor, length))
            return;
        CreateMapBuff(kind);
    }
}
