// The skill motion of every user: its clip, timers and the hero's start action, the hero's moments
// and the end of the motion step by step, the dispatch to the skill routines of the users this client
// drives, and three small services (the second damage type, the knives effect, the bomb round reset).
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Battle/ItemManager.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Effects/EffectMgr.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Mode/SprayMode.h"
#include "Network/SystemPacketSend.h"
#include "System/Animate3DExtends.h"
#include "System/CharStatusCalculator.h"
#include "System/MapObjects.h"
#include "System/UpdateCounterSystem.h"
#include "System/UserMoveSystem.h"
#include "UI/Game/UIBuff.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <cfloat>
#include <vector>

namespace
{

// Bits of uState, one power of two each, so they can be joined in one test, as with kDead |
// kFrozen, and cleared one at a time with a mask.
constexpr unsigned int kMove = 1, kJump = 2, kServerOnly = 4, kDead = 16, kSkill = 256, kFrozen = 8192;

constexpr float kVoiceRange = GameSoundMgr::kRangeBattle;
constexpr float kLoudRange = GameSoundMgr::kRangeLoud;
constexpr float kBavaVoiceRange = 14400.0f;
constexpr float kEverywhere = 10000000.0f;
// Changes the clip's pace only. The moments of hero 10 in UpdateCharSkill are fixed times on the
// motion clock and do not scale with it, so a new speed needs new moments to stay in step with the
// picture.
constexpr float kDesperadoClipSpeed = 1.3f;
// Shared by the map objects of hero 4 and the cloak of hero 8; a change here alters both.
constexpr unsigned char kSeeThroughOpacity = 100;
constexpr float kLauncherCircleLift = 0.8f;
constexpr unsigned char kIceBlockKind = 14;

constexpr unsigned char kDamageAssaultSkill = 11;
constexpr unsigned char kDamageIronSkill = 19;

// Entity ids of a user's placed objects, by their place in the record.
constexpr int kPlacedDrone = 4;
constexpr int kPlacedCookSpot = 6;

// The knives effect's node on the local player's model, made once and replayed.
constexpr const char* kKnivesNodeName = "KnivesEffect";
const pf::Float3 kKnivesOffset{-7.0f, 16.0f, 0.0f};

const pf::Float3 kUp{0.0f, 1.0f, 0.0f};

// A moment fires on the step whose previous value is below it and whose value has reached it.
bool Crossed(float previous, float current, float moment)
{
    return previous < moment && current >= moment;
}

// The exact comparison is enough here: a missing aim point is stored as a plain zero vector, not
// reached by arithmetic.
bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// Heroes count from 1 and the array from 0. A number outside 1 to 28 gives null, which SetShown
// accepts, so callers need no test of their own.
pf::SceneNode* HeroNode(const UserInfor& user, unsigned char hero)
{
    return hero >= 1 && hero <= 28 ? user.pHeroModel[hero - 1] : nullptr;
}

// The two parts of heroes 10, 11 and 18.
void ShowHeroParts(const UserInfor& user)
{
    // Two slots for each hero, counted from hero 1: hero 10 has 18 and 19, hero 11 has 20 and 21,
    // hero 18 has 34 and 35.
    const int first = (user.btChar - 1) * 2;
    SetShown(user.pHeroPartModel[first], true);
    SetShown(user.pHeroPartModel[first + 1], true);
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    // The model's place is preferred so that effects start where the figure is drawn; the record's
    // position stands in while there is no model.
    return user.pCharModel ? user.pCharModel->getPosition3D() : user.vPosition;
}

// Where the model faces.
pf::Float3 Facing(const UserInfor& user)
{
    return user.pCharModel ? user.pCharModel->getNodeToWorldTransform().back() : pf::Float3{0.0f, 0.0f, 1.0f};
}

void StartEffect(const UserInfor& user, const pf::Float3& at = pf::Float3{})
{
    UtilEffect::Skill::ShowEffect(user, at);
}

void PlaySound(const char* file, const pf::Float3& at, float range)
{
    GameSoundMgr::s_inst.Play(file, at, range);
}

bool InRange(const GameScene& scene)
{
    return Mode::SingleTraining::IsIn(&scene);
}

// Hero 8 users whose cloak is running and whose model is hidden show again to the recon's team.
void ShowCloakedToRecon()
{
    UserInfoManager* users = Manager::User();
    if (!users)
        return;
    const float now = Cloud::GameData::GetGameTime();
    users->ForEach(
        [now](UserInfor& other)
        {
            if (other.btChar != 8 || !other.pCharModel || other.pCharModel->isVisible())
                return;
            // A start time of zero or less means no cloak is running. Otherwise the cloak counts
            // as running until the holding time has passed since that start, both on the game
            // clock.
            if (other.fSkillHoldStart > 0.0f &&
                now - other.fSkillHoldStart < CharStatusCalculator::GetSkillHoldingTime(other))
                other.pCharModel->setVisible(true);
        });
}

// Every collision object of the map that may turn see-through does, for the recon's owner.
void MakeMapSeeThrough()
{
    CPList* objects = Cloud::MapData::GetMapCollisionObjects(Cloud::MapData::GetMapType());
    if (!objects)
        return;
    __Position position = objects->GetHeadPosition();
    while (position)
    {
        // GetNext also moves the position on, so the skip below cannot stall the loop.
        auto* object = static_cast<MapObject*>(objects->GetNext(position));
        if (!object || !object->m_pSpr3d || !object->m_bEnable || object->m_bSkipOpacity)
            continue;
        object->m_pSpr3d->setOpacity(kSeeThroughOpacity);
        object->m_pSpr3d->setTransparentDraw(true);
    }
}

// The landing circle lies flat: local x along world -z, local y along world -x, local z up, raised.
pf::Matrix4 FlatCircleTransform()
{
    // Each group of four numbers is one axis, and the last group is the shift. The local point (1,
    // 0, 0) lands at (0, 0.8, -1): turned flat and lifted by 0.8, which keeps the circle above the
    // ground point it marks.
    return pf::Matrix4(std::array<float, 16>{0.0f, 0.0f, -1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f,
                                             0.0f, 0.0f, 0.0f, kLauncherCircleLift, 0.0f, 1.0f});
}

// A placed object of the user's own, removed: a request online, at once (or by its destroy action) in
// the shooting range.
void RemoveOwnObject(const GameScene& scene, const UserInfor& user, std::uint32_t id, bool destroyAction)
{
    // An id of zero stands for nothing placed. The owner is checked as well, so an id that now
    // belongs to another user's object removes nothing.
    if (id == 0)
        return;
    CEntityObject* object = g_EntityObjectManager.FindEntityObject(id);
    if (!object || object->GetOwnerUserSeq() != user.uUserSeq)
        return;
    if (!InRange(scene))
        object->SendDestroyEntityObject();
    else if (destroyAction)
        object->StartDestroyAction();
    else
        object->Destroy();
}

} // namespace

