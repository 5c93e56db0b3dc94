// The ui, touch and wait steps: what the tutorial shows, which inputs it allows, and what it waits
// for the player to do.
#include "Guide/TutorialMgr.h"
#include "Guide/TutorialSeq.h"

#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/AssaultMode.h"
#include "Mode/ModeMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>
#include <string>

namespace
{

// These state values are passed to UtilChar::IsState, and kMoving also serves as the motion
// argument of OffMotion.
constexpr unsigned int kMoving = 1;
constexpr unsigned int kShooting = 8;
constexpr unsigned int kDead = 16;
constexpr unsigned int kReloading = 64;
constexpr int kNoticeZ = 210;
constexpr float kDottedLineStep = 0.03f;
// Equals the length of the finger's animation below: 1 for the delay, 2 for the blinking and 1 for
// the move. Changing one of those durations means changing this too.
constexpr float kFingerTurnFrom = 4.0f;
constexpr float kFingerEnd = 6.0f;
constexpr float kStickRest = 150.0f;
constexpr unsigned char kDimmed = 100;
constexpr int kPistolChildTags = 8;
// Compared with a squared length, which avoids a square root: the player has to come within about
// 4.47 units of the place.
constexpr float kPlaceReachSquared = 20.0f;
constexpr unsigned char kFullPoints = 10;
constexpr const char* kPlayer = "my_character";

// May be null, so the functions here test it before use and fetch it afresh instead of keeping a
// copy.
TutorialMgr* Mgr()
{
    return TutorialMgr::m_pThis;
}

pf::SceneNode* FindNode(const std::string& name)
{
    return Mgr() != nullptr ? Mgr()->GetNodeFromNodeMap(name) : nullptr;
}

UserInfor* FindUser(const std::string& name)
{
    return Mgr() != nullptr ? Mgr()->GetUserInforFromMap(name) : nullptr;
}

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node != nullptr)
        node->setVisible(shown);
}

void SetCrosshair(bool shown)
{
    GameScene* scene = Mgr() != nullptr ? Mgr()->GetScene() : nullptr;
    if (scene == nullptr)
        return;
    // The child is found by tag alone, so the cast guards against another kind of node carrying
    // that tag.
    if (auto* crosshair = dynamic_cast<InGameCrosshairUI*>(scene->getChildByTag(GameScene::kTagCrosshair)))
        crosshair->SetCrosshairVisible(shown);
}

// A short white notice on the battle's notice layer; nothing without one.
void ShowNotice(int textId, float seconds)
{
    GameScene* scene = Mgr() != nullptr ? Mgr()->GetScene() : nullptr;
    if (scene == nullptr)
        return;
    if (NotifyUI* notice = NotifyUI::openUI(scene, 0, kNoticeZ))
        notice->beginNotify(seconds, ReferenceManager::Language.GetString(textId), pf::Rgba8::WHITE);
}

} // namespace

// ---- ui ----

