// The smoke clouds of smoke grenades: a fixed pool on the map layer, their ageing, the local
// player's smoke overlay and the exchange of running clouds with clients that join late.
#include "System/Grenade.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Reference/CItemRef.h"
#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"

#include <algorithm>
#include <cmath>

namespace Grenade
{

// Owns the records. Each one also holds a reference to its model and, through the model's user
// data, to its life action; ClearGrenadeInfo gives all three back.
std::vector<GrenadeInfo*> grenadeInfoVec;
const pf::Float3 directUnderY{0.0f, -1.0f, 0.0f};
// Length of the downward ray: a cloud sinks while no map object lies within this distance below
// it.
float fallingDist = 1.0f;

namespace
{
constexpr const char* kLogTag = "Grenade";
constexpr const char* kSmokeModel = "smoke01.c3b";
constexpr const char* kSmokeCollision = "smoke01_collision01";
constexpr unsigned char kSmokeGrenadeKind = 8;
constexpr unsigned char kSeeingHero = 4;
constexpr std::uint16_t kBattleCameraMask = 2;
constexpr std::uint32_t kSmokeLightMask = 1;
constexpr float kSinkSpeed = 2.3f;
constexpr float kOverlayLeaveFade = 1.5f;

std::uint8_t ToOpacity(float value)
{
    // The clamp comes before the cast because converting a float outside the target's range to an
    // integer is undefined.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// Hero 4 with its skill running sees through smoke.
bool SeesThrough(const UserInfor* me)
{
    return me != nullptr && me->btChar == kSeeingHero && UtilChar::IsUsingSkill(*me, true);
}

// A cloud's remaining life from (t, o): late in its life (t below half of the whole) it does not
// grow again and fades out in proportion to its opacity.
struct SmokeCurve
{
    float fGrow = 0.0f;
    float fHold = 0.0f;
    float fFade = 0.0f;
    std::uint8_t btTarget = 0;
};

// With times 1, 8 and 2 (whole life 11), a cloud with 9 left at opacity 120 is not late: it grows
// for 0.5, holds for 6.5 and fades for 2, with target 240. With 2 left at the same opacity it is
// late: no growth, a fade of 1, a hold of 1 and target 120.
SmokeCurve CurveOf(const SmokeTimes& times, float remaining, float opacity)
{
    const bool late = remaining < times.Total() * 0.5f;
    const float share = opacity / kSmokeFullOpacity;
    SmokeCurve curve;
    curve.fGrow = late ? 0.0f : times.fGrow * (1.0f - share);
    curve.fFade = late ? times.fFade * share : times.fFade;
    // Grow and fade can outlast the remaining time: with 0.5 left, full opacity and a fade of 2,
    // the hold would be -1.5 and becomes 0.
    curve.fHold = std::max(0.0f, remaining - curve.fGrow - curve.fFade);
    curve.btTarget = late ? ToOpacity(opacity) : static_cast<std::uint8_t>(kSmokeFullOpacity);
    return curve;
}

// The mesh box is in the model's own space, so it is carried into the world by the node's
// transform. A model without the collision mesh falls back to its whole world box.
pf::Box3 CollisionBox(pf::ModelNode* model)
{
    if (pf::MeshPart* mesh = model->getMeshByName(kSmokeCollision))
        return mesh->getBox().transformed(model->getNodeToWorldTransform());
    return model->getWorldBox();
}
} // namespace

SmokeTimes GetSmokeTimes()
{
    SmokeTimes times;
    if (const StGrenadeExtraData* row = ReferenceManager::Item.GetGrenadeExtra(kSmokeGrenadeKind))
    {
        // std::max needs two arguments of one type; the unary plus hands it a plain value instead
        // of the field itself. A negative time counts as 0.
        times.fGrow = std::max(0.0f, +row->m_fGrowTime);
        times.fHold = std::max(0.0f, +row->m_fHoldTime);
        times.fFade = std::max(0.0f, +row->m_fFadeTime);
    }
    return times;
}

void SetInitGrenadeObject()
{
    // Giving back the former pool first lets this be called again without leaking or doubling
    // clouds.
    ClearGrenadeInfo();
    const SmokeTimes times = GetSmokeTimes();
    // Only a warning: the pool is still built, with all three times 0.
    if (ReferenceManager::Item.GetGrenadeExtra(kSmokeGrenadeKind) == nullptr)
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "no smoke times (grenade extra %u)",
                                 kSmokeGrenadeKind);
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    grenadeInfoVec.reserve(kSmokePoolSize);
    for (unsigned int i = 0; i < kSmokePoolSize; ++i)
    {
        pf::ModelNode* model = pf::ModelNode::create(kSmokeModel);
        if (model == nullptr)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s cannot be loaded: no smoke clouds",
                                     kSmokeModel);
            // Leaves the pool with the clouds made so far, possibly none. The other functions walk
            // the vector and do not count on kSmokePoolSize entries.
            return;
        }
        // The pool's own reference keeps the model alive even when there is no layer to hold it.
        model->retain();
        if (pf::Clip3D* clip = pf::Clip3D::create(kSmokeModel))
            if (pf::ClipPlayer* player = pf::ClipPlayer::create(clip))
                model->runAction(pf::RepeatForever::create(player));
        model->setCameraMask(kBattleCameraMask);
        model->setLightMask(kSmokeLightMask);
        model->setRotation3D(pf::Float3{0.0f, 90.0f, 0.0f});
        model->setScale(0.0f);
        model->setOpacity(0);
        model->setVisible(false);
        pf::Action* life = pf::Sequence::create(
            {pf::FadeTo::create(times.fGrow, static_cast<std::uint8_t>(kSmokeFullOpacity)),
             pf::Delay::create(times.fHold), pf::FadeTo::create(times.fFade, 0), pf::Hide::create(),
             pf::ScaleTo::create(0.0f, 0.0f)});
        // The user data is a bare pointer and the action is not started here, so without this
        // reference nothing would keep it alive.
        life->retain();
        model->setUserData(life);
        // The collision mesh serves only for its box and must not be drawn.
        if (pf::MeshPart* collision = model->getMeshByName(kSmokeCollision))
            collision->setVisible(false);
        if (layer != nullptr)
            layer->addChild(model);
        auto* info = new GrenadeInfo();
        info->pSmoke = model;
        grenadeInfoVec.push_back(info);
    }
}

