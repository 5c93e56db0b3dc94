// Damage messages applied to users, snails and entity objects; item heals and hero changes.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Hero/CEntityObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/EscortMode.h"
#include "Mode/ModeMgr.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"
#include "System/CharStatusCalculator.h"
#include "System/SystemShotLine.h"
#include "System/UserMoveSystem.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalUserCount.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cstdio>

namespace
{

// Applies damage and healing messages to users, escort snails and entity objects, then shows the
// outcome as sounds, hit sprites, status messages and floating numbers. Damage receives the new
// health and barrier as absolute values, derives the loss from what the user still holds, and on a
// fresh kill goes through the mode objects to OnMotion. The snail and object handlers follow a
// shorter version of that path. They share FloatingDamageSprite, which reuses a pool of labels
// kept in Cloud::GUIData. The item functions at the end write health or hero directly and refuse
// users who are dead or ice locked.
constexpr const char* kLogTag = "GameScene";
// Single bits of uState, so that a test can combine them, as in kStateDead | kStateIceLocked.
// GameSceneDeath.cpp repeats 16 and 8192 under the names kDead and kFrozen, so both places have to
// change together.
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateJumpMap = 4096;
constexpr unsigned int kStateIceLocked = 8192;
constexpr unsigned char kTypeGrenade = 6;
constexpr unsigned char kTypeFall = 7;
constexpr unsigned char kTypeHeal = 12;
constexpr unsigned char kTypeNoFlash = 14;
constexpr unsigned char kTypePurple = 15;
constexpr unsigned char kTypeHeal2 = 24;
constexpr unsigned char kTypeBodyHeal = 28;
// A hurt packet of this type has no offset fields; ProcessGetHurtEntityObject must skip them or it
// would read the fields that follow wrongly.
constexpr unsigned char kTypeNoOffset = 22;
constexpr unsigned char kHurtItemHeal = 104;
constexpr unsigned char kGrenadeFlash = 1;
constexpr unsigned char kGrenadeSmoke = 2;
constexpr unsigned char kHeroCloak = 8;
constexpr unsigned char kHeroStim = 22;
constexpr unsigned char kModeDeath = 1;
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeCaptureSarn = 3;
constexpr unsigned char kModeBattleRoyalSolo = 6;
constexpr unsigned char kModeIceBang = 9;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kCartridgeIce = 6;
constexpr int kTagModelPump = 2;
constexpr int kDeadBodyNode = 1; // body node 1 is the fallen body
constexpr float kDeadBodyLift = 0.8f;
constexpr float kSnailDeadHeight = 0.8f;
constexpr unsigned char kHeroHealSound = 2;
constexpr int kGameStatePlaying = 1;
constexpr float kStackSeconds = 0.05f;
constexpr float kStackStep = 50.0f;
constexpr float kLabelRise = 170.0f;
constexpr float kLabelFontSize = 32.0f;
constexpr short kYellowUpTo = 50;
const pf::Rgba8 kPurple{139, 0, 255, 255};

// For these two types the hurt packet carries a distance, and the floating number's colour goes
// through the distance calculation.
bool IsGunHit(unsigned char type)
{
    return type == 1 || type == 2;
}

// Wider than IsGunHit: types 1 to 4 all take the attacker's current slot as the kill cause.
bool IsWeaponHit(unsigned char type)
{
    return type >= 1 && type <= 4;
}

// A null or non-model node fails the cast and counts as out of view, as does a missing camera, so
// callers may pass pCharModel unchecked.
bool InView(pf::SceneNode* model)
{
    const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    auto* drawn = dynamic_cast<pf::ModelNode*>(model);
    return camera != nullptr && drawn != nullptr && camera->isVisibleInFrustum(drawn->getWorldBox());
}

// The drawn position wins over the stored one, so effects sit on the model as it is seen;
// vPosition serves users without a model.
pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel ? user.pCharModel->getPosition3D() : user.vPosition;
}