// Sets up what UpdateCharSkill then plays out step by step: the old clip is stopped, the new one
// started, the clocks set to zero, and last comes what the hero does at once. Dead or frozen
// users, those without a model and hero 28 are turned away before anything changes.
void GameScene::OnMotionSkill(UserInfor* user)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!me || !user || UtilChar::IsInState(*user, kDead | kFrozen) || !user->pCharModel ||
        user->btChar == 28)
        return;
    const unsigned char hero = user->btChar;
    const bool mine = user == me;

    user->uState &= ~kServerOnly;
    if (mine)
    {
        // Hero 16 keeps its zoom through the skill; for the others it is closed, and the reload
        // flag is cleared so that the zoom is not marked to come back.
        if (Cloud::InputData::GetIsZoom() && hero != 16)
        {
            CallZoom(false);
            Cloud::InputData::SetIsReloadZoom(false);
        }
        user->vecSkillHitList.clear();
    }
    // Values and marker of the previous use are wiped for every user, while the hit list above is
    // cleared for the local player alone.
    for (unsigned int& seq : user->uSkillValue)
        seq = 0;
    user->btSkillMarker = 0;
    StopMotionClip(*user);

    pf::Clip3D* clip = user->pAnimation[0];
    bool loop = hero == 1 || hero == 5 || hero == 8 || hero == 27;
    // Hero 4 has a second clip for using the skill on the move. It loops, while the standing clip
    // plays once; without the second clip the standing one is used even when moving.
    if (hero == 4 && UtilChar::IsInState(*user, kMove) && user->pAnimation[1])
    {
        clip = user->pAnimation[1];
        loop = true;
    }
    if (clip)
    {
        Animate3DExtends* action = Animate3DExtends::create(clip);
        if (action && hero == 10)
            action->setSpeed(kDesperadoClipSpeed);
        if (action && hero == 24)
        {
            // The companion plays the clip alone: the screen picture comes once, from the model.
            const unsigned int seq = user->uUserSeq;
            // The lambda keeps the user's number and looks the user up again, because the record
            // may be gone by the time the clip ends. The picture therefore follows the clip and is
            // shown to the local player only.
            pf::Action* sequence = pf::Sequence::create({action, pf::Call::create(
                                                                     [this, seq]
                                                                     {
                                                                         UserInfor* u = FindUser(seq);
                                                                         if (u && UtilChar::IsMy(*u))
                                                                             PlayCookerSkillEffect();
                                                                     })});
            sequence->setTag(kTagMotionClip);
            user->pCharModel->runAction(sequence);
            if (pf::SceneNode* companion = user->pCharModel->getChildByTag(kTagModelCompanion))
            {
                // One action drives one node, so the companion needs its own copy. The copy gets
                // the motion tag too, so it can be found as a motion clip like the model's own.
                pf::Action* copy = action->clone();
                copy->setTag(kTagMotionClip);
                companion->runAction(copy);
            }
        }
        else if (action)
            PlayMotionClip(*user, action, loop);
    }
    if (hero == 5 && user->uUserSeq == UtilChar::GetSafeMyUserSequence())
        user->bGhostSkillStart = true;

    // Both clocks restart here, and the moments in UpdateCharSkill count from this point.
    // fSkillHoldStart is instead a stamp on the game clock, which the cloak test in
    // ShowCloakedToRecon measures from.
    user->fMotionTime = 0.0f;
    user->fSkillHoldStart = Cloud::GameData::GetGameTime();
    user->fSkillTime = 0.0f;
    // Heroes 10 and 14 get their voice from UpdateCharSkill, and hero 25 gets it further down with
    // a wider range; leaving them in here would play it twice.
    if (hero != 7 && hero != 10 && hero != 14 && hero != 25)
        GameSoundMgr::s_inst.PlaySkillVoice(*user, user->vPosition, kVoiceRange);

    switch (hero)
    {
    case 1:
    case 2:
        StartEffect(*user);
        break;
    case 4:
        SetShown(HeroNode(*user, 4), true);
        StartEffect(*user);
        if (mine)
        {
            MakeMapSeeThrough();
            if (Mode::Spray* spray = Mode::Mgr::GetSpray())
                spray->TransparentProcessCurtain(true);
        }
        // The cloaked users are shown only on clients of the same team as the hero 4 user, whoever
        // started the skill.
        if (UtilTeam::IsSameTeam(user, me))
            ShowCloakedToRecon();
        // The flag carries the skill on after the motion, which is ended in the same call;
        // UpdateCharSkill has no case for hero 4.
        user->bHeroSkill = true;
        OffMotion(user, kSkill);
        break;
    case 6:
    case 9:
    case 26:
        SetShown(HeroNode(*user, hero), true);
        break;
    case 7:
    {
        if (pf::SceneNode* mortar = HeroNode(*user, 7))
        {
            mortar->setVisible(true);
            // The mortar model carries its own action in its user data. Stopping first restarts it
            // from the beginning when an earlier shot is still playing.
            if (auto* action = static_cast<pf::Action*>(mortar->getUserData()))
            {
                mortar->stopAllActions();
                mortar->runAction(action);
            }
        }
        if (!mine)
            break;
        pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
        if (!camera)
            break;
        // The aim ray runs along the camera's forward axis from a point shifted back by the camera
        // distance. The aim point is the hit on the map, origin + forward * distance; with no hit
        // it is zero, and then neither the circle here nor the explosion in UpdateCharSkill
        // appears.
        const pf::Matrix4 world = camera->getNodeToWorldTransform();
        const pf::Float3 forward = world.forward();
        const pf::Float3 origin = world.translation() - forward * Cloud::CameraData::GetCameraDistanceZ();
        float distance = FLT_MAX;
        user->vSkillAimDir = SearchNearMapObject(pf::Ray3(origin, forward), &distance, nullptr, false)
                                 ? origin + forward * distance
                                 : pf::Float3{};
        if (!IsZero(user->vSkillAimDir) && user->pCharModel->getChildByTag(kTagModelShadow) &&
            CEffectMgr::m_pThis)
            CEffectMgr::m_pThis->PlayLauncherSkillCircle(UtilTeam::IsSameTeam(user, me), user->vSkillAimDir,
                                                         FlatCircleTransform());
        break;
    }
    case 10:
    case 11:
        ShowHeroParts(*user);
        break;
    case 12:
        user->bHeroSkill = true;
        StartEffect(*user);
        break;
    case 18:
        // The dash direction stays in force until UpdateCharSkill clears it at 0.32 s, and the
        // move motion is switched on so that the user travels meanwhile.
        user->vDashDir = user->vSkillTarget;
        ShowHeroParts(*user);
        OnMotion(user, kMove, true);
        if (mine)
            PlayBladeSkillEffect();
        break;
    case 20:
        // The local player gets the screen picture now and the effect in the world at 0.1 s from
        // UpdateCharSkill; other users show the effect at once.
        SetShown(HeroNode(*user, 20), true);
        if (mine)
            PlayMagoSkillEffect();
        else
            StartEffect(*user);
        break;
    case 21:
        SetShown(HeroNode(*user, 21), true);
        // The user's earlier drone is cleared away when the skill starts, ahead of the setting
        // time at which UpdateCharSkill ends the motion. In the shooting range it goes by its
        // destroy action rather than at once.
        if (mine)
            RemoveOwnObject(*this, *user, user->uPlacedObjectId[kPlacedDrone], true);
        break;
    case 23:
        if (mine)
        {
            PlayVivellySkillEffect();
            SystemPacketSend::SkillOn(*user);
        }
        break;
    case 24:
        SetShown(HeroNode(*user, 24), true);
        if (mine)
        {
            RemoveOwnObject(*this, *user, user->uPlacedObjectId[kPlacedCookSpot], false);
            // Copied first: a removal at once may change the set.
            const std::vector<int> foods(user->setCookObjectId.begin(), user->setCookObjectId.end());
            for (int id : foods)
            {
                CEntityObject* food = g_EntityObjectManager.FindEntityObject(static_cast<std::uint32_t>(id));
                if (!food || food->GetOwnerUserSeq() != user->uUserSeq)
                    continue;
                // The id leaves the set before the removal, so the set no longer names the food
                // even while an online request is still on its way. Ids whose object is missing or
                // belongs to someone else stay in the set.
                user->setCookObjectId.erase(id);
                RemoveOwnObject(*this, *user, static_cast<std::uint32_t>(id), false);
            }
        }
        break;
    case 25:
        SetShown(HeroNode(*user, 25), true);
        GameSoundMgr::s_inst.PlaySkillVoice(*user, user->vPosition, kBavaVoiceRange);
        break;
    case 27:
        // The sound has no place in the world and plays for any user's skill, while the ice block
        // is requested by its owner alone; otherwise each client would ask for one.
        GameSoundMgr::s_inst.Play2D("skill_effect_bebe_01.ogg", 1.0f);
        if (mine)
            SystemPacketSend::EntityCreate(*user, user->vSkillAimDir, user->vSkillTarget, kIceBlockKind);
        break;
    default:
        break;
    }
}

