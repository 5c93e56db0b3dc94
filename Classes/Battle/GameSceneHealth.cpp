// HP bars, damage numbers and the hurt flash, and whether a flash-bang blinds the local player.
#include "Battle/GameScene.h"

#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/SingleTrainingMode.h"
#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace
{

// A single bit, tested with & against uState in ResetHPUI, so other bits may be set beside it.
constexpr unsigned int kStateIceLocked = 8192;
constexpr unsigned char kModeFriendMatch = 7;
constexpr unsigned char kModeBattleRoyalDuo = 10;
constexpr unsigned char kFlashGrenade = 4;
constexpr float kRadToDeg = 57.29578f;

// The HUD bar: 220 x 30 less the frame, 212 long and 18 high.
constexpr float kHudFillMargin = 8.0f;
constexpr float kHudFillHeight = 18.0f;
// The bound itself counts as low: 11 of 100 HP gives 0.11 and switches the portrait, 12 of 100
// does not.
constexpr float kLowHPRatio = 0.11f;

// The head bar over a model.
constexpr int kTagHeadHP = 0;
constexpr int kTagHeadBarrier = 1;
constexpr float kHeadBarWidth = 61.0f;
constexpr float kHeadBarrierX = 882.0f;
constexpr float kHeadBarrierY = 239.0f;

constexpr int kFlashCount = 8;

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would turn it negative.
short ClampShort(int value)
{
    return static_cast<short>(
        std::clamp(value, int{std::numeric_limits<short>::min()}, int{std::numeric_limits<short>::max()}));
}

// Head-bar images are plain or nine-slice pictures.
bool TextureRectOf(const pf::SceneNode* node, pf::Rect2& rect)
{
    // A null node fails both casts, so it returns false like an unsupported type. In that case
    // rect keeps what the caller had in it.
    if (auto* image = dynamic_cast<const pf::ImageNode*>(node))
        rect = image->getTextureRect();
    else if (auto* slices = dynamic_cast<const pf::NineSliceImage*>(node))
        rect = slices->getTextureRect();
    else
        return false;
    return true;
}

void SetTextureRect(pf::SceneNode* node, const pf::Rect2& rect)
{
    // The nine-slice picture has its own file passed back in, so only the rect changes.
    if (auto* image = dynamic_cast<pf::ImageNode*>(node))
        image->setTextureRect(rect);
    else if (auto* slices = dynamic_cast<pf::NineSliceImage*>(node))
        slices->setTexture(slices->getFile(), rect);
}

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node != nullptr)
        node->setVisible(shown);
}

// HP and barrier share this one scale, which lets the two fills sit end to end in the same bar.
float MaxTotal(const UserInfor& user)
{
    return static_cast<float>(CharStatusCalculator::GetMaxHP(user, 17)) +
           static_cast<float>(CharStatusCalculator::GetMaxBarrier(user));
}

// A share of the bar's length; nothing for a negative value or an empty maximum.
float FillLength(short value, float total, float length)
{
    // With a total of 200 and a length of 212, a value of 50 gives 53. The early return also keeps
    // a zero total out of the division.
    if (value <= 0 || total <= 0.0f)
        return 0.0f;
    return static_cast<float>(value) * length / total;
}

// An empty box has no usable centre, so the node's own world position stands in for it.
pf::Float3 BodyCentre(pf::ModelNode& model)
{
    const pf::Box3& box = model.getWorldBox();
    return box.isEmpty() ? model.getNodeToWorldTransform().translation() : box.center();
}

// Both vectors must be unit length for the dot product to be a cosine. Rounding can push it just
// past 1, where acos would return NaN, hence the clamp. The result is in radians, 0 to pi.
float AngleBetween(const pf::Float3& a, const pf::Float3& b)
{
    return std::acos(std::clamp(a.dot(b), -1.0f, 1.0f));
}

} // namespace

// Works out the result of a hit (positive damage) or a heal (negative damage) without changing the
// user; the caller gets it through hp and barrier. For a null user both are left untouched, so
// they need a value beforehand. Zero damage returns the current values.
void GameScene::ProcessDamage(UserInfor* user, short damage, short& hp, short& barrier)
{
    if (user == nullptr)
        return;
    // In int: a large heal or hit must not wrap round the 16-bit range.
    int life = user->sHP;
    int shield = user->sBarrier;
    // A hit on someone already at 0 HP gives -1, which tells it apart from the killing hit, whose
    // result stops at 0.
    if (life <= 0 && damage > 0)
        life = -1;
    else if (damage > 0)
    {
        // The barrier takes the hit first and only the rest reaches HP. With 100 HP, 30 barrier
        // and 50 damage, left is -20, so HP drops to 80 and the barrier to 0.
        const int left = shield - damage;
        if (left >= 0)
            shield = left;
        else
        {
            life = std::max(life + left, 0);
            shield = 0;
        }
    }
    else if (damage < 0)
        life = std::min(life - damage, int{CharStatusCalculator::GetMaxHP(*user, 17)});
    hp = ClampShort(life);
    barrier = ClampShort(shield);
}