void StTutorialUISeq::ProcessScript(float dt)
{
    // NextTutorial() ends the step. A return without it leaves the step unfinished, to carry on
    // with the dt of a later call.
    TutorialMgr* mgr = Mgr();
    if (mgr == nullptr)
        return;
    // The crosshair is reached through the scene and not through m_mapNode, so "all" has to switch
    // it separately.
    if (m_strName == "all")
    {
        for (auto& entry : mgr->m_mapNode)
            SetShown(entry.second, m_bShow);
        SetCrosshair(m_bShow);
        NextTutorial();
        return;
    }
    pf::SceneNode* node = FindNode(m_strName);
    // An unknown name still moves on, so a missing node does not stall the tutorial. The name
    // "aim_sprite" stands for the crosshair when no node is registered under it.
    if (node == nullptr)
    {
        if (m_strName == "aim_sprite")
            SetCrosshair(m_bShow);
        NextTutorial();
        return;
    }
    // Only the finger sprite below sets m_bStarted, so its visibility is applied on the first call
    // and not forced again while its timed part runs.
    if (!m_bStarted)
        node->setVisible(m_bShow);
    switch (m_eType)
    {
    case UI_LAYERCOLOR:
        // The words shrink from three times their size to normal in 0.15, stay for 4 and then end
        // the game. The step does not wait for this: it moves on at once while the action keeps
        // running on the node.
        if (m_strName == "sarn_win_ui")
            if (pf::SceneNode* words = FindNode("sarn_win_text_sprite"))
                words->runAction(
                    pf::Sequence::create({pf::Show::create(), pf::ScaleTo::create(0.0f, 3.0f),
                                          pf::ScaleTo::create(0.15f, 1.0f), pf::Delay::create(4.0f),
                                          pf::Call::create(
                                              []
                                              {
                                                  // Runs about 4.15 seconds after the step has
                                                  // finished, when the manager may be gone, so it is
                                                  // looked up again instead of being captured.
                                                  if (TutorialMgr* tutorial = Mgr())
                                                      tutorial->GameEnd(nullptr);
                                              })}));
        break;
    case UI_LABEL:
    {
        auto* label = dynamic_cast<pf::Label*>(node);
        // A text id of 0 means the step changes only the visibility and leaves the label's text
        // alone.
        if (m_nTextId == 0 || label == nullptr)
            break;
        if (m_nTextId != kDottedLineText)
        {
            label->setString(ReferenceManager::Language.GetString(m_nTextId));
            break;
        }
        // Types the dotted line out one character at a time. With a dt of 0.016 the elapsed time
        // goes 0, 0.016, 0.032, so two calls gather time and the third adds a character and starts
        // again from 0.
        if (!(m_fElapsed > kDottedLineStep))
        {
            m_fElapsed += dt;
            return;
        }
        ++m_nShownChars;
        // Takes the first m_nShownChars bytes. The check below ends the step once the full length
        // is shown, so the count does not run past the text.
        label->setString(std::string(kDottedLine, static_cast<std::size_t>(m_nShownChars)));
        m_fElapsed = 0.0f;
        if (m_nShownChars < static_cast<int>(std::strlen(kDottedLine)))
            return;
        break;
    }
    case UI_BUTTON:
    {
        // Flipping needs an ImageNode. If the pointer is of another type the branches that flip it
        // are skipped, while the reload branch uses m_pPointer directly because it only moves,
        // shows and turns it.
        auto* pointer = dynamic_cast<pf::ImageNode*>(mgr->m_pPointer);
        if (m_strName == "jump_btn")
        {
            if (pointer != nullptr)
            {
                const pf::Float2 middleTop(0.5f, 1.0f);
                const pf::Float2 middleBottom(0.5f, 0.0f);
                pointer->setPosition(UtilGUI::CalcRelativeMovePos(pointer, node, middleTop, pf::Float2(0, 10),
                                                                  middleBottom, false));
                pointer->setVisible(true);
                pointer->setFlippedY(false);
            }
        }
        else if (m_strName == "pistol_btn")
        {
            node->setOpacity(kDimmed);
            // Dims the children tagged 0 to 7 along with the button; tags without a child are
            // passed over.
            for (int tag = 0; tag < kPistolChildTags; ++tag)
                if (pf::SceneNode* child = node->getChildByTag(tag))
                    child->setOpacity(kDimmed);
        }
        else if (m_strName == "grenade_btn" || m_strName == "skill_btn")
        {
            if (pointer != nullptr)
                pointer->setFlippedY(false);
        }
        else if (m_strName == "reload_btn" && mgr->m_pPointer != nullptr)
        {
            const pf::SceneNode* parent = node->getParent();
            // The button's position is relative to its parent, so it is converted to world space
            // before the pointer is placed from it. A button at world (500, 200) puts the pointer
            // at (440, 165).
            const pf::Float2 world =
                parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
            mgr->m_pPointer->setPosition(world - pf::Float2(60, 35));
            mgr->m_pPointer->setVisible(true);
            mgr->m_pPointer->setRotation3D(pf::Float3(0, 0, -90));
        }
        break;
    }
    case UI_SPRITE:
        // Another sprite, or a finger being hidden, needs nothing beyond the visibility set above
        // and finishes in this call.
        if (m_strName != "finger_sprite" || !m_bShow)
            break;
        if (!m_bStarted)
        {
            if (mgr->m_pFinger != nullptr)
                mgr->m_pFinger->runAction(
                    pf::Sequence::create({pf::Delay::create(1.0f), pf::Blink::create(2.0f, 10),
                                          pf::MoveBy::create(1.0f, pf::Float2(-100, 0))}));
            m_bStarted = true;
            ShowNotice(537, 10.0f);
        }
        // Once the elapsed time passes 4 the flag is set on each call, and
        // TutorialSystem::AutoAttackRotate turns the camera while it stays set. When 6 is reached
        // the flag is cleared, which stops the turning before the next step begins.
        if (m_fElapsed < kFingerEnd)
        {
            m_fElapsed += dt;
            if (m_fElapsed > kFingerTurnFrom)
                mgr->m_bAutoAttackRotate = true;
            return;
        }
        mgr->m_bAutoAttackRotate = false;
        break;
    case UI_SPRITE3D:
        node->setVisible(m_bShow);
        break;
    default:
        break;
    }
    NextTutorial();
}