// Only the local player and the computer players this client controls pass. A hero without a case,
// such as 2 or 12, has no routine here, and its motion still runs through UpdateCharSkill.
void GameScene::UpdateMyCharSkill(UserInfor* user)
{
    if (!user || !(UtilChar::IsMy(*user) || UtilChar::IsMyControlAI(*user)))
        return;
    switch (user->btChar)
    {
    case 1:
        UpdateAssaultSkill(user);
        break;
    case 3:
        UpdateBomberSkill(user);
        break;
    case 5:
        UpdateGhostSkill(user);
        break;
    case 7:
        UpdateLauncherSkill(user);
        break;
    case 10:
        UpdateDesperadoSkill(user);
        break;
    case 11:
        UpdateMyocatSkill(user);
        break;
    case 13:
        UpdateCarogSkill(user);
        break;
    case 14:
        UpdateWheellegSkill(user);
        break;
    case 15:
        UpdateCreamySkill(user);
        break;
    case 16:
        UpdateAirSkill(user);
        break;
    case 18:
        UpdateBlade(user);
        break;
    case 19:
        UpdateSwinySkill(user);
        break;
    case 20:
        UpdateMagoSkill(user);
        break;
    case 21:
        UpdatePlugSkill(user);
        break;
    case 22:
        UpdateChooChooSkill(user);
        break;
    case 24:
        UpdateCookerSkill(user);
        break;
    case 25:
        UpdateBavaSkill(user);
        break;
    case 26:
        UpdateMushSkill(user);
        break;
    default:
        break;
    }
}