// The colour team the user's models and billboards wear.
unsigned char ColourOf(const UserInfor& user)
{
    return user.btStartTeam;
}

void StopPull(UserInfor& user)
{
    // A zero velocity stands for "not being pulled", so the effect node is left alone then.
    if (user.vPushVelocity.isZero())
        return;
    user.vPushVelocity = pf::Float3();
    if (pf::SceneNode* effect = user.pSkillEffectNode[UserInfor::kPullEffectNode])
        effect->setVisible(false);
}

// A standing corpse hit again falls flat: the model gives way to the fallen-body picture, laid along the
// model's front on the ground.
void LayDownCorpse(UserInfor& user)
{
    pf::ModelNode* model = user.pCharModel;
    if (model == nullptr)
        return;
    model->setVisible(false);
    pf::SceneNode* body = user.pBodyModel[kDeadBodyNode];
    if (body == nullptr)
        return;
    // The picture's y axis is laid along the model's front and its z axis, the face, points up.
    // With front (0,0,1) the x column is front x up = (-1,0,0), which keeps the basis
    // right-handed. The last column lifts the picture by 0.8 above the model's position.
    const pf::Float3 front = model->getNodeToWorldTransform().forward();
    const pf::Float3 up(0.0f, 1.0f, 0.0f);
    pf::Matrix4 flat;
    flat.setColumn(0, pf::Float4{front.cross(up).normalized(), 0.0f});
    flat.setColumn(1, pf::Float4{front, 0.0f});
    flat.setColumn(2, pf::Float4{up, 0.0f});
    flat.setColumn(3, pf::Float4{0.0f, kDeadBodyLift, 0.0f, 1.0f});
    body->setAdditionalTransform(flat);
    body->setPosition3D(model->getPosition3D());
    body->setVisible(true);
    user.bDeadBodyShown = true;
}

// A shot by a user whose shots this client does not draw itself.
bool DrawsForeignShot(const UserInfor& attacker, unsigned char type)
{
    // A user steered by this client has another uUserSeq but carries this client's number in
    // uControlUserSeq, so both have to differ.
    const unsigned int mine = UtilChar::GetSafeMyUserSequence();
    return attacker.uUserSeq != mine && attacker.uControlUserSeq != mine &&
           (IsGunHit(type) || type == kTypeNoFlash);
}

void AddForeignShotLine(const UserInfor& attacker, const pf::Float3& end)
{
    // Slots 0 and 1 map to the billboards from kShotMain on; a higher slot has no billboard to
    // start the line from.
    const unsigned char slot = attacker.btCurWeaponSlot;
    if (slot >= 2 || attacker.pShotBillboard[GameScene::kShotMain + slot] == nullptr)
        return;
    const pf::Float3 start =
        attacker.pShotBillboard[GameScene::kShotMain + slot]->getNodeToWorldTransform().translation();
    SystemShotLine::Add(start, end, pf::RgbaF(0.0f, 0.0f, 0.0f, 0.0f));
}

// The label's kept show action (pop in, stay, rise and fade, hide) is replayed.
void ShowLabel(pf::Label* label, int damage, float offset)
{
    // Sixteen bytes hold any 32-bit int: at most eleven characters plus the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", damage);
    label->setString(text);
    const pf::Extent2 size = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    // Offset moves the number sideways from the screen centre. With origin (0,0), a visible size
    // of 1280 x 720 and offset 50, the label lands at (690, 530).
    label->setPosition(
        pf::Float2(origin.x + size.width * 0.5f + offset, origin.y + size.height * 0.5f + kLabelRise));
    label->setVisible(true); // at once: the next number must find it in use
    // The user data must be null or a pf::Action, since the static cast cannot check it. The same
    // action object is run each time, so it is stopped first to start over.
    if (auto* show = static_cast<pf::Action*>(label->getUserData()))
    {
        label->stopAction(show);
        label->runAction(show);
    }
}