// Redraws from the values already stored in the user, so those must be updated first. Only the
// sign of change matters: negative means HP was lost. The HUD part is for the local player, the
// head bar below for whoever has a model.
void GameScene::ResetHPUI(int change, UserInfor* user)
{
    if (user == nullptr)
        return;
    const float total = MaxTotal(*user);

    UserInfor* me = UserInfoManager::MyClient;
    if (user == me && Cloud::MapData::GetMode() != kModeFriendMatch && !Mode::SingleTraining::IsIn(this))
    {
        const float length = Cloud::GUIData::GetHPBarSize().width - kHudFillMargin;
        const float hpWidth = FillLength(user->sHP, total, length);
        pf::SceneNode* fill = GetHPLayerChildByTag(kTagHPGauge);
        if (auto* image = dynamic_cast<pf::ImageNode*>(fill))
            image->setTextureRect(pf::Rect2(0.0f, 0.0f, hpWidth, kHudFillHeight));
        if (auto* back = dynamic_cast<pf::ImageNode*>(GetHPLayerChildByTag(kTagHPGaugeBack)))
        {
            // The barrier strip starts where the HP strip ends. With 100 HP, 60 barrier, a total
            // of 200 and a length of 212, HP takes 106 and the barrier the next 63.6.
            if (fill != nullptr)
                back->setPositionX(fill->getPositionX() + hpWidth);
            back->setTextureRect(
                pf::Rect2(0.0f, 0.0f, FillLength(user->sBarrier, total, length), kHudFillHeight));
        }
        if (auto* label = dynamic_cast<pf::Label*>(GetHPLayerChildByTag(kTagHPLabel)))
        {
            char text[16];
            std::snprintf(text, sizeof text, "%d", user->sHP + user->sBarrier);
            label->setString(text);
        }
        const bool iceLocked = (user->uState & kStateIceLocked) != 0;
        if (!iceLocked && change < 0)
            if (pf::ImageNode* hurt = Cloud::GUIData::GetCharacterHurtSprite())
            {
                hurt->setVisible(true);
                // The flash action is kept in the sprite's user data and reused. It is stopped
                // before it runs again, so a second hit during the flash restarts it.
                if (auto* action = static_cast<pf::Action*>(hurt->getUserData()))
                {
                    hurt->stopAction(action);
                    hurt->runAction(action);
                }
            }
        // Three alternative portraits: each path below sets all three, so that only one is shown
        // at a time.
        pf::SceneNode* normal = GetHPLayerChildByTag(kTagHPPortrait);
        pf::SceneNode* low = GetHPLayerChildByTag(kTagHPFrameAnimation);
        pf::SceneNode* frozen = GetHPLayerChildByTag(kTagHPMark);
        if (iceLocked || user->sHP <= 0)
        {
            SetShown(normal, false);
            SetShown(low, false);
            SetShown(frozen, true);
        }
        else
        {
            // A record without a stored maximum counts as healthy.
            const bool isLow =
                user->iMaxHP > 0 &&
                static_cast<float>(user->sHP) / static_cast<float>(user->iMaxHP) <= kLowHPRatio;
            SetShown(normal, !isLow);
            SetShown(low, isLow);
            SetShown(frozen, false);
        }
    }

    if (user->pCharModel == nullptr)
        return;
    pf::SceneNode* plate = user->pCharModel->getChildByTag(kTagModelNamePanel);
    if (plate == nullptr)
        return;
    const float hpWidth = FillLength(user->sHP, total, kHeadBarWidth);
    const float barrierWidth = FillLength(user->sBarrier, total, kHeadBarWidth);
    // The two conditions add up, so the bars sit at a height of 0, 1 or 2.
    const float lift = Cloud::MapData::GetMode() == kModeBattleRoyalDuo ? 1.0f : 0.0f;
    const bool raised = GetUserCharColor(user) == 1 || IsEquipedArmor(*user, 1);
    const float y = raised ? lift + 1.0f : lift;
    pf::SceneNode* hpImage = plate->getChildByTag(kTagHeadHP);
    float height = 0.0f;
    float hpX = -kHeadBarWidth / 2.0f;
    pf::Rect2 rect;
    // Only the width of the HP picture's rect changes; its place in the texture and its height are
    // kept. The height and x are then reused for the barrier, so this step has to come first.
    if (hpImage != nullptr && TextureRectOf(hpImage, rect))
    {
        rect.size.width = hpWidth;
        SetTextureRect(hpImage, rect);
        hpImage->setPosition(pf::Float2(hpX, y));
        height = rect.size.height;
        hpX = hpImage->getPositionX();
    }
    if (pf::SceneNode* barrierImage = plate->getChildByTag(kTagHeadBarrier))
    {
        SetTextureRect(barrierImage, pf::Rect2(kHeadBarrierX, kHeadBarrierY, barrierWidth, height));
        // Continues from the right end of the HP strip: with hpWidth 30.5 and hpX -30.5 the
        // barrier starts at 0, the middle of the bar.
        barrierImage->setPosition(pf::Float2(hpX + hpWidth, y));
    }
    if (UtilTeam::IsSameCustomTeam(user->uUserSeq))
        UpdateCustomTeamHPUI(user, change < 0);
}