// Each hero's moments, then its end; an end inside the moments stops the later ones of the step.
void GameScene::UpdateCharSkill(UserInfor* user)
{
    if (!user || !UtilChar::IsInState(*user, kSkill))
        return;
    // Copied before the cases run, so a motion started or ended inside a case cannot shift the
    // moments tested later in the same step.
    const float m = user->fMotionTime;
    const float pm = user->fPrevMotionTime;
    const float s = user->fSkillTime;
    const float ps = user->fPrevSkillTime;
    // atM reads the motion clock and atS the skill clock; they are separate, so a moment must stay
    // on its own clock. A step from 0.29 to 0.31 fires 0.3, and the next step, starting at 0.31,
    // does not. A long step fires each moment it passes.
    auto atM = [m, pm](float t) { return Crossed(pm, m, t); };
    auto atS = [s, ps](float t) { return Crossed(ps, s, t); };
    auto end = [this, user] { OffMotion(user, kSkill); };
    const pf::Float3 at = user->vPosition;

    switch (user->btChar)
    {
    case 1:
        if (m > CharStatusCalculator::GetSkillHoldingTime(1))
            end();
        break;
    case 3:
        // Hero 3 runs from 0.1 to 0.34, about a quarter of a second: the second input is set to 1
        // at the start and both are cleared at the stop. In the tutorial the hero gets no movement
        // and stays in place.
        if (atS(0.34f))
        {
            OffMotion(user, kMove);
            user->fMoveInput[0] = user->fMoveInput[1] = 0.0f;
            StartEffect(*user);
        }
        if (atS(0.1f))
        {
            user->fMoveInput[0] = 0.0f;
            if (Cloud::GameData::GetIsTutorial())
                user->fMoveInput[1] = 0.0f;
            else
            {
                user->fMoveInput[1] = 1.0f;
                OnMotion(user, kMove, true);
            }
        }
        if (m > 0.8f)
            end();
        break;
    case 5:
        if (m > 1.61f)
            end();
        break;
    case 6:
        if (atM(0.3f))
        {
            const pf::Float3 f = Facing(*user);
            // The cross product with the up vector gives the sideways direction. The first effect
            // starts 11 to one side and 5.3 ahead, and going back 22 puts the second one 11 to the
            // other side.
            const pf::Float3 r = f.cross(kUp).normalized();
            const pf::Float3 p1 = ModelPosition(*user) + r * 11.0f + f * 5.3f;
            StartEffect(*user, p1);
            StartEffect(*user, p1 - r * 22.0f);
        }
        if (m > CharStatusCalculator::GetSkillHoldingTime(*user))
            end();
        break;
    case 7:
    {
        const float invoke = CharStatusCalculator::GetSkillInvokeTime(*user);
        // The explosion is tested before the end, so the step that passes the invoke time still
        // shows it. The end needs a time beyond it; a step landing exactly on it explodes now and
        // ends on the next.
        if (atM(invoke) && !IsZero(user->vSkillAimDir))
        {
            StartEffect(*user, user->vSkillAimDir);
            PlaySound("grenade_expolsion.ogg", user->vSkillAimDir, kLoudRange);
        }
        if (m > invoke)
            end();
        break;
    }
    case 8:
        if (atM(1.0f))
            StartEffect(*user);
        if (m > 1.1f && user->pCharModel)
        {
            // The cloak: faded, and gone from the other side's view.
            user->pCharModel->setOpacity(kSeeThroughOpacity);
            for (pf::SceneNode* costume : user->pCostumeModel)
                if (costume)
                    costume->setOpacity(kSeeThroughOpacity);
            if (user->pBodyModel[0])
                user->pBodyModel[0]->setOpacity(kSeeThroughOpacity);
            // The user's own team still sees the faded figure; for the other side the whole model
            // is hidden.
            if (!UtilTeam::IsSameTeam(user, UserInfoManager::MyClient))
                user->pCharModel->setVisible(false);
            end();
        }
        else if (m > 1.1f)
            end();
        break;
    case 9:
        if (m > 0.5f)
            end();
        break;
    case 10:
    {
        // Four volleys of seven effects, 28 in all. Each effect is scattered up to 15 to either
        // side and up to 15 upwards, 3 ahead of the model, and the scatter is drawn anew on each
        // client.
        static constexpr float kVolley[] = {1.162f, 1.26f, 1.351f, 1.442f};
        for (float t : kVolley)
        {
            if (!atM(t))
                continue;
            const pf::Float3 f = Facing(*user);
            const pf::Float3 r = f.cross(kUp).normalized();
            for (int i = 0; i < 7; ++i)
            {
                const float a = UtilMath::RandomValue(-15.0f, 15.0f);
                const float b = UtilMath::RandomValue(0.0f, 15.0f);
                StartEffect(*user, ModelPosition(*user) + r * a + kUp * b + f * 3.0f);
            }
        }
        if (atM(0.5f))
            GameSoundMgr::s_inst.PlaySkillVoice(*user, at, kEverywhere);
        for (int k = 0; k < 8; ++k)
            if (atM(1.66f + 0.035f * static_cast<float>(k)))
            {
                GameSoundMgr::s_inst.PlaySkill(*user, at, kEverywhere);
                ShowDesperadoSkillEffect(user);
            }
        if (m > 1.6333f)
        {
            if (UtilChar::IsMy(*user) && user->pCharModel)
                SetShown(user->pCharModel->getChildByTag(kTagModelMuzzleLight), false);
            end();
        }
        break;
    }
    case 11:
        for (float t : {0.3f, 0.6f, 0.9f})
            if (atS(t))
                StartEffect(*user);
        // The end is tested first and leaves the case, so a step that reaches 1.44 does not go on
        // to change the movement of a finished skill.
        if (atS(1.44f))
        {
            end();
            break;
        }
        if (atS(1.1f))
        {
            OffMotion(user, kMove);
            user->fMoveInput[0] = user->fMoveInput[1] = 0.0f;
        }
        // The forward run starts here and is stopped at 1.1, a full second later on the skill
        // clock.
        if (atS(0.1f))
        {
            user->fMoveInput[0] = 0.0f;
            user->fMoveInput[1] = 1.0f;
            OnMotion(user, kMove, true);
        }
        break;
    case 12:
        if (atM(0.45f))
        {
            end();
            // Set after the motion has ended, and only while the hold start is above zero, so the
            // skill goes on without its motion. GetSecondDamageType asks IsUsingSkill rather than
            // the motion bit.
            if (user->fSkillHoldStart > 0.0f)
                user->bHeroSkill = true;
            StartEffect(*user);
        }
        break;
    case 13:
        for (float t : {0.5f, 0.62f, 1.3f, 1.42f})
            if (atM(t))
                GameSoundMgr::s_inst.PlaySkillS(13, at, kLoudRange);
        if (atM(0.1f))
            StartEffect(*user);
        // The length comes from the character data and not from the clip; a shorter setting time
        // than 1.42 s would cut off the last of the sounds above.
        if (atM(Cloud::CharData::GetKarogTimeForSettingTurret()))
            end();
        break;
    case 14:
        // Voice and end both happen on the first step, so this motion lasts a single step and the
        // voice cannot repeat.
        GameSoundMgr::s_inst.PlaySkillVoice(*user, at, kEverywhere);
        end();
        break;
    case 15:
        if (atM(0.1f))
            StartEffect(*user);
        if (m > Cloud::CharData::GetPupuTimeForSettingTrap())
            end();
        break;
    case 16:
        StartEffect(*user);
        end();
        break;
    case 17:
        if (atM(0.1f))
            StartEffect(*user);
        if (m > 0.5f)
            end();
        break;
    case 18:
        // The dash is over: direction and push are cleared first, then one move of zero time is
        // run with the move motion on, so that the mover works with the cleared values before the
        // motion goes off.
        if (atS(0.32f))
        {
            user->vDashDir = pf::Float3{};
            user->vPushVelocity = pf::Float3{};
            OffMotion(user, kJump);
            OnMotion(user, kMove, true);
            UserMoveSystem::Move(*this, *user, 0.0f);
            OffMotion(user, kMove);
            // A dash that hit something ends at 0.32, one that missed runs on to 0.72. The count
            // is zeroed on both ways out, so the next dash starts from zero.
            if (Cloud::CharData::GetBladeHitCount() != 0)
            {
                end();
                Cloud::CharData::SetBladeHitCount(0);
                break;
            }
        }
        if (atS(0.72f))
        {
            Cloud::CharData::SetBladeHitCount(0);
            end();
        }
        break;
    case 19:
        // The skill ends first, so the single move of zero time already runs without the skill
        // motion. The move motion is on just for that call.
        end();
        OnMotion(user, kMove, true);
        UserMoveSystem::Move(*this, *user, 0.0f);
        OffMotion(user, kMove);
        break;
    case 20:
        // Only for the local player: other users' effect was already started in OnMotionSkill, and
        // without this test they would show it twice.
        if (UtilChar::IsMy(*user) && atM(0.1f))
            StartEffect(*user);
        if (atM(CharStatusCalculator::GetSkillInvokeTime(*user)))
            end();
        break;
    case 21:
        if (atM(Cloud::CharData::GetPlugTimeForSettingDrone()))
            end();
        break;
    case 22:
        // Its one step is the stim pack; nothing keeps the motion after it.
        end();
        break;
    case 25:
        // Tested against a level and not a moment, so a jump that begins later in the skill is
        // cancelled too.
        if (s >= 0.1f && UtilChar::IsInState(*user, kJump))
            OffMotion(user, kJump);
        if (m > 1.1f)
            end();
        break;
    case 27:
        if (m > 2.0f)
            end();
        break;
    case 2:
    case 24:
    case 26:
    case 28:
        if (m > 1.1f)
            end();
        break;
    default:
        // Heroes 4 and 23 do not end here: 4 ends at its start, 23 with its tank.
        break;
    }
}