// The limit itself is still yellow: 50 gives yellow, 51 gives red.
pf::Rgba8 RedOrYellow(short damage)
{
    return damage > kYellowUpTo ? pf::Rgba8(255, 0, 0, 255) : pf::Rgba8(255, 255, 0, 255);
}

} // namespace

// The order matters: grenade effects come first and may end the call, then the loss is computed,
// the new values are stored, a fresh kill is processed, and the sprites and number are drawn last.
// point is a world position for grenades and an offset from the model for other types; it may be
// null, as may attacker.
void GameScene::Damage(UserInfor* user, short hp, short barrier, unsigned char type, pf::Float3* point,
                       UserInfor* attacker, float distance, short)
{
    if (user == nullptr)
        return;
    UserInfor* me = UserInfoManager::MyClient;
    const bool mine = user == me;
    const unsigned char mode = Cloud::MapData::GetMode();
    const float now = Cloud::GameData::GetGameTime();

    if (type == kTypeGrenade && attacker != nullptr)
    {
        const unsigned char grenade = attacker->btThrow;
        // An unknown kind drops the whole message, so neither the explosion nor the new health and
        // barrier are applied.
        if (grenade < 1 || grenade > 9)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                     "grenade kind %u of user %u: damage dropped", grenade,
                                     attacker->uUserSeq);
            return;
        }
        // The explosion comes before the early returns below, so a smoke or flash grenade still
        // goes off for the local player.
        GrenadeEx(attacker, point ? *point : user->vPosition);
        if (const StGrenadeData* row = attacker->pGrenadeData)
        {
            if (mine)
            {
                // Smoke ends here for the local player, leaving his health and barrier untouched
                // by this message.
                if (row->m_byEffectKind == kGrenadeSmoke)
                    return;
                if (row->m_byEffectKind == kGrenadeFlash)
                {
                    if (point && isFlashEffect(user, *point) && !UtilChar::IsInState(*user, kStateDead))
                    {
                        if (pf::SceneNode* white = getChildByName(kWhiteOutName))
                        {
                            // Opacity is zeroed and the running fade stopped so that a second
                            // flash starts over instead of competing with the first. The sequence
                            // lasts 0.1 + 2.4 + 2.0 = 4.5 seconds, then hides the node.
                            white->setVisible(true);
                            white->setOpacity(0);
                            white->stopAllActions();
                            white->runAction(
                                pf::Sequence::create({pf::FadeIn::create(0.1f), pf::Delay::create(2.4f),
                                                      pf::FadeOut::create(2.0f), pf::Hide::create()}));
                        }
                        // The other effects must be silenced before the beep starts, or the beep
                        // would be cut off with them.
                        GameSoundMgr::s_inst.StopAllEffects();
                        pf::SceneNode* model = getUserCurrentGrenadeSpr3d(attacker);
                        auto* drawn = dynamic_cast<pf::ModelNode*>(model);
                        // The centre of the grenade's model is preferred as the sound's origin;
                        // the message's point is used when there is no such model.
                        const pf::Float3 at = drawn ? drawn->getWorldBox().center() : *point;
                        GameSoundMgr::s_inst.Play("grenade2_beep.ogg", at, GameSoundMgr::kRangeLoud);
                    }
                    // Without a damage figure in this weapon row the flash ends here. With one,
                    // the local player goes on to the ordinary health update.
                    const StWeaponData* blast = ReferenceManager::Item.GetWeaponByNumType(4, 5);
                    if (blast == nullptr || blast->m_nDamage == 0)
                        return;
                }
            }
            else if (user->btUserType == 2 && row->m_byEffectKind == kGrenadeFlash)
            {
                // The length is drawn anew for each flash: a random value of 0.5 gives 1.5 + 0.75
                // = 2.25 seconds.
                user->fFlashStart = now;
                user->fFlashLength = 1.5f + 1.5f * UtilMath::RandomValue(0.0f, 1.0f);
            }
        }
    }

    // Taken before the kill handling can hide or turn the model, so the hit sprite depends on the
    // view at the moment the message arrived.
    const bool visible = InView(user->pCharModel);
    user->btKillCause[0] = type;
    const short oldHp = user->sHP;
    // Health and barrier are counted as one pool. From 100 + 50 to 100 + 20 the loss is 30; from
    // 40 + 0 to 70 + 0 it is -30, a heal. It must be computed before sHP and sBarrier are
    // overwritten below.
    const short loss = static_cast<short>(oldHp + user->sBarrier - hp - barrier);
    bool hurt = false;
    if (loss > 0)
    {
        // The second branch concerns the local player alone: the skill goes once his remaining
        // health is no more than the value from GetSkillDamage.
        if (user->btChar == kHeroCloak)
            user->fSkillHoldStart = 0.0f; // the cloak's hold runs from its start: no start, no cloak
        else if (mine && user->btChar == kHeroStim && hp <= CharStatusCalculator::GetSkillDamage(kHeroStim))
            MakeSkillUnavailable();
        user->fLastDamageTime = now;
        user->fLastHurtTime2 = now;
        // The user was already down before this hit, so the body is laid flat here; the kill block
        // further on is for users not yet marked dead or ice locked.
        if (oldHp <= 0)
        {
            StopPull(*user);
            LayDownCorpse(*user);
            PlayDeadSprite(ModelPosition(*user), ColourOf(*user));
            if (UtilModeCommon::IsBattleRoyal())
            {
                HideUserCorpseMark(user);
                // A negative custom team matches nobody, so two users without a team are not taken
                // for team-mates.
                if (me && me != user && me->cCustomTeam >= 0 && me->cCustomTeam == user->cCustomTeam)
                    GameSoundMgr::s_inst.Play2D("die.ogg", 0.2f);
            }
        }
        hurt = true;
    }
    // Health rising from exactly 0 is a revival, and is announced like a kill. Ice-bang mode is
    // left out.
    if (mode != kModeIceBang && loss < 0 && oldHp == 0)
        GameStatusMessage(attacker, user, type);

    user->sBarrier = barrier;
    user->sHP = hp;

    // In ice-bang mode a locked user healed to full health scores an unfreeze point for his own
    // team. The attacker, here the one who healed, is passed on for the score label.
    if (mode == kModeIceBang && UtilChar::IsInState(*user, kStateIceLocked) && user->btChar != 0 &&
        hp >= CharStatusCalculator::GetMaxHP(*user, 17))
        UpdateIceModePoint(IceModeConfig::POINT_UNFREEZE, user->btTeam, attacker);

    // Death at 0 or below: the wire may carry a negative health.
    const bool dead = hp <= 0;
    if (hurt && !dead)
        GameSoundMgr::s_inst.Play(UtilMath::RandomValue(2u) == 0 ? "hurt2.ogg" : "hurt3.ogg", user->vPosition,
                                  GameSoundMgr::kRangeBattle);
    // The sign flips because the UI expects the change in health: a loss of 30 is passed as -30.
    ResetHPUI(-loss, user);

    bool killedNow = false;
    // A user already dead or ice locked is not killed twice, so later messages with health at 0 or
    // below give no second kill message, launch or mode callback.
    if (dead && !UtilChar::IsInState(*user, kStateDead | kStateIceLocked))
    {
        killedNow = true;
        if (attacker)
        {
            user->uKiller = attacker->uUserSeq;
            if (IsWeaponHit(type))
            {
                const unsigned char slot = attacker->btCurWeaponSlot;
                user->btKillCause[1] = slot;
                // Slots beyond the two guns record weapon 0.
                user->btKillCause[2] = slot == 0 ? attacker->btWeapon1 : slot == 1 ? attacker->btWeapon2 : 0;
            }
            else if (type == kTypeGrenade)
            {
                // Grenades are recorded as slot 2, following the gun slots 0 and 1, with the
                // grenade kind in place of a weapon number.
                user->btKillCause[1] = 2;
                user->btKillCause[2] = attacker->btThrow;
            }
        }
        StopPull(*user);
        const bool bottleMode = mode == 0 || mode == 8;
        if (bottleMode)
        {
            if (user->bPumping)
            {
                user->bPumping = false;
                const MyClientData* settings = Common::GetMyClientData();
                const int sound = Cloud::GameData::GetPumpMotionSoundIndex();
                // An index of -1 means that no pump sound is playing.
                if (mine && !(settings && settings->bEffectOff) && sound != -1)
                    GameSoundMgr::s_inst.StopEffect(static_cast<std::uint32_t>(sound));
                if (user->pCharModel)
                    if (pf::SceneNode* pump = user->pCharModel->getChildByTag(kTagModelPump))
                        pump->setVisible(false);
            }
        }
        else if (mode == kModeCaptureSarn)
        {
            if (Mode::CaptureSarn* capture = Mode::Mgr::GetCaptureSarn())
                capture->UserDead(*user, mine);
            ResetBottle(true);
        }
        else if (mode == kModeDeath)
        {
            if (Mode::Death* death = Mode::Mgr::GetDeath())
                death->UserDead(*this, *user);
        }
        if (bottleMode)
            if (Mode::Assault* assault = Mode::Mgr::GetAssault())
                assault->UserDead(this, mode, *user);
        // In ice-bang mode running out of health freezes the user instead of killing him, except
        // for a fall, which is a real death.
        if (mode != kModeIceBang || type == kTypeFall)
        {
            // The ice must be shown before the dead motion starts: OnMotionDead takes a visible
            // ice model as the sign to shatter the body instead of playing the death clip. The
            // slot test also guards the index into pWeaponData.
            if (attacker && attacker->btCurWeaponSlot < 2 && IsWeaponHit(type) &&
                ReferenceManager::Item.GetWeaponCartridgeType(
                    attacker->pWeaponData[attacker->btCurWeaponSlot]) == kCartridgeIce &&
                user->pIceModel)
                user->pIceModel->setVisible(true);
            OnMotion(user, static_cast<int>(kStateDead));
        }
        else
        {
            OnMotion(user, static_cast<int>(kStateIceLocked));
            user->bIceLocked = true;
        }
        GameStatusMessage(attacker, user, type);
        if (attacker && attacker->pCharModel)
        {
            // The push comes from the explosion for a grenade and from the attacker otherwise.
            // Height is dropped first so that the victim turns to the source without tilting.
            const pf::Float3 from = type == kTypeGrenade && point ? *point : ModelPosition(*attacker);
            pf::Float3 d = from - ModelPosition(*user);
            d.y = 0.0f;
            d = d.normalized();
            UtilCharSprite::ApplyRotation(user, d);
            // The tilt is added after the turn. For a source at (1,0,0) from the victim, d becomes
            // about (0.894, 0.447, 0) and the launch velocity is its negative, (-0.894, -0.447,
            // 0).
            d.y = 0.5f;
            d = d.normalized();
            user->vLaunchVelocity = pf::Float3() - d;
            user->bLaunch = true;
            user->fAirTime = type == 13 || type == kTypePurple ? -0.1f : type == kTypeGrenade ? 0.0f : 0.1f;
        }
        if (mode == kModeBattleRoyalSolo && user->pCharModel)
            user->pCharModel->setVisible(false);
        if (Cloud::GameData::GetIsTutorial() && attacker != nullptr && attacker == me && TutorialMgr::m_pThis)
            TutorialMgr::m_pThis->AddKillPoint();
    }

    if (visible && point)
    {
        // A grenade's point is already in world space: the billboard stands at the explosion.
        pf::Float3 at = type == kTypeGrenade ? *point : ModelPosition(*user) + *point;
        // A heal of this type is centred on the user, so its offset is ignored.
        if (type == kTypeBodyHeal && loss < 0)
            at = ModelPosition(*user);
        // A cloaked enemy, recognised by a model opacity of exactly 100, gets no hit sprite, since
        // that would give away his position. Team-mates still see it.
        const bool cloaked = user->btChar == kHeroCloak && user->pCharModel &&
                             user->pCharModel->getOpacity() == 100 &&
                             (me == nullptr || me->btTeam != user->btTeam);
        if (!cloaked)
            PlayHurtSprite(at, Cloud::GUIData::GetDamageType(attacker, type), ColourOf(*user), killedNow);
    }
    if (attacker && attacker == me)
        FloatingDamageSprite(attacker, type, loss, distance, false);
    // Tests dead rather than killedNow, so a message about a user already down refreshes the
    // counter as well.
    if (dead && UtilModeCommon::IsBattleRoyal() && m_pUIBRHUD)
        if (UIBattleRoyalUserCount* counter = m_pUIBRHUD->GetUserCount())
            counter->resetBattleRoyalAliveUserCount();
}

