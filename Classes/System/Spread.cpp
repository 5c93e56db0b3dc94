/*
 * Keeps one crosshair gap for the local player, widened at once by what the player does and
 * narrowed with time. Update shrinks the gap, lifts it to at least the spread of the current state
 * and hands it to the crosshair; ApplyToShotRay scatters shots by the same number. The gap and the
 * last seen zoom state are file statics, which Clear resets.
 */
#include "System/Spread.h"

#include "Battle/GameScene.h"
#include "Cloud/InputData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "System/CharStatusCalculator.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilWeapon.h"

#include <algorithm>

namespace Spread
{
namespace
{

// In gap units: a step of 1/30 s narrows the gap by 1.
constexpr float kShrinkPerSecond = 30.0f;
constexpr unsigned int kStateMove = 1;
constexpr unsigned int kStateJump = 2;
constexpr unsigned int kStateShoot = 8;

float s_fAimGap = 0.0f;
unsigned char s_btPrevZoomState = 0;

} // namespace

// A battle starts unzoomed.
void Clear()
{
    s_fAimGap = 0.0f;
    s_btPrevZoomState = 0;
}

float GetAimGapByCurState()
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return 0.0f;
    const StWeaponData* weapon = UtilWeapon::GetEquipped(*me);
    const unsigned char zoom =
        Cloud::InputData::GetIsZoom() && weapon != nullptr && weapon->m_byZoom != 0 ? 1 : 0;
    // A zoom change empties the gap and yields 0 for this call; the state's spread counts from the
    // next call on. The query therefore writes state too.
    if (zoom != s_btPrevZoomState)
    {
        s_btPrevZoomState = zoom;
        s_fAimGap = 0.0f;
        return 0.0f;
    }
    if (weapon == nullptr)
        return 0.0f;
    const unsigned int state = me->uState;
    if (zoom != 0)
    {
        // Jumping outranks moving and moving outranks shooting, so a player who runs and fires
        // gets the moving spread.
        if (UtilChar::IsInState(state, kStateJump))
            return weapon->m_fZoomSpreadJump;
        if (UtilChar::IsInState(state, kStateMove))
            return weapon->m_fZoomSpreadMove;
        if (UtilChar::IsInState(state, kStateShoot))
            return weapon->m_fZoomSpreadShoot;
        return weapon->m_fZoomSpreadStand;
    }
    if (UtilChar::IsInState(state, kStateJump))
        return weapon->m_fSpreadJump;
    if (UtilChar::IsInState(state, kStateMove))
        return CharStatusCalculator::GetAimSpreadMoving(*me);
    if (UtilChar::IsInState(state, kStateShoot))
        return CharStatusCalculator::GetAimSpreadShooting(*me);
    return weapon->m_fSpreadStand;
}

void Update(float dt, GameScene& scene)
{
    // The shrink comes first, so a zoom reset inside GetAimGapByCurState is not pushed below 0.
    s_fAimGap -= kShrinkPerSecond * dt;
    const float stateGap = GetAimGapByCurState();
    s_fAimGap = std::max(s_fAimGap, stateGap);
    if (InGameCrosshairUI* crosshair = InGameCrosshairUI::openUI(&scene))
        if (InGameCrosshairUI::CrossHairUI* aim = crosshair->GetCrossHairUI())
            aim->SetGap(s_fAimGap);
}

void ApplyToShotRay(pf::Ray3& ray)
{
    float* components[3] = {&ray.direction.x, &ray.direction.y, &ray.direction.z};
    for (float* c : components)
    {
        // With r = 150 and a gap of 60 a component moves by 50 / 60000 * 60 = 0.05; a gap of 0
        // leaves the ray alone.
        const int r = static_cast<int>(UtilMath::RandomValue(200u));
        *c += static_cast<float>(r - 100) / 60000.0f * s_fAimGap;
    }
}

float GetAimGap()
{
    return s_fAimGap;
}

unsigned char GetPrevZoomState()
{
    return s_btPrevZoomState;
}

} // namespace Spread