// Lights some of eight flash nodes around the hit player. All eight are used unless the damage
// type is 1 or 2 and the attacker has a model; then the two models' headings, not their positions,
// narrow the choice.
void GameScene::EffectDamageOnTheScreen(UserInfor* attacker, unsigned char damageType)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || me->pCharModel == nullptr)
        return;
    bool chosen[kFlashCount] = {true, true, true, true, true, true, true, true};
    if (attacker != nullptr && attacker->pCharModel != nullptr && (damageType == 1 || damageType == 2))
    {
        const pf::Float3 own = me->pCharModel->getNodeToWorldTransform().back();
        const pf::Float3 theirs = attacker->pCharModel->getNodeToWorldTransform().back();
        const float a = AngleBetween(own, theirs);
        const pf::Float3 c = own.cross(theirs);
        // Between about 43 and 129 degrees the headings count as sideways, and the sign of the
        // cross product's y picks one half: 0 to 3 or 4 to 7.
        if (a > 0.75f && a < 2.25f)
        {
            const bool left = c.y < 0.0f;
            for (int i = 0; i < kFlashCount; ++i)
                chosen[i] = left ? i < 4 : i >= 4;
        }
        else if (a < 1.5f)
            for (int i = 0; i < kFlashCount; ++i)
                chosen[i] = i == 3 || i == 6 || i == 7;
    }
    // Each flash has a tag of its own in two runs of eight: team 0 uses the first run, other teams
    // the second.
    const int first = kTagDamageDirectionFirst + (me->btTeam == 0 ? 0 : kFlashCount);
    for (int i = 0; i < kFlashCount; ++i)
    {
        pf::SceneNode* flash = chosen[i] ? getChildByTag(first + i) : nullptr;
        if (flash == nullptr)
            continue;
        // An earlier sequence could still be fading or about to hide the node, so it is stopped
        // and the opacity restored before the new one, which lasts 1.6 seconds.
        flash->stopAllActions();
        flash->setVisible(true);
        flash->setOpacity(255);
        flash->runAction(pf::Sequence::create({pf::FadeTo::create(1.0f, 200), pf::Delay::create(0.5f),
                                               pf::FadeOut::create(0.1f), pf::Hide::create()}));
    }
}

void GameScene::Dead(UserInfor*) {}

pf::Float3 GameScene::GetNodePosition3DOrZero(const pf::SceneNode* node)
{
    return node != nullptr ? node->getPosition3D() : pf::Float3();
}

// True when the map does not block the line from the body's centre to the point and the model
// faces the point closely enough.
bool GameScene::isFlashEffect(UserInfor* user, const pf::Float3& point)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return false;
    const StGrenadeData* flash = ReferenceManager::Item.Grenades().GetData(kFlashGrenade);
    if (flash == nullptr)
        return false;
    pf::ModelNode& model = *user->pCharModel;
    const pf::Float3 eye = BodyCentre(model);
    float distance = (point - eye).length();
    if (SearchNearMapObject(pf::Ray3(eye, (point - eye).normalized()), &distance, nullptr, false))
        return false;
    // Both directions are flattened to the horizontal plane, so a burst above or below counts by
    // its bearing alone. With m_fFlashAngle at 90, a burst 60 degrees off the facing blinds and
    // one at 120 does not; the limit itself still blinds.
    const pf::Float3 toFlash = (pf::Float3(point.x, eye.y, point.z) - eye).normalized();
    pf::Float3 facing = model.getNodeToWorldTransform().back();
    facing.y = 0.0f;
    facing = facing.normalized();
    return AngleBetween(toFlash, facing) * kRadToDeg <= flash->m_fFlashAngle;
}