// Draws one number for a hit by the local player. A loss below 1 and the fall, heal and no-flash
// types show nothing, so callers can pass heals on unfiltered. notUser is true for snails and
// packet-driven objects, where type 15 gets its own purple.
void GameScene::FloatingDamageSprite(UserInfor* attacker, unsigned char type, short damage, float distance,
                                     bool notUser)
{
    if (attacker == nullptr || damage < 1 || type == kTypeFall || type == kTypeHeal || type == kTypeNoFlash ||
        type == kTypeHeal2)
        return;
    const float now = Cloud::GameData::GetGameTime();
    // Numbers close in time are spread sideways. Hits at 10.00, 10.03 and 10.07 get offsets 0, 50
    // and 100, because the window runs from the previous number and not from the first; a hit at
    // 10.20 returns to 0.
    Cloud::GUIData::SetDamageOffsetX(now < Cloud::CharData::GetLastDamageTime() + kStackSeconds
                                         ? Cloud::GUIData::GetDamageOffsetX() + kStackStep
                                         : 0.0f);
    Cloud::CharData::SetLastDamageTime(now);
    const float offset = Cloud::GUIData::GetDamageOffsetX();

    std::list<pf::Label*>* labels = Cloud::GUIData::GetDamageLabels();
    if (labels == nullptr)
        return;
    if (labels->empty())
    {
        CreateDamageSprite(damage, offset);
        return;
    }
    // The front label is the candidate for reuse. If it is still on screen a new one is created
    // instead, so that no visible number is overwritten.
    pf::Label* label = labels->front();
    if (label->isVisible())
        label = CreateDamageSprite(damage, offset);
    else
    {
        ShowLabel(label, damage, offset);
        // Moving the reused label to the back lets the next number try a different one first.
        labels->pop_front();
        labels->push_back(label);
    }
    if (label == nullptr)
        return;
    pf::Rgba8 colour = RedOrYellow(damage);
    if (IsGunHit(type))
    {
        float extra = 1.0f;
        CalculateShootDamageRateByDist(attacker, type, distance, colour, extra);
    }
    else if (type == kTypePurple && notUser)
        colour = kPurple;
    label->setTextColor(colour);
    label->setFontSize(kLabelFontSize);
}