// Leaves the node as shown or hidden as the step asks, without its text, animation or timer, and
// without calling NextTutorial().
void StTutorialUISeq::Skip()
{
    SetShown(FindNode(m_strName), m_bShow);
}

// ---- touch ----

void StTutorialTouchSeq::Apply() const
{
    TutorialMgr* mgr = Mgr();
    if (mgr == nullptr)
        return;
    switch (m_eType)
    {
    case TOUCH_MOVE:
    {
        mgr->m_bEnableMove = m_bEnable;
        mgr->m_bMoveHeld = true;
        GameScene* scene = mgr->GetScene();
        if (scene == nullptr)
            break;
        const MyClientData* data = Common::GetMyClientData();
        // With the stick on the left its saved position is used. Otherwise, and also without
        // client data, it rests 150 from the right edge: a window 1280 wide gives (1130, 150).
        const pf::Float2 rest =
            data != nullptr && data->bMoveKeyDirectionLeft
                ? Cloud::GUIData::GetMoveKeyPos()
                : pf::Float2(pf::Stage::Get().getWinSize().width - kStickRest, kStickRest);
        pf::ImageNode* base = Cloud::GUIData::GetDirectionBackgroundSprite();
        if (base != nullptr)
            base->setPosition(rest);
        if (pf::ImageNode* knob = Cloud::GUIData::GetDirectionSprite())
            knob->setPosition(base != nullptr ? base->getPosition() : rest);
        if (UserInfor* me = UserInfoManager::MyClient)
        {
            // Runs for enabling as well as disabling. Zeroing the input and ending the moving
            // motion keeps the character from walking on after the stick has been put back to its
            // resting place.
            me->fMoveInput[0] = me->fMoveInput[1] = 0.0f;
            if (UtilChar::IsState(*me, kMoving))
                scene->OffMotion(me, static_cast<int>(kMoving));
        }
        break;
    }
    case TOUCH_ROTATE:
        // WAIT_ROTATE counts time only while this flag is set, so clearing it makes a following
        // wait start from a fresh turn.
        mgr->m_bRotateHeld = false;
        mgr->m_bEnableRotate = m_bEnable;
        break;
    case TOUCH_ATTACK:
    {
        UserInfor* first = FindUser("bot_04");
        UserInfor* second = FindUser("bot_05");
        // The markers are hung only when both bots are found, whatever m_bEnable says; the attack
        // permission below is set in either case.
        if (first != nullptr && second != nullptr)
        {
            const std::pair<pf::SceneNode*, UserInfor*> marks[] = {{mgr->m_pTargetMark1, first},
                                                                   {mgr->m_pTargetMark2, second}};
            for (const auto& [mark, bot] : marks)
            {
                if (mark == nullptr || bot->pCharModel == nullptr)
                    continue;
                mark->setVisible(true);
                // A marker hung before moves over: its own reference keeps it alive on the way.
                if (mark->getParent() != nullptr)
                    mark->removeFromParent();
                bot->pCharModel->addChild(mark);
            }
        }
        mgr->m_bEnableAttack = m_bEnable;
        break;
    }
    case TOUCH_JUMP:
        mgr->m_bEnableJump = m_bEnable;
        break;
    case TOUCH_THROW:
        mgr->m_bEnableThrow = m_bEnable;
        break;
    case TOUCH_RELOAD:
        mgr->m_bEnableReload = m_bEnable;
        break;
    case TOUCH_SKILL:
        mgr->m_bEnableSkill = m_bEnable;
        break;
    case TOUCH_CHANGE_WEAPON:
        mgr->m_bEnableChangeWeapon = m_bEnable;
        break;
    case TOUCH_SKIP_BY_TOUCHING_SCREEN:
        // The flag and the button change together, so the button is not left visible when skipping
        // is off.
        mgr->m_bSkipByTouch = m_bEnable;
        mgr->ShowSkipButton(m_bEnable);
        break;
    case TOUCH_ALL:
        // Covers the eight inputs but not skipping by touch, which keeps its setting. Unlike
        // TOUCH_MOVE it does not put the stick back or stop the walking motion.
        mgr->m_bMoveHeld = mgr->m_bRotateHeld = false;
        mgr->m_bEnableMove = mgr->m_bEnableRotate = mgr->m_bEnableAttack = mgr->m_bEnableJump = m_bEnable;
        mgr->m_bEnableThrow = mgr->m_bEnableReload = mgr->m_bEnableSkill = mgr->m_bEnableChangeWeapon =
            m_bEnable;
        break;
    // A misspelt sub_type arrives as TOUCH_NONE: no input changes and ProcessScript still moves
    // on.
    default:
        break;
    }
}

