// The engine of the scripted tutorial battle: it runs the steps read from "tutorial.json", keeps
// the names through which the script reaches widgets and users, and holds the input switches and
// event flags through which the script and the battle's input handlers talk to each other.
#pragma once

#include "pf/Math.h"
#include "pf/Widgets.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pf
{
class SceneNode;
}
class GameScene;
class StTutorialBaseSeq;
struct UserInfor;

class TutorialMgr
{
public:
    using TouchEventType = pf::Widget::TouchEventType;

    // Steps 0 to 42 of the main sequence are the opening cut scene.
    static constexpr int kCutSceneSteps = 43;
    static constexpr int kSkipKeyCode = 142;
    static constexpr const char* kScriptFile = "tutorial.json";

    TutorialMgr();
    ~TutorialMgr();
    TutorialMgr(const TutorialMgr&) = delete;
    TutorialMgr& operator=(const TutorialMgr&) = delete;

    // The one manager, g_TutorialMgr, built at program start.
    static TutorialMgr* m_pThis;

    // Starts the tutorial on the battle: cleared, start values, widgets, cast, script, camera.
    bool Initialize(GameScene* scene);
    // One manager update per fixed step: the main step at most once, then the thread window.
    void Update(float dt);
    // Moves a list on: 0 the main sequence (once per update), any other the thread sequence.
    void NextTutorial(int list);
    // Ends the current main step in its own way; nothing once the main sequence is done.
    void NextTutorial();

    void WaitTouchCallback(pf::SceneNode* sender, TouchEventType event);
    void SkipCallback(pf::SceneNode* sender, TouchEventType event);
    // The skip button's effect for key code 142; nothing installs it as a key handler.
    void SkipCallbackbyKeyBoard(int keyCode, void* event);
    void ShowSkipButton(bool show);

    // Writes "points / goal" into "killpoint_label" (nothing when it is missing).
    void SetKillPoint();
    // One more kill point, never past the goal, and the counter redrawn.
    void AddKillPoint();

    bool IsCutScene() const { return m_nMainIndex < kCutSceneSteps; }
    // Applies the lasting effect of main steps 0 to 43 and goes on at step 43.
    void SkipCutScene();
    // Leaves the tutorial battle through the battle's notice-OK handler.
    void GameEnd(pf::SceneNode* sender);

    // The name tables: an empty name or a null entry is ignored, and the first entry of a name wins.
    void AddToNodeMap(const std::string& name, pf::SceneNode* node);
    pf::SceneNode* GetNodeFromNodeMap(const std::string& name) const;
    void AddToUserInfoMap(const std::string& name, UserInfor* user);
    UserInfor* GetUserInforFromMap(const std::string& name) const;
    void AddChildToScene(pf::SceneNode* node);

    void CreateAllUI();
    void CreateCharacters();
    void ReadScript();

    void Clear();
    void Release() { Clear(); }

    const std::vector<std::unique_ptr<StTutorialBaseSeq>>& GetMainSeq() const { return m_vecMainSeq; }
    const std::vector<std::unique_ptr<StTutorialBaseSeq>>& GetThreadSeq() const { return m_vecThreadSeq; }
    GameScene* GetScene() const { return m_pScene; }

    GameScene* m_pScene = nullptr;
    int m_nMainIndex = 0;
    int m_nThreadIndex = 0;
    // The widget a wait_touch step waits on; none when no step waits.
    pf::SceneNode* m_pWaitTouchTarget = nullptr;
    std::vector<std::unique_ptr<StTutorialBaseSeq>> m_vecMainSeq;
    std::vector<std::unique_ptr<StTutorialBaseSeq>> m_vecThreadSeq;
    // The thread window: the first and last thread position allowed to run.
    int m_nThreadStart = -1;
    int m_nThreadEnd = -1;
    std::map<std::string, pf::SceneNode*> m_mapNode;
    std::map<std::string, UserInfor*> m_mapUserInfo;

    // Event flags the battle sets, read by the wait steps.
    bool m_bMoveHeld = false;
    bool m_bRotateHeld = false;
    bool m_bJumped = false;
    bool m_bReloaded = false;
    bool m_bChangedWeapon = false;
    bool m_bThrew = false;
    bool m_bUsedSkill = false;
    // Input switches the touch steps set, read by the battle's handlers.
    bool m_bEnableMove = false;
    bool m_bEnableRotate = false;
    bool m_bEnableAttack = false;
    bool m_bEnableJump = false;
    bool m_bEnablePump = false;
    bool m_bEnableThrow = false;
    bool m_bEnableReload = false;
    bool m_bEnableSkill = false;
    bool m_bEnableChangeWeapon = false;
    bool m_bPumping = false;
    bool m_bSkipByTouch = false;

    // Where team 0 respawns on the tutorial map and which way it then faces.
    pf::Float3 m_vStartPos;
    pf::Float3 m_vStartDir;
    int m_nKillPoint = 0;
    int m_nKillTarget = 0;
    bool m_bAutoAttackRotate = false;
    bool m_bEnemyRespawn = false;

    pf::SceneNode* m_pPosRing = nullptr;
    pf::SceneNode* m_pPosArrow = nullptr;
    pf::SceneNode* m_pPointer = nullptr;
    pf::SceneNode* m_pFinger = nullptr;
    pf::SceneNode* m_pSarnBottleRect = nullptr;
    pf::SceneNode* m_pSarnBottleArrow1 = nullptr;
    pf::SceneNode* m_pSarnBottleArrow2 = nullptr;
    pf::SceneNode* m_pTargetMark1 = nullptr;
    pf::SceneNode* m_pTargetMark2 = nullptr;

    // The main sequence has already moved on during the current update.
    bool m_bMainAdvanced = false;

    // Whether a wait_touch step holds the input back.
    bool HasWaitTouchTarget() const { return m_pWaitTouchTarget != nullptr; }

private:
    StTutorialBaseSeq* CurrentMainStep() const;
};

extern TutorialMgr g_TutorialMgr;

// The screen position (origin bottom left) of a point of the 3D world, by the battle camera.
pf::Float2 Convert(const pf::Float3& world);