// Returns null when no label could be loaded; callers have to check before styling it further.
pf::Label* GameScene::CreateDamageSprite(int damage, float offset)
{
    pf::Label* label = LoadDamageSprite();
    if (label == nullptr)
        return nullptr;
    label->setTextColor(RedOrYellow(static_cast<short>(damage)));
    ShowLabel(label, damage, offset);
    return label;
}

// Handles the two escort modes and teams 0 and 1; other input is ignored. hp is the snail's new
// health, from which the escort object returns the damage done.
void GameScene::Damage_Snail(unsigned char team, short hp, unsigned char type, bool, const pf::Float3& point,
                             UserInfor* attacker, float distance)
{
    const unsigned char mode = Cloud::MapData::GetMode();
    if ((mode != kModeEscort && mode != kModeEscortNight) || team > 1)
        return;
    Mode::Escort* escort = Mode::Mgr::GetEscort();
    if (escort == nullptr)
        return;
    const short damage = escort->SnailDamage(this, team, hp);
    pf::ModelNode* snail = escort->GetSnailSprite(team);
    const pf::Float3 at = snail ? snail->getPosition3D() : pf::Float3();
    if (damage > 0)
    {
        if (hp != 0)
            GameSoundMgr::s_inst.Play("snall.ogg", at, GameSoundMgr::kRangeBattle);
        else
        {
            escort->SnailDead(team, kSnailDeadHeight);
            GameSoundMgr::s_inst.Play("char_explosion.ogg", at, GameSoundMgr::kRangeBattle);
        }
        if (mode == kModeEscortNight)
        {
            // Damage to one team's snail scores for the other team. With 30 damage to snail 1,
            // Sarn points go from 200 to 230.
            if (team != 0)
                Cloud::GameData::SetSnailSarnPoint(Cloud::GameData::GetSnailSarnPoint() + damage);
            else
                Cloud::GameData::SetSnailTormoPoint(Cloud::GameData::GetSnailTormoPoint() + damage);
            UpdateScoreUI();
        }
    }
    if (escort->SnailIsVisible(Cloud::CameraData::GetCamera(), team))
        PlayHurtSprite(at + point, Cloud::GUIData::GetDamageType(attacker, type), team, false);
    if (attacker && attacker == UserInfoManager::MyClient)
        FloatingDamageSprite(attacker, type, damage, distance, true);
}

