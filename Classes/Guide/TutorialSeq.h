// The steps of the tutorial script: one class per step kind, all read from "tutorial.json".
#pragma once

#include "pf/Math.h"

#include <rapidjson/fwd.h>

#include <string>

struct UserInfor;

// The common settings of every step and the four operations the manager calls.
class StTutorialBaseSeq
{
public:
    StTutorialBaseSeq() = default;
    virtual ~StTutorialBaseSeq() = default;
    StTutorialBaseSeq(const StTutorialBaseSeq&) = delete;
    StTutorialBaseSeq& operator=(const StTutorialBaseSeq&) = delete;

    // Reads the settings object; an absent member keeps the field's value.
    virtual void Parse(const rapidjson::Value& settings);
    // One run of the step, given the battle's fixed step in seconds.
    virtual void ProcessScript(float dt) = 0;
    // Applies the step's lasting effect at once (the opening cut scene is skipped).
    virtual void Skip() = 0;
    // Ends the step: the manager moves the step's list on.
    virtual void NextTutorial();

    std::string m_strName;
    std::string m_strParentName;
    std::string m_strPos;
    std::string m_strSize;
    std::string m_strAnchorPoint;
    float m_fTime = 0.0f;
    int m_nListNum = 0;

    // A setting of another JSON type than its field's reads as absent; the first one of a load is
    // logged, the rest stay quiet.
    static void ResetTypeWarning();

protected:
    static bool ReadText(const rapidjson::Value& settings, const char* member, std::string& out);
    static bool ReadFloat(const rapidjson::Value& settings, const char* member, float& out);
    static bool ReadInt(const rapidjson::Value& settings, const char* member, int& out);
    // Anything but JSON true reads false.
    static bool ReadFlag(const rapidjson::Value& settings, const char* member, bool& out);
    // The index of the text among the keywords plus first, or none when absent, mistyped or unknown.
    static bool ReadKeyword(const rapidjson::Value& settings, const char* member, const char* const* keywords,
                            int count, int first, int& out);
    // As ReadKeyword, but a text that names no keyword gives none.
    static bool ReadKeywordOrNone(const rapidjson::Value& settings, const char* member,
                                  const char* const* keywords, int count, int first, int none, int& out);
    // Comma-separated numbers read as strtod does; missing parts read 0.
    static bool ReadPoint2(const rapidjson::Value& settings, const char* member, pf::Float2& out);
    static bool ReadPoint3(const rapidjson::Value& settings, const char* member, pf::Float3& out);
};

class StTutorialUISeq : public StTutorialBaseSeq
{
public:
    enum eUIType
    {
        UI_NONE = 0,
        UI_NODE,
        UI_LAYERCOLOR,
        UI_LABEL,
        UI_BUTTON,
        UI_LAYER,
        UI_SPRITE,
        UI_SPRITE3D,
        UI_KEYLABEL,
    };

    // The dotted line text id 72 writes one character at a time.
    static constexpr int kDottedLineText = 72;
    static constexpr const char* kDottedLine = "............................?";

    void Parse(const rapidjson::Value& settings) override;
    void ProcessScript(float dt) override;
    // Only the node's visibility: texts, pointer and demonstrations are left out.
    void Skip() override;

    int m_eType = UI_NONE;
    bool m_bShow = false;
    int m_nTextId = 0;
    bool m_bStarted = false;
    float m_fElapsed = 0.0f;
    int m_nShownChars = 0;
};

class StTutorialSoundSeq : public StTutorialBaseSeq
{
public:
    void Parse(const rapidjson::Value& settings) override;
    void ProcessScript(float dt) override;
    void Skip() override;

    bool m_bMusic = false;
    std::string m_strSoundFile;
    bool m_bLoop = false;
    float m_fInterval = 0.0f;
    int m_nLoopCount = 0;
    bool m_bStop = false;
    float m_fElapsed = 0.0f;

private:
    void PlayEffect() const;
};

class StTutorialWaitTouchSeq : public StTutorialBaseSeq
{
public:
    void Parse(const rapidjson::Value& settings) override;
    void ProcessScript(float dt) override;
    void Skip() override;

    std::string m_strTargetUI;
};

class StTutorialActionSeq : public StTutorialBaseSeq
{
public:
    enum eActionType
    {
        ACTION_FADEIN = 1,
        ACTION_MOVEBY,
        ACTION_MOVETO,
    };

    void Parse(const rapidjson::Value& settings) override;
    void ProcessScript(float dt) override;
    void Skip() override;
    void NextTutorial() override;

    int m_eType = ACTION_FADEIN;
    std::string m_strTargetUI;
    float m_fDuring = 0.0f;
    pf::Float2 m_vTargetPos;
    pf::Float2 m_vStartPos;
    bool m_bStarted = false;
};