unsigned char GameScene::GetSecondDamageType(const UserInfor* user) const
{
    // Zero stands for no second damage type. It is the answer for a missing user, for one not
    // using a skill, and for heroes other than 1 and 12.
    if (!user || !UtilChar::IsUsingSkill(*user, true))
        return 0;
    if (user->btChar == 12)
        return kDamageIronSkill;
    if (user->btChar == 1)
        return kDamageAssaultSkill;
    return 0;
}

// The user passed in is ignored: the effect is shown on the local player's own model.
void GameScene::PlayKnivesEffect(UserInfor*)
{
    UserInfor* me = UserInfoManager::MyClient;
    EffectManager* effects = Manager::Effect();
    if (!me || !me->pCharModel || !effects)
        return;
    // The name is the only link to the node, so it must be set before the node joins the model;
    // without it each call would add another one. A new model has no such child and gets its own
    // at the next call.
    pf::SceneNode* knives = me->pCharModel->getChildByName(kKnivesNodeName);
    if (!knives)
    {
        knives = effects->CreateEffect<pf::Billboard>(EffectHelper::KNIVES);
        if (!knives)
            return;
        knives->setName(kKnivesNodeName);
        me->pCharModel->addChild(knives);
    }
    EffectManager::PlayEffect(knives, kKnivesOffset);
}