void GameScene::Damage_Object(CEntityObject* object, short hp, unsigned char type, const pf::Float3& point,
                              UserInfor* attacker, float distance)
{
    if (object == nullptr || attacker == nullptr)
        return;
    // Read before ProcessGetHurt changes the health, because the floating number is the difference
    // between the two.
    const short old = object->GetHP();
    // Negative health is clamped to 0, so the object is never handed a value below it.
    object->ProcessGetHurt(hp < 0 ? 0 : hp);
    const pf::Float3 at = object->GetModelPosition() + point;
    if (DrawsForeignShot(*attacker, type))
        AddForeignShotLine(*attacker, at);
    PlayHurtSprite(at, Cloud::GUIData::GetDamageType(attacker, type), ColourOf(*attacker), false);
    if (attacker == UserInfoManager::MyClient)
        FloatingDamageSprite(attacker, type, static_cast<short>(old - object->GetHP()), distance, false);
    if (Mode::SingleTraining::IsIn(this) && object->GetHP() < 1)
        Mode::SingleTraining::DeadTarget(*this, *object);
}

// Reads one hurt packet and returns 1 when it was handled in full, 0 when the game is not running,
// the data is too short, or the object or attacker is unknown. Nothing changes until the whole
// packet has been read.
unsigned char GameScene::ProcessGetHurtEntityObject(int, const char* data, int length, unsigned char,
                                                    int position)
{
    if (Cloud::GameData::GetGameState() != kGameStatePlaying)
        return 0;
    // The field order below is the wire order and must not change: attacker, type, object, damage,
    // health, then the optional offset and distance. GetDataFromPacket returning true means the
    // read failed.
    std::uint32_t attackerSeq = 0;
    std::uint8_t type = 0;
    std::uint32_t objectId = 0;
    std::int16_t damage = 0;
    std::int16_t hp = 0;
    pf::Float3 offset;
    float distance = 0.0f;
    if (GetDataFromPacket(attackerSeq, data, position, length) ||
        GetDataFromPacket(type, data, position, length) ||
        GetDataFromPacket(objectId, data, position, length) ||
        GetDataFromPacket(damage, data, position, length) || GetDataFromPacket(hp, data, position, length))
        return 0;
    if (type != kTypeNoOffset && (GetDataFromPacket(offset.x, data, position, length) ||
                                  GetDataFromPacket(offset.y, data, position, length) ||
                                  GetDataFromPacket(offset.z, data, position, length)))
        return 0;
    if (IsGunHit(type) && GetDataFromPacket(distance, data, position, length))
        return 0;
    CEntityObject* object =
        CEntityObjectMgr::m_pThis ? CEntityObjectMgr::m_pThis->FindEntityObject(objectId) : nullptr;
    if (object == nullptr)
        return 0;
    // Health is applied before the attacker is looked up, so the object stays up to date even if
    // the attacker is not known here and the call returns 0.
    object->ProcessGetHurt(hp);
    UserInfor* attacker = FindUser(attackerSeq);
    if (attacker == nullptr)
        return 0;
    const pf::Float3 base = GetNodePosition3DOrZero(object->GetSprite3D());
    if (DrawsForeignShot(*attacker, type))
        AddForeignShotLine(*attacker, base + offset);
    if (object->NeedPlayHurtSprite())
    {
        const unsigned char own = ColourOf(*attacker);
        // An object on the other side wears the opposite colour: an attacker of team 0 gives 1,
        // and any other team gives 0.
        const unsigned char colour = object->IsSameTeam(attacker) ? own : own == 0 ? 1 : 0;
        PlayHurtSprite(base + offset, type, colour, false);
    }
    if (attacker == UserInfoManager::MyClient)
        FloatingDamageSprite(attacker, type, damage, distance, true);
    return 1;
}