class StTutorialCharacterSeq : public StTutorialBaseSeq
{
public:
    enum eCharacterType
    {
        CHARACTER_NONE = 0,
        CHARACTER_ENTER,
        CHARACTER_MOVE,
        CHARACTER_ROTATE,
        CHARACTER_JUMP,
        CHARACTER_DIALOG,
        CHARACTER_ANIMATION,
        CHARACTER_ATTACK,
        CHARACTER_SKILL,
        CHARACTER_ON_MOTION,
    };

    void Parse(const rapidjson::Value& settings) override;
    // Without the named user, or of no kind, the step never ends.
    void ProcessScript(float dt) override;
    // The lasting effect of the kind without ending the step.
    void Skip() override;
    // A dialog hides its balloon and the skip button first.
    void NextTutorial() override;

    int m_eType = CHARACTER_NONE;
    bool m_bShow = false;
    pf::Float3 m_vPos;
    pf::Float3 m_vRot;
    pf::Float3 m_vTargetPos;
    pf::Float3 m_vTargetRot;
    std::string m_strTargetAnim;
    std::string m_strTarget;
    std::string m_strText;
    float m_fValidDistance = 0.0f;
    bool m_bForceSkip = false;
    bool m_bSlowly = false;
    bool m_bRepeat = false;
    int m_nMotion = 0;
    float m_fDuring = 1.0f;
    bool m_bStarted = false;
    float m_fRemain = 1.0f;

private:
    // The steps' own sense of alive: not dead and health above 19.
    static bool IsAlive(const UserInfor& user);
    static bool IsMoving(const UserInfor& user);
    pf::Float3 RotateDirection(const UserInfor& user) const;
    void StartWalk(UserInfor& user);
    void StartJump(UserInfor& user);
    void Enter(UserInfor& user);
    // The balloon over the speaker and the skip button.
    void ShowDialog(UserInfor& user);
    void Animate(UserInfor& user);
    void Attack(UserInfor& user);
};

class StTutorialDelaySeq : public StTutorialBaseSeq
{
public:
    void Parse(const rapidjson::Value& settings) override;
    void ProcessScript(float dt) override;
    void Skip() override {}

    float m_fDuring = 0.0f;
};

class StTutorialWaitSeq : public StTutorialBaseSeq
{
public:
    enum eWaitType
    {
        WAIT_NONE = 0,
        WAIT_MOVE,
        WAIT_ROTATE,
        WAIT_POS,
        WAIT_ATTACK,
        WAIT_JUMP,
        WAIT_RELOAD,
        WAIT_PISTOL,
        WAIT_GRENADE,
        WAIT_SKILL,
        WAIT_KILL,
        WAIT_TARGET_DEAD,
        WAIT_GET_POINT,
        WAIT_ENEMY_RESPAWN,
    };

    void Parse(const rapidjson::Value& settings) override;
    void ProcessScript(float dt) override;
    // Nothing for every kind: a skipped wait asks nothing of the player.
    void Skip() override {}

    // Kept for the program's run, not per tutorial: "wait_pos" steps completed, and whether the
    // first "wait_kill" has shown its notice.
    static unsigned char s_btPlaceCount;
    static bool s_bKillNoticeShown;

    int m_eType = WAIT_NONE;
    float m_fDuring = 0.0f;
    pf::Float3 m_vPos;
    int m_nCount = 0;
    std::string m_strTarget;
    bool m_bEnable = false;
    bool m_bArmed = false;
};

class StTutorialTouchSeq : public StTutorialBaseSeq
{
public:
    enum eTouchType
    {
        TOUCH_NONE = 0,
        TOUCH_MOVE,
        TOUCH_ROTATE,
        TOUCH_ATTACK,
        TOUCH_JUMP,
        TOUCH_THROW,
        TOUCH_RELOAD,
        TOUCH_SKILL,
        TOUCH_CHANGE_WEAPON,
        TOUCH_SKIP_BY_TOUCHING_SCREEN,
        TOUCH_ALL,
    };

    void Parse(const rapidjson::Value& settings) override;
    void ProcessScript(float dt) override;
    // The same switch without ending.
    void Skip() override { Apply(); }

    int m_eType = TOUCH_NONE;
    bool m_bEnable = false;

private:
    void Apply() const;
};

class StTutorialActionUISeq : public StTutorialBaseSeq
{
public:
    void Parse(const rapidjson::Value& settings) override;
    void ProcessScript(float dt) override;
    void Skip() override;

    std::string m_strNodeName;
    bool m_bStarted = false;
};

class StTutorialThreadSeq : public StTutorialBaseSeq
{
public:
    void Parse(const rapidjson::Value& settings) override;
    void ProcessScript(float dt) override;
    void Skip() override {}

    int m_nThreadIdx = 0;
    int m_nStartSeq = -1;
    int m_nEndSeq = -1;
};