// Puts the scene back to the start of a round without building it anew: interface first, then
// clocks and mode, then users and items, and last the managers that keep entities, buffs and
// effects.
void GameScene::BombModeResetRound()
{
    if (std::list<pf::SceneNode*>* hidden = Cloud::GUIData::GetHideUIToGameEnd())
        for (pf::SceneNode* node : *hidden)
            SetShown(node, true);
    const MyClientData* data = Common::GetMyClientData();
    // With automatic fire on, the button is left as it is. Without client data the setting is
    // unknown and the button is shown.
    if (pf::Button* shoot = Cloud::InputData::GetShootButton())
        if (!(data && data->bAutoFire))
            shoot->setVisible(true);
    SetShown(getChildByTag(kTagScorePanel), false);
    ResetGrenadeCoolTime(true);
    // The game clock returns to zero, so stamps taken from it in the last round, such as
    // fSkillHoldStart, no longer fit; the users are reset after this.
    Cloud::GameData::SetGameTime(0.0f);
    UpdateCounterSystem::Reset();
    Cloud::GameData::SetAITime(0.0f);
    Cloud::GameData::SetPumpMotionStartTime(0.0f);
    Cloud::CharData::SetSkillTime(0.0f);
    GameModeLoad(Cloud::MapData::GetMode());
    if (UserInfoManager* users = Manager::User())
        users->ForEach([this](UserInfor& user) { ResetUserForBombModeRound(user); });
    if (ItemManager* items = Cloud::GameData::GetItemManager())
        items->InitItem();
    // -1 stands for no pump sound. It must be ruled out before the cast, which would turn it into
    // the largest unsigned number.
    const int pumpSound = Cloud::GameData::GetPumpMotionSoundIndex();
    if (pumpSound != -1)
        GameSoundMgr::s_inst.StopEffect(static_cast<std::uint32_t>(pumpSound));
    if (UIBuff* buffs = Cloud::GUIData::GetBuffUI())
        buffs->Init();
    ResetBottle(true);
    // The cast gives null both when no child has the tag and when the child is of another type, so
    // the list is emptied only if it is there.
    if (auto* list = dynamic_cast<pf::ListView*>(getChildByTag(kTagKillFeedList)))
        list->removeAllItems();
    ResetCoolTime(true);
    if (CEntityObjectMgr::m_pThis)
    {
        // Released before it is initialized, so nothing from the last round is carried over; the
        // scene is handed over last, once the manager is set up again.
        CEntityObjectMgr::m_pThis->Release();
        CEntityObjectMgr::m_pThis->Initialize();
        CEntityObjectMgr::m_pThis->SetGameScene(this);
    }
    if (CBuffManager::m_pThis)
    {
        CBuffManager::m_pThis->Release();
        CBuffManager::m_pThis->Initialize();
    }
    if (CEffectMgr::m_pThis)
    {
        CEffectMgr::m_pThis->Release();
        CEffectMgr::m_pThis->Initialize();
    }
    UpdatePossibleJump();
    HideMapLoadingScreen();
    MapObjects::Clear();
    Cloud::GameData::SetSendContribPacketTime(0.0f);
}