void GameScene::CharHealByItem(UserInfor* user, short hp)
{
    if (user == nullptr || UtilChar::IsInState(*user, kStateDead | kStateIceLocked) || user->sHP == hp)
        return;
    // Kept for the UI, which needs the change: going from 40 to 65 passes 25.
    const short old = user->sHP;
    user->sHP = hp;
    ResetHPUI(hp - old, user);
    if (InView(user->pCharModel))
    {
        PlayHurtSprite(ModelPosition(*user), kHurtItemHeal, ColourOf(*user), false);
        if (user == UserInfoManager::MyClient)
            GameSoundMgr::s_inst.PlaySkillS(kHeroHealSound, ModelPosition(*user), GameSoundMgr::kRangeBattle);
    }
}

void GameScene::ChangeCharByItem(UserInfor* user, unsigned char hero, short hp, short barrier)
{
    if (user == nullptr || UtilChar::IsInState(*user, kStateDead | kStateIceLocked) || user->btChar == hero)
        return;
    // A jump-map user needs the lighter reset: ClearUser zeroes uState and would wipe the jump-map
    // bit. Both resets must run while btChar is still the old hero, because they look at it to end
    // that hero's skill.
    if (UtilChar::IsInState(*user, kStateJumpMap))
        ClearJumpMapUser(user);
    else
        ClearUser(user);
    user->btChar = hero;
    user->sHP = hp;
    user->sBarrier = barrier;
    // The maximums follow the new hero and have to be set before ResetHPUI redraws the bars.
    user->iMaxHP = CharStatusCalculator::GetMaxHP(hero, 17);
    user->iMaxBarrier = CharStatusCalculator::GetMaxBarrier(hero);
    UpdateCharSpr(user);
    ChangeCharColorByItem(user);
    ResetHPUI(0, user);
    PlayRespawnSprite(user->vPosition, ColourOf(*user));
    // A step of zero seconds runs the movement code once for the rebuilt model without letting
    // time pass.
    UserMoveSystem::Move(*this, *user, 0.0f);
    if (user == UserInfoManager::MyClient)
    {
        CreateSkillCountUI();
        ResetCoolTime(true);
    }
}

void GameScene::HideUserCorpseMark(UserInfor* user)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    pf::SceneNode* mark = user->pCharModel->getChildByTag(kTagModelCorpseMark);
    if (mark == nullptr)
        return;
    // The icon runs actions of its own, so it is stopped separately from the mark that holds it.
    if (pf::SceneNode* icon = mark->getChildByTag(1))
        icon->stopAllActions();
    mark->stopAllActions();
    mark->setVisible(false);
}