void ResetProcessingSmoke()
{
    // The records and models stay in the pool. The boxes keep their last values, which does no
    // harm because CheckEntrySmoke passes over clouds that are both idle and invisible.
    for (GrenadeInfo* info : grenadeInfoVec)
    {
        info->pSmoke->setScale(0.0f);
        info->pSmoke->setOpacity(0);
        info->pSmoke->setVisible(false);
        info->bActive = 0;
        info->fRemainTime = 0.0f;
    }
}

void ClearGrenadeInfo()
{
    for (GrenadeInfo* info : grenadeInfoVec)
    {
        pf::ModelNode* model = info->pSmoke;
        // The action is stopped and the user data emptied before the release, so the model never
        // points at a freed action. The record goes last because it holds the model pointer.
        if (auto* life = static_cast<pf::Action*>(model->getUserData()))
        {
            model->stopAction(life);
            model->setUserData(nullptr);
            life->release();
        }
        model->stopAllActions();
        model->removeFromParent();
        model->release();
        delete info;
    }
    grenadeInfoVec.clear();
}

GrenadeInfo* GetIdleGrenadeSmoke()
{
    // Only bActive counts: a cloud whose time is over may be handed out while its model is still
    // fading.
    for (GrenadeInfo* info : grenadeInfoVec)
        if (info->bActive == 0)
            return info;
    return nullptr;
}

std::vector<GrenadeInfo*> GetGrenadeInfoVec()
{
    // Returns a copy of the vector, but its pointers lead to the pool's own records and become
    // invalid after ClearGrenadeInfo.
    return grenadeInfoVec;
}

// Over the pool itself: nothing in a step adds or removes clouds, and a step must not allocate.
void ForEach(const std::function<void(GrenadeInfo*)>& fn)
{
    for (GrenadeInfo* info : grenadeInfoVec)
        fn(info);
}

void UpdateSmokeTime(GameScene& scene, float step)
{
    const bool hidden = SeesThrough(UserInfoManager::MyClient);
    for (GrenadeInfo* info : grenadeInfoVec)
    {
        pf::ModelNode* model = info->pSmoke;
        // The test comes before the subtraction, so a cloud goes idle one call after its time ran
        // out: with 0.1 left and a step of 0.2 it stays active at -0.1 until the next call.
        if (info->bActive == 0 || info->fRemainTime <= 0.0f)
        {
            // The model plays its fade to the end by itself.
            info->bActive = 0;
            info->fRemainTime = 0.0f;
            continue;
        }
        info->fRemainTime -= step;
        // Handed over by address, so each cloud starts from a fresh copy and fallingDist itself is
        // not touched.
        float reach = fallingDist;
        if (!scene.SearchNearMapObject(pf::Ray3(model->getPosition3D(), directUnderY), &reach, nullptr, true))
        {
            pf::Float3 position = model->getPosition3D();
            position.y -= kSinkSpeed * step;
            model->setPosition3D(position);
        }
        // Taken after the sinking so that the box matches the cloud's new position when
        // CheckEntrySmoke uses it.
        info->box = CollisionBox(model);
        // Written for active clouds only; the skipped idle ones can thus be hidden by their own
        // action without being shown again.
        model->setVisible(!hidden);
    }
}

