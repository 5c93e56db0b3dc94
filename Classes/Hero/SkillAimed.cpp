/*
 * Decides, from what the crosshair or its ray has hit, whether an armed skill goes off or the
 * weapon fires. Each check first asks ArmedMe for the local player with the right hero and an
 * armed skill, then filters by hit kind and distance, and only then calls the scene. A skill's
 * update call follows only when OnSkill has accepted. A distance of FLT_MAX stands for no hit. The
 * heal and carrot heroes also have an auto-fire path, which starts, ends or releases the weapon's
 * shot instead of the skill.
 */
#include "Hero/SkillAimed.h"

#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/InputData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "System/CharStatusCalculator.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCollision.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Visual2D.h"

#include <cfloat>

namespace Skill
{
namespace
{
constexpr unsigned char kHeroMedic = 2;
constexpr unsigned char kHeroHook = 9;
constexpr unsigned char kHeroElectric = 17;
constexpr unsigned char kHeroSwiny = 19;
constexpr unsigned char kShotNothing = 0;
constexpr unsigned char kShotBody = 2;
constexpr unsigned char kShotHead = 3;
constexpr unsigned char kShotTarget = 5;
constexpr unsigned char kShotObject = 7;
constexpr unsigned char kShotObjectWeak = 8;
constexpr auto kCrosshairOutOfRange = InGameCrosshairUI::CROSSHAIR_COLOR_RED;
constexpr unsigned int kStateShot = 8;
constexpr unsigned int kStateWeaponCharge = 16384;
// A weapon kind that fires by itself only while zoomed.
constexpr unsigned char kWeaponKindZoomOnly = 2;

// The local player when it plays the hero with its skill armed.
UserInfor* ArmedMe(unsigned char hero)
{
    UserInfor* me = UserInfoManager::MyClient;
    // One null answer covers three cases: no local player, another hero, or a skill that is not
    // armed. Callers can use the result without testing those again.
    if (me == nullptr || me->btChar != hero || !Cloud::CharData::GetStartSkill())
        return nullptr;
    return me;
}

bool IsUserOrObject(unsigned char kind)
{
    // Kind 5 is left out here, although the auto-fire checks accept it through their range of 2 to
    // 5.
    return kind == kShotBody || kind == kShotHead || kind == kShotObject || kind == kShotObjectWeak;
}

void SetCaptainMarkShown(bool shown)
{
    if (pf::ImageNode* mark = Cloud::GUIData::GetCaptainXMarkIcon())
        mark->setVisible(shown);
}

// The crosshair's aim mark counts only while it shows: the window can stay up with the mark hidden
// (the tutorial, a camera on another user).
bool IsAimMarkShown(const GameScene& scene)
{
    const auto* crosshair =
        dynamic_cast<const InGameCrosshairUI*>(scene.getChildByTag(GameScene::kTagCrosshair));
    return crosshair != nullptr && crosshair->isVisible() && crosshair->GetCrossHairUI() &&
           crosshair->GetCrossHairUI()->IsVisible();
}
} // namespace

namespace Medic
{
bool CheckAndThenOn(const pf::Ray3& ray, pf::ViewCamera* camera, GameScene& scene)
{
    UserInfor* me = ArmedMe(kHeroMedic);
    if (me == nullptr)
        return false;
    const UtilCollision::RayTestResult hit =
        UtilCollision::ProcessRayTest(UtilCollision::OBJECT_TYPE_ALLY, ray, scene, camera);
    if (hit.btKind == kShotNothing)
        return false;
    // CanHeal is asked only for body and head hits, the kinds for which pUser is passed on; other
    // kinds go straight to OnSkill.
    if ((hit.btKind == kShotBody || hit.btKind == kShotHead) && !scene.CanHeal(me, hit.pUser))
        return false;
    if (!scene.OnSkill())
        return false;
    scene.UpdateMedicSkill(me);
    return true;
}

bool CheckAndThenOn(unsigned char kind, float distance, GameScene& scene, bool autoFire)
{
    UserInfor* me = ArmedMe(kHeroMedic);
    if (me == nullptr || !autoFire)
        return false;
    const bool aimed = distance < FLT_MAX && kind != kShotNothing;
    // A shot already under way is settled first: losing the target ends it, a body or head hit
    // keeps it going, and another kind returns false with the shot left as it is.
    if (UtilChar::IsState(*me, kStateShot))
    {
        if (!aimed)
            scene.CallShootEnd();
        else if (kind == kShotBody || kind == kShotHead)
            scene.CallShootStart();
        else
            return false;
        return true;
    }
    // Only kinds 2 to 5 may start a shot, so the object kinds 7 and 8 stop here.
    if (!aimed || kind < kShotBody || kind > kShotTarget)
        return false;
    const StWeaponData* weapon = UtilWeapon::GetEquipped(*me);
    if (weapon == nullptr)
        return false;
    if (weapon->m_byWeaponType == kWeaponKindZoomOnly && !Cloud::InputData::GetIsZoom())
        return false;
    // Melee weapons are exempt because they may strike with the aim mark hidden.
    if (!IsAimMarkShown(scene) && !UtilWeapon::IsMeleeWeapon(*weapon))
        return false;
    // A weapon without charging starts its shot at once. A charging one is released only when the
    // charge state is already set; before that nothing is done and the answer is false.
    if (weapon->m_byChargeWeapon == 0)
        scene.CallShootStart();
    else if (UtilChar::IsState(*me, kStateWeaponCharge))
        scene.CallWeaponChargeEnd(true);
    else
        return false;
    return true;
}
} // namespace Medic

namespace Hook
{
bool CheckAndThenOn(unsigned char kind, float distance, GameScene& scene)
{
    UserInfor* me = ArmedMe(kHeroHook);
    if (me == nullptr)
        return false;
    // The mark may still show from an earlier out-of-range target, so it is hidden once the aim
    // leaves users and objects.
    if (!IsUserOrObject(kind))
    {
        SetCaptainMarkShown(false);
        return false;
    }
    // The limit itself is out of range: with a range of 50, a target at 49.9 is hooked and one at
    // 50 only gets the red crosshair and the mark.
    if (distance < CharStatusCalculator::GetSkillRange(*me))
    {
        if (!scene.OnSkill())
            return false;
        scene.UpdateHookSkill(me);
        return true;
    }
    if (auto* crosshair = dynamic_cast<InGameCrosshairUI*>(scene.getChildByTag(GameScene::kTagCrosshair)))
        crosshair->SetCrosshairColor(kCrosshairOutOfRange);
    SetCaptainMarkShown(true);
    // True is returned here too, although no skill was started: the target was handled by showing
    // that it is too far.
    return true;
}
} // namespace Hook

namespace Electric
{
bool CheckAndThenOn(unsigned char kind, float distance, GameScene& scene)
{
    UserInfor* me = ArmedMe(kHeroElectric);
    // No skill range is compared here; a finite distance is enough. The negated test also turns
    // away a distance that is not a number.
    if (me == nullptr || !IsUserOrObject(kind) || !(distance < FLT_MAX))
        return false;
    if (!scene.OnSkill())
        return false;
    scene.UpdateElectricSkill(me);
    return true;
}
} // namespace Electric

// While the carrot waits for the second press the armed state would hold auto-fire back; this keeps
// it firing at what the crosshair holds.
namespace Swiny
{
bool CheckAndThenOn(unsigned char kind, float distance, GameScene& scene, bool autoFire)
{
    UserInfor* me = ArmedMe(kHeroSwiny);
    if (me == nullptr)
        return false;
    const bool noTarget = !(distance < FLT_MAX) || kind == kShotNothing;
    if (autoFire && UtilChar::IsState(*me, kStateShot))
    {
        // Without a target the running shot is ended here, since the filter further down would
        // return before reaching any weapon call.
        if (noTarget)
        {
            scene.CallShootEnd();
            return true;
        }
        if (kind == kShotBody || kind == kShotHead)
        {
            scene.CallShootStart();
            return true;
        }
    }
    // A running shot on kind 4 or 5 also gets this far and goes through the weapon checks below;
    // kinds 7 and 8 return false.
    if (!(distance < FLT_MAX) || kind < kShotBody || kind > kShotTarget || !autoFire)
        return false;
    const StWeaponData* weapon = UtilWeapon::GetEquipped(*me);
    // From here on the answer is true even when the weapon cannot fire, unlike the heal hero's
    // check. A zoom-only weapon without zoom, for example, fires nothing and still returns true.
    if (weapon == nullptr)
        return true;
    if (weapon->m_byWeaponType == kWeaponKindZoomOnly && !Cloud::InputData::GetIsZoom())
        return true;
    if (!IsAimMarkShown(scene) && !UtilWeapon::IsMeleeWeapon(*weapon))
        return true;
    if (weapon->m_byChargeWeapon == 0)
        scene.CallShootStart();
    else if (UtilChar::IsState(*me, kStateWeaponCharge))
        scene.CallWeaponChargeEnd(true);
    return true;
}
} // namespace Swiny
} // namespace Skill
