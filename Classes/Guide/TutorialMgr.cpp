/*
 * Runs a scripted battle as two lists of steps that share one manager. Initialize clears the last
 * run, sets the start values and then builds widgets, users and steps, and has to come before
 * Update. Update runs the step at m_nMainIndex, then the one at m_nThreadIndex if it lies inside
 * the thread window; NextTutorial moves these indices on, also from the touch callbacks. Widgets
 * and users are found by name in two maps of plain pointers, which Clear empties before the next
 * battle fills them.
 */
#include "Guide/TutorialMgr.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/UserInfoManager.h"
#include "Guide/TutorialSeq.h"
#include "Map/UtilMap.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cstdio>

namespace
{

constexpr unsigned char kTutorialMapSlot = 16;
constexpr unsigned char kGameStateEnd = 3;
constexpr int kMessageModeLeave = 1;
const pf::Float3 kStartPos{-4.0f, 0.0f, -140.0f};
const pf::Float3 kStartDir{0.0f, 0.0f, 1.0f};
constexpr int kKillTarget = 6;

} // namespace

TutorialMgr* TutorialMgr::m_pThis = nullptr;
TutorialMgr g_TutorialMgr;

TutorialMgr::TutorialMgr()
{
    m_pThis = this;
}

TutorialMgr::~TutorialMgr()
{
    if (m_pThis == this)
        m_pThis = nullptr;
}

bool TutorialMgr::Initialize(GameScene* scene)
{
    // Has to run first, since it also resets the scene, the start values and the input switches
    // that are filled in below.
    Clear();
    // No server starts the tutorial's battle: a match that ended earlier in the process (the last
    // tutorial's own win among them) leaves its end state, under which the battle never steps.
    Cloud::GameData::SetGameState(0);
    m_pScene = scene;
    m_vStartPos = kStartPos;
    m_vStartDir = kStartDir;
    m_nKillPoint = 0;
    m_bEnablePump = true;
    // Set before CreateAllUI, whose SetKillPoint call writes the first counter text, here "0 / 6".
    m_nKillTarget = kKillTarget;
    m_bEnemyRespawn = true;

    // Widgets and users need m_pScene, and the camera below needs the MyClient that
    // CreateCharacters sets. With a null scene the first two calls return at once, but the script
    // is still read.
    CreateAllUI();
    CreateCharacters();
    ReadScript();

    UtilMap::Camera::ResetNormalCamera(kTutorialMapSlot);
    if (scene != nullptr && UserInfoManager::MyClient != nullptr)
        scene->AttachCamera(UserInfoManager::MyClient, true, false);
    return true;
}

// An index outside its list runs nothing, which is how a finished sequence comes to rest. While
// the window is -1 to -1, thread index 0 fails the upper bound, so no thread step runs until a
// window is opened.
void TutorialMgr::Update(float dt)
{
    if (m_nMainIndex >= 0 && m_nMainIndex < static_cast<int>(m_vecMainSeq.size()))
    {
        // Cleared just before the step runs, so the main list moves on by one step at most,
        // however many calls ask for it.
        m_bMainAdvanced = false;
        m_vecMainSeq[static_cast<std::size_t>(m_nMainIndex)]->ProcessScript(dt);
    }
    // Read after the main step ran: a thread step of the main list opens its window for this update.
    if (m_nThreadStart <= m_nThreadIndex && m_nThreadIndex <= m_nThreadEnd && m_nThreadIndex >= 0 &&
        m_nThreadIndex < static_cast<int>(m_vecThreadSeq.size()))
        m_vecThreadSeq[static_cast<std::size_t>(m_nThreadIndex)]->ProcessScript(dt);
}

void TutorialMgr::NextTutorial(int list)
{
    if (list != 0)
    {
        // The thread list has no such guard: two calls move it two steps.
        ++m_nThreadIndex;
        return;
    }
    if (m_bMainAdvanced)
        return;
    m_bMainAdvanced = true;
    ++m_nMainIndex;
}

StTutorialBaseSeq* TutorialMgr::CurrentMainStep() const
{
    if (m_nMainIndex < 0 || m_nMainIndex >= static_cast<int>(m_vecMainSeq.size()))
        return nullptr;
    return m_vecMainSeq[static_cast<std::size_t>(m_nMainIndex)].get();
}

void TutorialMgr::NextTutorial()
{
    if (StTutorialBaseSeq* step = CurrentMainStep())
        step->NextTutorial();
}

void TutorialMgr::WaitTouchCallback(pf::SceneNode* sender, TouchEventType event)
{
    // The null check matters when no step waits: a null sender would equal the null target and
    // pass.
    if (event != TouchEventType::Ended || sender == nullptr || sender != m_pWaitTouchTarget)
        return;
    sender->setVisible(false);
    // Dropped before moving on, so a second Ended event from the same button finds no target and
    // cannot skip the next step.
    m_pWaitTouchTarget = nullptr;
    NextTutorial(0);
}

void TutorialMgr::SkipCallback(pf::SceneNode* sender, TouchEventType event)
{
    if (event != TouchEventType::Ended || sender == nullptr || !sender->isVisible())
        return;
    // Hiding the button makes a press count once, as a hidden sender is refused above; with
    // m_bSkipByTouch set it stays up for further presses.
    if (!m_bSkipByTouch)
        ShowSkipButton(false);
    if (StTutorialBaseSeq* step = CurrentMainStep())
        step->NextTutorial();
}

void TutorialMgr::SkipCallbackbyKeyBoard(int keyCode, void*)
{
    if (keyCode != kSkipKeyCode)
        return;
    pf::SceneNode* button = GetNodeFromNodeMap("skip_button");
    if (button != nullptr && button->isVisible())
        SkipCallback(button, TouchEventType::Ended);
}