void CheckEntrySmoke(GameScene& scene, unsigned int userSeq)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || me->uUserSeq != userSeq)
        return;
    pf::SceneNode* overlay = scene.getChildByTag(GameScene::kTagSmokeScreen);
    const bool seesThrough = SeesThrough(me);
    bool inside = false;
    if (!seesThrough && me->pCharModel != nullptr)
    {
        // The player counts as inside when the centre of the model's box lies in a cloud; touching
        // its edge is not enough.
        const pf::Float3 centre = me->pCharModel->getWorldBox().center();
        const SmokeTimes times = GetSmokeTimes();
        for (GrenadeInfo* info : grenadeInfoVec)
        {
            // A cloud that is idle but still visible is playing its fade and still covers the
            // player.
            if (info->bActive == 0 && !info->pSmoke->isVisible())
                continue;
            if (!info->box.containsPoint(centre))
                continue;
            inside = true;
            if (overlay == nullptr)
                continue;
            const float opacity = info->pSmoke->getOpacity();
            const SmokeCurve curve = CurveOf(times, info->fRemainTime, opacity);
            overlay->setVisible(true);
            overlay->setOpacity(ToOpacity(opacity));
            me->bInSmoke = true;
            // Each call restarts the overlay from the cloud's present opacity and remaining life,
            // so both fade together. When clouds overlap, the last one in the pool decides,
            // because the sequence of the one before is stopped here.
            overlay->stopAllActions();
            overlay->runAction(pf::Sequence::create(
                {pf::FadeTo::create(curve.fGrow, curve.btTarget), pf::Delay::create(curve.fHold),
                 pf::FadeTo::create(curve.fFade, 0), pf::Hide::create(),
                 pf::Call::create(
                     []
                     {
                         // Runs later, from the action, so the player is looked up again instead
                         // of keeping the pointer from the call.
                         if (UserInfor* player = UserInfoManager::MyClient)
                             player->bInSmoke = false;
                     })}));
        }
    }
    // Clearing bInSmoke makes this run once per exit; otherwise each call would restart the 1.5 s
    // fade and it would not finish.
    if ((seesThrough || !inside) && me->bInSmoke)
    {
        me->bInSmoke = false;
        if (overlay != nullptr)
        {
            overlay->stopAllActions();
            overlay->runAction(
                pf::Sequence::create({pf::FadeTo::create(kOverlayLeaveFade, 0), pf::Hide::create()}));
        }
    }
}

void SpawnProcessingSmoke(const pf::Float3& position, float remaining, float opacity)
{
    // Must come before the clamps: every comparison with NaN is false, so std::clamp would let it
    // through.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) ||
        !std::isfinite(remaining) || !std::isfinite(opacity))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "smoke state with a value not finite: refused");
        return;
    }
    GrenadeInfo* info = GetIdleGrenadeSmoke();
    // With all clouds in use the received one is dropped without a message.
    if (info == nullptr)
        return;
    const SmokeTimes times = GetSmokeTimes();
    remaining = std::clamp(remaining, 0.0f, times.Total());
    opacity = std::clamp(opacity, 0.0f, kSmokeFullOpacity);
    pf::ModelNode* model = info->pSmoke;
    info->bActive = 1;
    info->fRemainTime = remaining;
    model->setVisible(true);
    model->setOpacity(ToOpacity(opacity));
    model->setPosition3D(position);
    // The stored life action would otherwise go on driving the opacity against the received curve.
    if (auto* life = static_cast<pf::Action*>(model->getUserData()))
        model->stopAction(life);
    const SmokeCurve curve = CurveOf(times, remaining, opacity);
    // A late cloud has a grow time of 0 and so stands at full size at once.
    model->runAction(pf::ScaleTo::create(curve.fGrow, 1.0f));
    model->runAction(
        pf::Sequence::create({pf::FadeTo::create(curve.fGrow, curve.btTarget), pf::Delay::create(curve.fHold),
                              pf::FadeTo::create(curve.fFade, 0), pf::Hide::create()}));
}

void SendSmokeStateInGame(unsigned int requester)
{
    std::vector<float> values;
    for (const GrenadeInfo* info : grenadeInfoVec)
    {
        if (info->bActive == 0)
            continue;
        const pf::Float3& position = info->pSmoke->getPosition3D();
        // The order is x, y, z, remaining time, opacity; three active clouds give 15 values.
        values.insert(values.end(), {position.x, position.y, position.z, info->fRemainTime,
                                     static_cast<float>(info->pSmoke->getOpacity())});
    }
    SystemPacketSend::SendSmokeStateInGame(requester, values);
}

} // namespace Grenade