void StTutorialTouchSeq::ProcessScript(float)
{
    Apply();
    NextTutorial();
}

// ---- wait ----

unsigned char StTutorialWaitSeq::s_btPlaceCount = 0;
// Static, so the kill steps share it and the notice is not repeated after each of them.
bool StTutorialWaitSeq::s_bKillNoticeShown = false;

// Polls one condition per call: break ends the step through NextTutorial(), return keeps waiting.
// Many cases use m_bArmed to split the work in two, with a first call that clears flags or shows
// markers and later calls that do the checking.
void StTutorialWaitSeq::ProcessScript(float dt)
{
    TutorialMgr* mgr = Mgr();
    if (mgr == nullptr)
        return;
    // May be null, which the cases that use it treat as "condition not met yet" and not as an
    // error.
    UserInfor* me = FindUser(kPlayer);
    switch (m_eType)
    {
    case WAIT_MOVE:
    case WAIT_ROTATE:
        // Time counts only while the control is held, and pauses in between. With a duration of 2,
        // holding for 1.2 and letting go leaves 0.8, and the step ends once the rest drops below
        // zero. The countdown uses up m_fDuring itself.
        if (!(m_eType == WAIT_MOVE ? mgr->m_bMoveHeld : mgr->m_bRotateHeld))
            return;
        m_fDuring -= dt;
        if (!(m_fDuring < 0.0f))
            return;
        ShowNotice(m_eType == WAIT_MOVE ? 532 : 533, 4.0f);
        break;
    case WAIT_POS:
    {
        // The first call only places the arrow 15 above the spot and the ring 0.1 above it; the
        // distance is tested from the next call on, even if the player already stands there.
        if (!m_bArmed)
        {
            if (mgr->m_pPosArrow != nullptr)
            {
                mgr->m_pPosArrow->setPosition3D(m_vPos + pf::Float3(0, 15, 0));
                mgr->m_pPosArrow->setVisible(true);
            }
            if (mgr->m_pPosRing != nullptr)
            {
                mgr->m_pPosRing->setPosition3D(m_vPos + pf::Float3(0, 0.1f, 0));
                mgr->m_pPosRing->setVisible(true);
            }
            m_bArmed = true;
            return;
        }
        // Height counts as well. An offset of (4, 0, 1) gives 17 and is close enough, while (4, 0,
        // 3) gives 25 and is not.
        if (me == nullptr || me->pCharModel == nullptr ||
            !((me->pCharModel->getPosition3D() - m_vPos).lengthSquared() < kPlaceReachSquared))
            return;
        SetShown(mgr->m_pPosArrow, false);
        SetShown(mgr->m_pPosRing, false);
        mgr->m_vStartPos = me->pCharModel->getPosition3D();
        mgr->m_vStartDir = me->pCharModel->getNodeToWorldTransform().back();
        static const int kPlaceTexts[] = {534, 535, 534, 536};
        // The counter runs across steps: the first four places reached show texts 534, 535, 534
        // and 536, and the test keeps the index inside the table for later ones.
        if (s_btPlaceCount <= 3)
            ShowNotice(kPlaceTexts[s_btPlaceCount], 4.0f);
        ++s_btPlaceCount;
        break;
    }
    case WAIT_ATTACK:
        if (!m_bArmed)
        {
            if (me == nullptr || !UtilChar::IsState(*me, kShooting))
                return;
            m_bArmed = true;
            break;
        }
        m_fDuring -= dt;
        if (m_fDuring > 0.0f)
            return;
        break;
    case WAIT_JUMP:
    case WAIT_PISTOL:
    case WAIT_GRENADE:
    case WAIT_SKILL:
    {
        // A reference to the one manager flag that belongs to this wait, so the code below serves
        // all four types.
        bool& flag = m_eType == WAIT_JUMP      ? mgr->m_bJumped
                     : m_eType == WAIT_PISTOL  ? mgr->m_bChangedWeapon
                     : m_eType == WAIT_GRENADE ? mgr->m_bThrew
                                               : mgr->m_bUsedSkill;
        if (!m_bArmed)
        {
            // Clears what the player did before the step began; only an action after this call can
            // finish it.
            flag = false;
            m_bArmed = true;
            return;
        }
        if (!flag)
            return;
        if (m_eType == WAIT_PISTOL)
            SetShown(mgr->m_pPointer, false);
        break;
    }
    case WAIT_RELOAD:
    {
        if (!m_bArmed)
        {
            mgr->m_bReloaded = false;
            SetShown(mgr->m_pPointer, false);
            m_bArmed = true;
            return;
        }
        // Two stages follow arming: first the reload has to be reported, then the reloading state
        // has to end. The black layer is hidden as soon as the first stage is reached, but the
        // notice and the next step wait for the second.
        if (!mgr->m_bReloaded)
            return;
        const bool done = me != nullptr && !UtilChar::IsState(*me, kReloading);
        if (done)
        {
            SetShown(mgr->m_pPointer, false);
            ShowNotice(539, 8.0f);
        }
        SetShown(FindNode("reload_black_layer"), false);
        if (!done)
            return;
        break;
    }
    case WAIT_KILL:
        if (!m_bArmed)
        {
            // Sets up the kill count through the manager first and returns, so the comparison with
            // m_nCount starts on the next call.
            mgr->SetKillPoint();
            m_bArmed = true;
            return;
        }
        if (mgr->m_nKillPoint < m_nCount)
            return;
        if (!s_bKillNoticeShown)
        {
            s_bKillNoticeShown = true;
            ShowNotice(538, 4.0f);
        }
        break;
    case WAIT_TARGET_DEAD:
    {
        const UserInfor* target = FindUser(m_strTarget);
        // A target that cannot be found counts as not dead, so the step goes on waiting.
        if (target == nullptr || !UtilChar::IsState(*target, kDead))
            return;
        break;
    }
    case WAIT_GET_POINT:
        if (!m_bArmed)
        {
            // Swaps the markers over the two bots for those around the bottle and turns on the
            // manager's pumping flag for as long as the wait lasts.
            SetShown(mgr->m_pTargetMark1, false);
            mgr->m_bPumping = true;
            m_bArmed = true;
            SetShown(mgr->m_pTargetMark2, false);
            SetShown(mgr->m_pSarnBottleArrow1, true);
            SetShown(mgr->m_pSarnBottleArrow2, true);
            SetShown(mgr->m_pSarnBottleRect, true);
            ShowNotice(540, 5.0f);
            return;
        }
        if (me != nullptr && me->bPumping)
        {
            SetShown(mgr->m_pPosArrow, false);
            SetShown(mgr->m_pPosRing, false);
        }
        // Both the full 10 points and a known player are needed before the clean-up below runs.
        if (Cloud::GameData::GetSarnPoint() != kFullPoints || me == nullptr)
            return;
        me->uScore = kFullPoints;
        // Permission and flag are both withdrawn, and the pump motion is then ended by passing
        // false, so the player does not go on pumping into the next step.
        mgr->m_bEnablePump = false;
        mgr->m_bPumping = false;
        if (Mode::Assault* assault = Mode::Mgr::GetAssault())
            assault->PumpMotion(mgr->GetScene(), false, me);
        ShowNotice(541, 10.0f);
        break;
    case WAIT_ENEMY_RESPAWN:
        // Not a wait at all: it sets the flag that TutorialSystem::ReSpawn checks before bringing
        // back the bots in slots 4 and 5, and moves on in the same call.
        mgr->m_bEnemyRespawn = m_bEnable;
        break;
    default:
        // Unlike the ui and touch steps, a wait with an unknown type (WAIT_NONE) does not advance.
        return;
    }
    NextTutorial();
}
