// The character step: moves, turns, animates and arms the tutorial's cast, and shows the story's
// speech balloon over the speaker.
#include "Guide/TutorialMgr.h"
#include "Guide/TutorialSeq.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cstring>

namespace
{

// Each motion is a single bit, so several can be on in uState at once and Off can clear one
// without touching the others.
constexpr unsigned int kMove = 1;
constexpr unsigned int kJump = 2;
constexpr unsigned int kBit4 = 4;
constexpr unsigned int kShot = 8;
constexpr unsigned int kDead = 16;
constexpr unsigned int kJumpReady = 32;
constexpr unsigned int kReload = 64;
constexpr unsigned int kSkill = 256;
constexpr short kAliveHP = 19;
constexpr unsigned int kPlayerSeq = 1;
constexpr float kBalloonHeight = 8.0f;
constexpr float kBalloonLeft = 40.0f;
// Where a turn faces when its named target is not in the manager's map.
const pf::Float3 kBottlePoint{-25.0f, 0.0f, 315.0f};
constexpr const char* kBalloonAtlas = "basic16_a4.pvr.ccz";

TutorialMgr* Mgr()
{
    return TutorialMgr::m_pThis;
}

GameScene* Scene()
{
    return Mgr() != nullptr ? Mgr()->GetScene() : nullptr;
}

// The model's position wins over vPosition when there is a model, so code that places a user has
// to set both.
pf::Float3 ModelPos(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

// From the model to the point along the ground, normalised.
pf::Float3 GroundDirection(const UserInfor& user, const pf::Float3& to)
{
    // Both heights are zeroed before subtracting, so the result has no tilt: from (0, 5, 0) to (3,
    // 9, 4) gives (3, 0, 4), normalised to (0.6, 0, 0.8).
    pf::Float3 from = ModelPos(user);
    pf::Float3 target = to;
    from.y = 0.0f;
    target.y = 0.0f;
    return (target - from).normalized();
}

// Goes through the scene when there is one; otherwise the bit is set straight in uState.
void On(UserInfor& user, unsigned int motion)
{
    if (GameScene* scene = Scene())
        scene->OnMotion(&user, static_cast<int>(motion));
    else
        user.uState |= motion;
}

void Off(UserInfor& user, unsigned int motion)
{
    if (GameScene* scene = Scene())
        scene->OffMotion(&user, static_cast<int>(motion));
    else
        user.uState &= ~motion;
}

// Picks the balloon's part of the atlas as x, y, width and height: "D" starts at (170, 0) and is
// 180 by 140. Other letters give a default rectangle.
pf::Rect2 BalloonRect(const std::string& letter)
{
    if (letter == "A")
        return pf::Rect2(0, 0, 170, 140);
    if (letter == "B")
        return pf::Rect2(0, 140, 170, 170);
    if (letter == "C")
        return pf::Rect2(0, 310, 170, 170);
    if (letter == "D")
        return pf::Rect2(170, 0, 180, 140);
    if (letter == "E")
        return pf::Rect2(170, 140, 180, 170);
    return pf::Rect2();
}

} // namespace

bool StTutorialCharacterSeq::IsAlive(const UserInfor& user)
{
    // The comparison is strict: health 20 counts as alive, 19 does not.
    return !UtilChar::IsState(user, kDead) && user.sHP > kAliveHP;
}

bool StTutorialCharacterSeq::IsMoving(const UserInfor& user)
{
    return UtilChar::IsState(user, kMove);
}

pf::Float3 StTutorialCharacterSeq::RotateDirection(const UserInfor& user) const
{
    // A named target takes precedence over m_vTargetRot.
    if (!m_strTarget.empty())
    {
        const UserInfor* target = Mgr() != nullptr ? Mgr()->GetUserInforFromMap(m_strTarget) : nullptr;
        return GroundDirection(user, target != nullptr ? ModelPos(*target) : kBottlePoint);
    }
    // Here m_vTargetRot is a point to face, not a set of angles. From (10, 3, 0) towards (10, 0,
    // 5) the direction is (0, 0, 1). Only the user's height is zeroed, so a height in the setting
    // tilts the result.
    pf::Float3 from = ModelPos(user);
    from.y = 0.0f;
    return (m_vTargetRot - from).normalized();
}

void StTutorialCharacterSeq::StartWalk(UserInfor& user)
{
    // The player's user loses bIsPlayer for the scripted walk; ProcessScript or Skip gives it back
    // once the move bit is off.
    if (user.uUserSeq == kPlayerSeq)
        user.bIsPlayer = false;
    // The destination is set before the move bit, so whatever reacts to the bit finds the new
    // target.
    user.vMoveTarget = m_vTargetPos;
    On(user, kMove);
    if (user.uUserSeq != kPlayerSeq)
        UtilCharSprite::ApplyRotation(&user, GroundDirection(user, m_vTargetPos));
    m_bStarted = true;
}

void StTutorialCharacterSeq::StartJump(UserInfor& user)
{
    user.vMoveTarget = m_vTargetPos;
    // The ready bit is one of the two that ProcessScript waits on, so the step cannot end before
    // the jump has begun.
    On(user, kJumpReady);
    On(user, kMove);
    UtilCharSprite::ApplyRotation(&user, GroundDirection(user, m_vTargetPos));
    m_bStarted = true;
}

void StTutorialCharacterSeq::Enter(UserInfor& user)
{
    user.bSmoothDraw = true;
    user.vPosition = m_vPos;
    if (user.pCharModel != nullptr)
        user.pCharModel->setPosition3D(m_vPos);
    // An all-zero rotation means none was asked for, and the user keeps its present facing.
    if (m_vRot.x != 0.0f || m_vRot.y != 0.0f || m_vRot.z != 0.0f)
        UtilCharSprite::ApplyRotation(&user, m_vRot);
    if (user.pCharModel != nullptr)
        user.pCharModel->setVisible(m_bShow);
    // Ends a walk still under way, which would otherwise carry on from the new place.
    Off(user, kMove);
}

void StTutorialCharacterSeq::ShowDialog(UserInfor& user)
{
    TutorialMgr* mgr = Mgr();
    auto* back =
        mgr != nullptr ? dynamic_cast<pf::ImageNode*>(mgr->GetNodeFromNodeMap("dialog_back")) : nullptr;
    pf::SceneNode* billboard = mgr != nullptr ? mgr->GetNodeFromNodeMap("dialog_billboard") : nullptr;
    if (back != nullptr && billboard != nullptr && user.pCharModel != nullptr)
    {
        back->setTexture(kBalloonAtlas);
        // m_strText holds the letter of a balloon picture, not words to print.
        back->setTextureRect(BalloonRect(m_strText));
        pf::Float3 head = ModelPos(user);
        // The lift is in world units and the shift left in screen units: a head projected to x 300
        // puts the balloon at 260. This is worked out once, so the balloon does not follow a
        // moving speaker.
        head.y += kBalloonHeight;
        const pf::Float2 screen = Convert(head);
        back->setPosition(pf::Float2(screen.x - kBalloonLeft, screen.y));
        back->setVisible(true);
    }
    // Shown even when the balloon could not be placed, so the player can still skip the dialog.
    if (mgr != nullptr)
        mgr->ShowSkipButton(true);
}

void StTutorialCharacterSeq::Animate(UserInfor& user)
{
    // These motions are turned off even when there is no model or no clip to play.
    for (unsigned int motion : {kShot, kReload, kMove, kBit4})
        Off(user, motion);
    pf::ModelNode* model = user.pCharModel;
    if (model == nullptr)
        return;
    // Tested before the dead check, so "null" also stills a dead user's model, while a named clip
    // leaves a dead user's running actions alone.
    if (m_strTargetAnim == "null")
    {
        model->stopAllActions();
        return;
    }
    if (UtilChar::IsState(user, kDead))
        return;
    model->stopAllActions();
    // A clip that cannot be loaded leaves the model still, as "null" does.
    pf::Clip3D* clip = pf::Clip3D::create(m_strTargetAnim);
    pf::ClipPlayer* player = clip != nullptr ? pf::ClipPlayer::create(clip) : nullptr;
    if (player == nullptr)
        return;
    if (m_bRepeat)
        model->runAction(pf::RepeatForever::create(player));
    else
        model->runAction(player);
}

void StTutorialCharacterSeq::Attack(UserInfor& user)
{
    if (user.btSpawnIndex == 1)
    {
        // The state is wiped before the shot bit goes on below; the other way round the wipe would
        // remove it.
        user.uState = 0;
        if (GameScene* scene = Scene())
            scene->OnMotion(&user, 0);
    }
    if (m_strTarget != "all")
    {
        user.bTutorialDropTarget = false;
        UserInfor* target = Mgr() != nullptr ? Mgr()->GetUserInforFromMap(m_strTarget) : nullptr;
        // An unknown name leaves the earlier target and range in place.
        if (target == nullptr)
            return;
        UtilCharSprite::ApplyRotation(&user, GroundDirection(user, ModelPos(*target)));
        On(user, kShot);
        // The user keeps this raw pointer after the step has ended, so the target must outlive its
        // use there.
        user.pTutorialTarget = target;
        user.fTutorialRange = m_fValidDistance;
        return;
    }
    // For "all" no single target is set and no shot is started here; the drop flag and the range
    // are what the user is left with.
    user.pTutorialTarget = nullptr;
    user.bTutorialDropTarget = true;
    user.fTutorialRange = m_fValidDistance;
}

void StTutorialCharacterSeq::ProcessScript(float dt)
{
    UserInfor* user = Mgr() != nullptr ? Mgr()->GetUserInforFromMap(m_strName) : nullptr;
    if (user == nullptr)
        return;
    user->uTutorialKind = static_cast<unsigned int>(m_eType);
    switch (m_eType)
    {
    case CHARACTER_ENTER:
        Enter(*user);
        NextTutorial();
        return;
    case CHARACTER_MOVE:
        if (!IsAlive(*user))
            return;
        if (!m_bStarted)
        {
            // The walk is only started on this run; later runs watch for the move bit to go off.
            // With m_bForceSkip the list moves on while the user is still walking.
            StartWalk(*user);
            if (m_bForceSkip)
                NextTutorial();
            return;
        }
        if (IsMoving(*user))
            return;
        if (user->uUserSeq == kPlayerSeq)
            user->bIsPlayer = true;
        NextTutorial();
        return;
    case CHARACTER_ROTATE:
    {
        if (!IsAlive(*user) && !IsMoving(*user))
            return;
        const pf::Float3 direction = RotateDirection(*user);
        if (!m_bSlowly)
        {
            UtilCharSprite::ApplyRotation(user, direction);
            NextTutorial();
            return;
        }
        // The first slow run only marks the start, so its dt is not counted.
        if (!m_bStarted)
        {
            m_bStarted = true;
            return;
        }
        m_fRemain -= dt;
        if (m_fRemain < 0.0f)
        {
            NextTutorial();
            return;
        }
        const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
        // A slow turn starts from the camera's forward direction and goes through the scene, not
        // through ApplyRotation. The elapsed time is right only if m_fRemain began equal to
        // m_fDuring: 2.0 in all with 1.5 left means 0.5 elapsed.
        if (GameScene* scene = Scene(); scene != nullptr && camera != nullptr)
            scene->RotateToWards(camera->getNodeToWorldTransform().forward(), direction,
                                 m_fDuring - m_fRemain, m_fDuring);
        return;
    }
    case CHARACTER_JUMP:
        if (!IsAlive(*user))
            return;
        if (!m_bStarted)
        {
            StartJump(*user);
            return;
        }
        if (UtilChar::IsState(*user, kJump) || UtilChar::IsState(*user, kJumpReady))
            return;
        NextTutorial();
        return;
    case CHARACTER_DIALOG:
        // The speaker's state matters only for opening the dialog; once open, it runs out its time
        // even if the speaker dies.
        if (!m_bStarted)
        {
            if (!IsAlive(*user) && !IsMoving(*user))
                return;
            ShowDialog(*user);
            m_bStarted = true;
        }
        // Counting begins on the run that shows the balloon, and zero already ends it, so a time
        // of 0 closes the dialog in that same run.
        m_fTime -= dt;
        if (m_fTime <= 0.0f)
            NextTutorial();
        return;
    case CHARACTER_ANIMATION:
        Animate(*user);
        NextTutorial();
        return;
    case CHARACTER_ATTACK:
        Attack(*user);
        NextTutorial();
        return;
    case CHARACTER_SKILL:
        On(*user, kSkill);
        NextTutorial();
        return;
    case CHARACTER_ON_MOTION:
        if (GameScene* scene = Scene())
            scene->OnMotion(user, m_nMotion);
        NextTutorial();
        return;
    default:
        return;
    }
}

// Mirrors ProcessScript kind by kind but leaves out the waits and the call to NextTutorial, so
// moving the list on is left to the caller.
void StTutorialCharacterSeq::Skip()
{
    UserInfor* user = Mgr() != nullptr ? Mgr()->GetUserInforFromMap(m_strName) : nullptr;
    if (user == nullptr)
        return;
    user->uTutorialKind = static_cast<unsigned int>(m_eType);
    switch (m_eType)
    {
    case CHARACTER_ENTER:
        Enter(*user);
        return;
    case CHARACTER_MOVE:
        if (!IsAlive(*user))
            return;
        // The first call starts the walk; a later call, once the walk is over, gives the player's
        // user its bIsPlayer back.
        if (!m_bStarted)
            StartWalk(*user);
        else if (!IsMoving(*user) && user->uUserSeq == kPlayerSeq)
            user->bIsPlayer = true;
        return;
    case CHARACTER_ROTATE:
        // A slow turn is left out, since it would act on the view over time and not on the user.
        if ((IsAlive(*user) || IsMoving(*user)) && !m_bSlowly)
            UtilCharSprite::ApplyRotation(user, RotateDirection(*user));
        return;
    case CHARACTER_JUMP:
        if (IsAlive(*user) && !m_bStarted)
            StartJump(*user);
        return;
    case CHARACTER_DIALOG:
        if (!m_bStarted && (IsAlive(*user) || IsMoving(*user)))
            ShowDialog(*user);
        return;
    case CHARACTER_ANIMATION:
        Animate(*user);
        return;
    case CHARACTER_ATTACK:
        Attack(*user);
        return;
    case CHARACTER_SKILL:
        On(*user, kSkill);
        return;
    case CHARACTER_ON_MOTION:
        if (GameScene* scene = Scene())
            scene->OnMotion(user, m_nMotion);
        return;
    default:
        return;
    }
}

void StTutorialCharacterSeq::NextTutorial()
{
    // The balloon and button are hidden before the list moves on, so a dialog that follows can
    // show them without being undone here.
    if (m_eType == CHARACTER_DIALOG)
        if (TutorialMgr* mgr = Mgr())
        {
            if (pf::SceneNode* back = mgr->GetNodeFromNodeMap("dialog_back"))
                back->setVisible(false);
            mgr->ShowSkipButton(false);
        }
    StTutorialBaseSeq::NextTutorial();
}