void TutorialMgr::ShowSkipButton(bool show)
{
    if (pf::SceneNode* button = GetNodeFromNodeMap("skip_button"))
        button->setVisible(show);
}

void TutorialMgr::SetKillPoint()
{
    auto* label = dynamic_cast<pf::Label*>(GetNodeFromNodeMap("killpoint_label"));
    if (label == nullptr)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", m_nKillPoint, m_nKillTarget);
    label->setString(text);
}

void TutorialMgr::AddKillPoint()
{
    // With a goal of 6, 5 becomes 6 and one more kill leaves it at 6.
    m_nKillPoint = std::min(m_nKillPoint + 1, m_nKillTarget);
    SetKillPoint();
}

void TutorialMgr::SkipCutScene()
{
    // Covers steps 0 to 43, or fewer for a short script. The index goes to 43 whatever the length
    // of the list; a value past the end is caught by the range checks in Update and
    // CurrentMainStep.
    const std::size_t last = std::min<std::size_t>(kCutSceneSteps + 1, m_vecMainSeq.size());
    for (std::size_t i = 0; i < last; ++i)
        m_vecMainSeq[i]->Skip();
    m_nMainIndex = kCutSceneSteps;
}

void TutorialMgr::GameEnd(pf::SceneNode*)
{
    Cloud::GameData::SetGameState(kGameStateEnd);
    Cloud::NetData::SetMessageMode(kMessageModeLeave);
    // Falls back on the current battle scene when the manager holds none, as after Clear.
    GameScene* scene = m_pScene != nullptr ? m_pScene : Cloud::MapData::GetGameScene();
    if (scene != nullptr)
        scene->menuNoticeOKCallback(nullptr, TouchEventType::Ended);
}

void TutorialMgr::AddToNodeMap(const std::string& name, pf::SceneNode* node)
{
    if (name.empty() || node == nullptr)
        return;
    m_mapNode.emplace(name, node);
}

pf::SceneNode* TutorialMgr::GetNodeFromNodeMap(const std::string& name) const
{
    const auto it = m_mapNode.find(name);
    return it == m_mapNode.end() ? nullptr : it->second;
}

void TutorialMgr::AddToUserInfoMap(const std::string& name, UserInfor* user)
{
    if (name.empty() || user == nullptr)
        return;
    m_mapUserInfo.emplace(name, user);
}

UserInfor* TutorialMgr::GetUserInforFromMap(const std::string& name) const
{
    const auto it = m_mapUserInfo.find(name);
    return it == m_mapUserInfo.end() ? nullptr : it->second;
}

void TutorialMgr::AddChildToScene(pf::SceneNode* node)
{
    if (node != nullptr && m_pScene != nullptr)
        m_pScene->addChild(node);
}

void TutorialMgr::Clear()
{
    m_pScene = nullptr;
    m_pWaitTouchTarget = nullptr;
    m_nMainIndex = 0;
    m_nThreadIndex = 0;
    m_vecMainSeq.clear();
    m_vecThreadSeq.clear();
    // The markers kept outside the scene hold one reference each, taken when they were built; the
    // billboard has no field and is found by its name.
    for (pf::SceneNode** mark : {&m_pTargetMark1, &m_pTargetMark2})
        if (*mark != nullptr)
            (*mark)->release();
    if (pf::SceneNode* billboard = GetNodeFromNodeMap("dialog_billboard"))
        billboard->release();
    // Must follow the billboard lookup above, which needs the name still in the map.
    m_mapNode.clear();
    m_mapUserInfo.clear();
    m_bMoveHeld = m_bRotateHeld = m_bJumped = m_bReloaded = m_bChangedWeapon = m_bThrew = m_bUsedSkill =
        false;
    m_bEnableMove = m_bEnableRotate = m_bEnableAttack = m_bEnableJump = m_bEnablePump = false;
    m_bEnableThrow = m_bEnableReload = m_bEnableSkill = m_bEnableChangeWeapon = false;
    m_bPumping = m_bSkipByTouch = false;
    m_bAutoAttackRotate = m_bEnemyRespawn = m_bMainAdvanced = false;
    m_vStartPos = m_vStartDir = pf::Float3{};
    m_nKillPoint = 0;
    m_nThreadStart = m_nThreadEnd = -1;
    // Every marker of an earlier battle points into a scene that is gone.
    m_pPosRing = m_pPosArrow = m_pPointer = m_pFinger = nullptr;
    m_pSarnBottleRect = m_pSarnBottleArrow1 = m_pSarnBottleArrow2 = nullptr;
    m_pTargetMark1 = m_pTargetMark2 = nullptr;
}

pf::Float2 Convert(const pf::Float3& world)
{
    const pf::Extent2 size = pf::Stage::Get().getWinSize();
    const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera == nullptr)
        return pf::Float2{};
    // World to view to clip space; dividing by w then gives -1 to 1 across the screen. On a window
    // 960 wide, 0 becomes 480 and 1 becomes 960.
    const pf::Float4 view = camera->getViewMatrix().transform(pf::Float4(world, 1.0f));
    const pf::Float4 clip = camera->getProjectionMatrix().transform(view);
    // The division below has no result for 0, so the middle of the window stands in.
    if (clip.w == 0.0f)
        return pf::Float2{size.width / 2, size.height / 2};
    return pf::Float2{(clip.x / clip.w + 1.0f) * size.width / 2, (clip.y / clip.w + 1.0f) * size.height / 2};
}
