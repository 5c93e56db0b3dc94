/*
 * Fills the fields of the tutorial steps from the JSON settings object of each step. The Parse
 * overrides run the base Parse first and then pull their own members through the Read helpers,
 * which look a member up, check or convert it, and return whether they wrote the output. An absent
 * member leaves the field as it was, so the value set before parsing acts as the default. The
 * helpers share one warning flag, so after the first wrongly typed setting further ones go
 * unreported until ResetTypeWarning() is called.
 */
#include "Guide/TutorialSeq.h"

#include "pf/Device.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace
{

constexpr const char* kLogTag = "TutorialSeq";

// Shared by all settings and all step classes: with three mistyped settings in a script, the log
// names just the first one met.
bool s_bTypeWarned = false;

// The member's value, or none when the member is absent.
const rapidjson::Value* Member(const rapidjson::Value& settings, const char* member)
{
    // RapidJSON requires an object for FindMember, so a step whose settings are a string or an
    // array reads as one with no members.
    if (!settings.IsObject())
        return nullptr;
    // The result points into the parsed document and is good only while that document stays alive
    // and unchanged.
    const auto it = settings.FindMember(member);
    return it == settings.MemberEnd() ? nullptr : &it->value;
}

// A value of the wrong type reads as absent: the script is data, and a slip in one setting should
// leave the field as it was rather than invent a value.
bool Mistyped(const char* member)
{
    if (!s_bTypeWarned)
    {
        s_bTypeWarned = true;
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "tutorial.json: setting \"%s\" has the wrong type, ignored", member);
    }
    // The constant false lets a reader write "return Mistyped(member)" and report "nothing read"
    // in the same statement.
    return false;
}

// Splits at every comma and reads each part as strtod does (a part without a number gives 0).
template <int N> void ReadNumbers(const char* text, float (&out)[N])
{
    // Parts that the text does not supply stay 0: "5,7" read into three numbers gives 5, 7, 0.
    for (float& value : out)
        value = 0.0f;
    const char* part = text;
    for (int i = 0; i < N && part != nullptr; ++i)
    {
        // strtod stops at the comma by itself, so the part needs no copy or terminator. With
        // "10,,5" the loop reads 10, then finds no number before the second comma and stores 0,
        // then reads 5. Text beyond the Nth part is ignored.
        out[i] = static_cast<float>(std::strtod(part, nullptr));
        part = std::strchr(part, ',');
        if (part != nullptr)
            ++part;
    }
}

} // namespace

void StTutorialBaseSeq::ResetTypeWarning()
{
    s_bTypeWarned = false;
}

bool StTutorialBaseSeq::ReadText(const rapidjson::Value& settings, const char* member, std::string& out)
{
    const rapidjson::Value* value = Member(settings, member);
    if (value == nullptr)
        return false;
    if (!value->IsString())
        return Mistyped(member);
    // Copies by length, so the field does not depend on the document afterwards and a zero
    // character inside the text does not cut it short.
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool StTutorialBaseSeq::ReadFloat(const rapidjson::Value& settings, const char* member, float& out)
{
    const rapidjson::Value* value = Member(settings, member);
    if (value == nullptr)
        return false;
    // Integers pass this test too, so a script may write 3 or 3.0 for the same setting.
    if (!value->IsNumber())
        return Mistyped(member);
    out = static_cast<float>(value->GetDouble());
    return true;
}

bool StTutorialBaseSeq::ReadInt(const rapidjson::Value& settings, const char* member, int& out)
{
    const rapidjson::Value* value = Member(settings, member);
    if (value == nullptr)
        return false;
    // Stricter than ReadFloat: a number written as 3.0, or one too large for a 32-bit int, counts
    // as mistyped and the field keeps its value.
    if (!value->IsInt())
        return Mistyped(member);
    out = value->GetInt();
    return true;
}

bool StTutorialBaseSeq::ReadFlag(const rapidjson::Value& settings, const char* member, bool& out)
{
    const rapidjson::Value* value = Member(settings, member);
    if (value == nullptr)
        return false;
    // The output is true just for a JSON true; a present member with another value, null included,
    // stores false and logs nothing.
    out = value->IsTrue();
    return true;
}

// Maps a word to an enumerator by adding its position in the table to first, so the table must
// list the words in enumerator order without gaps. An unknown word returns false and leaves out as
// it was, with no warning.
bool StTutorialBaseSeq::ReadKeyword(const rapidjson::Value& settings, const char* member,
                                    const char* const* keywords, int count, int first, int& out)
{
    std::string text;
    if (!ReadText(settings, member, text))
        return false;
    for (int i = 0; i < count; ++i)
        if (text == keywords[i])
        {
            out = first + i;
            return true;
        }
    return false;
}

// Differs from ReadKeyword when the word is unknown: out becomes none and the result is true, so a
// misspelt word replaces the default instead of keeping it. An absent member still leaves out
// alone.
bool StTutorialBaseSeq::ReadKeywordOrNone(const rapidjson::Value& settings, const char* member,
                                          const char* const* keywords, int count, int first, int none,
                                          int& out)
{
    std::string text;
    if (!ReadText(settings, member, text))
        return false;
    out = none;
    for (int i = 0; i < count; ++i)
        if (text == keywords[i])
            out = first + i;
    return true;
}

// Expects the point as one string such as "100,50", not as a JSON array; an array is reported as
// mistyped.
bool StTutorialBaseSeq::ReadPoint2(const rapidjson::Value& settings, const char* member, pf::Float2& out)
{
    std::string text;
    if (!ReadText(settings, member, text))
        return false;
    float parts[2];
    ReadNumbers(text.c_str(), parts);
    out = pf::Float2(parts[0], parts[1]);
    return true;
}

bool StTutorialBaseSeq::ReadPoint3(const rapidjson::Value& settings, const char* member, pf::Float3& out)
{
    std::string text;
    if (!ReadText(settings, member, text))
        return false;
    float parts[3];
    ReadNumbers(text.c_str(), parts);
    out = pf::Float3(parts[0], parts[1], parts[2]);
    return true;
}

void StTutorialBaseSeq::Parse(const rapidjson::Value& settings)
{
    ReadText(settings, "name", m_strName);
    ReadText(settings, "parent_name", m_strParentName);
    // Position, size and anchor stay as raw text here and are not turned into numbers at this
    // stage.
    ReadText(settings, "pos", m_strPos);
    ReadText(settings, "size", m_strSize);
    ReadText(settings, "anchor_point", m_strAnchorPoint);
    ReadFloat(settings, "time", m_fTime);
}

void StTutorialUISeq::Parse(const rapidjson::Value& settings)
{
    StTutorialBaseSeq::Parse(settings);
    // The order has to follow the enumerators starting at UI_NODE: "label" is at index 2 and
    // becomes UI_NODE + 2. A word inserted in the middle shifts the ones after it.
    static const char* const kTypes[] = {"node",  "layercolor", "label",    "button",
                                         "layer", "sprite",     "sprite3d", "keylabel"};
    ReadKeywordOrNone(settings, "sub_type", kTypes, static_cast<int>(std::size(kTypes)), UI_NODE, UI_NONE,
                      m_eType);
    ReadFlag(settings, "show", m_bShow);
    ReadInt(settings, "text_id", m_nTextId);
}

void StTutorialSoundSeq::Parse(const rapidjson::Value& settings)
{
    StTutorialBaseSeq::Parse(settings);
    std::string kind;
    // Any word other than "effect" means music. This must be settled before the file name is read,
    // because the extension depends on it.
    if (ReadText(settings, "sub_type", kind))
        m_bMusic = kind != "effect";
    // The extension is added only when a name was just read, so a missing name does not turn into
    // a bare ".mp3", and parsing again does not add it twice. For example, "bgm" with sub_type
    // "effect" becomes "bgm.ogg".
    if (ReadText(settings, "sound_name", m_strSoundFile))
        m_strSoundFile += m_bMusic ? ".mp3" : ".ogg";
    ReadFlag(settings, "loop", m_bLoop);
    ReadFloat(settings, "interval", m_fInterval);
    ReadInt(settings, "loop_count", m_nLoopCount);
    ReadFlag(settings, "stop", m_bStop);
}

void StTutorialWaitTouchSeq::Parse(const rapidjson::Value& settings)
{
    StTutorialBaseSeq::Parse(settings);
    ReadText(settings, "target_ui", m_strTargetUI);
}

void StTutorialActionSeq::Parse(const rapidjson::Value& settings)
{
    StTutorialBaseSeq::Parse(settings);
    static const char* const kTypes[] = {"fadein", "moveby", "moveto"};
    // An unknown sub_type keeps the earlier m_eType, since this reader has no "none" result.
    ReadKeyword(settings, "sub_type", kTypes, static_cast<int>(std::size(kTypes)), ACTION_FADEIN, m_eType);
    ReadText(settings, "target_ui", m_strTargetUI);
    ReadFloat(settings, "during", m_fDuring);
    ReadPoint2(settings, "target_pos", m_vTargetPos);
}

void StTutorialCharacterSeq::Parse(const rapidjson::Value& settings)
{
    StTutorialBaseSeq::Parse(settings);
    static const char* const kTypes[] = {"enter",     "move",   "rotate", "jump",     "dialog",
                                         "animation", "attack", "skill",  "on_motion"};
    ReadKeyword(settings, "sub_type", kTypes, static_cast<int>(std::size(kTypes)), CHARACTER_ENTER, m_eType);
    ReadFlag(settings, "show", m_bShow);
    // The same "pos" member that the base step kept as text is read again here as three numbers.
    ReadPoint3(settings, "pos", m_vPos);
    ReadPoint3(settings, "rot", m_vRot);
    ReadPoint3(settings, "target_pos", m_vTargetPos);
    ReadPoint3(settings, "target_rot", m_vTargetRot);
    ReadText(settings, "target_anim", m_strTargetAnim);
    ReadText(settings, "target", m_strTarget);
    ReadText(settings, "text", m_strText);
    ReadFloat(settings, "valid_distance", m_fValidDistance);
    ReadFlag(settings, "force_skip", m_bForceSkip);
    ReadFlag(settings, "slowly", m_bSlowly);
    ReadFlag(settings, "repeat", m_bRepeat);
    // The motion bits as a number, or the one keyword "none".
    if (const rapidjson::Value* motion = Member(settings, "motion"))
    {
        // Handled apart from ReadInt because a string is legal here. A string other than "none"
        // leaves m_nMotion unchanged and is not reported, while other non-integers go through the
        // usual warning.
        if (motion->IsString())
        {
            if (std::strcmp(motion->GetString(), "none") == 0)
                m_nMotion = 0;
        }
        else
        {
            ReadInt(settings, "motion", m_nMotion);
        }
    }
    // The remaining time starts out equal to the duration, so "during": 2.5 sets both to 2.5;
    // without the member neither changes.
    if (ReadFloat(settings, "during", m_fDuring))
        m_fRemain = m_fDuring;
}

void StTutorialDelaySeq::Parse(const rapidjson::Value& settings)
{
    StTutorialBaseSeq::Parse(settings);
    ReadFloat(settings, "during", m_fDuring);
}

void StTutorialWaitSeq::Parse(const rapidjson::Value& settings)
{
    StTutorialBaseSeq::Parse(settings);
    // Keep this in the order of the enumerators from WAIT_MOVE on, as the index alone selects the
    // type.
    static const char* const kTypes[] = {
        "wait_move",        "wait_rotate",    "wait_pos",          "wait_attack", "wait_jump",
        "wait_reload",      "wait_pistol",    "wait_grenade",      "wait_skill",  "wait_kill",
        "wait_target_dead", "wait_get_point", "wait_enemy_respawn"};
    ReadKeywordOrNone(settings, "sub_type", kTypes, static_cast<int>(std::size(kTypes)), WAIT_MOVE, WAIT_NONE,
                      m_eType);
    ReadFloat(settings, "during", m_fDuring);
    ReadPoint3(settings, "pos", m_vPos);
    ReadInt(settings, "count", m_nCount);
    ReadText(settings, "target", m_strTarget);
    ReadFlag(settings, "enable", m_bEnable);
}

void StTutorialTouchSeq::Parse(const rapidjson::Value& settings)
{
    StTutorialBaseSeq::Parse(settings);
    static const char* const kTypes[] = {"move",  "rotate",        "attack",
                                         "jump",  "throw",         "reload",
                                         "skill", "change_weapon", "skip_by_touching_screen",
                                         "all"};
    ReadKeywordOrNone(settings, "sub_type", kTypes, static_cast<int>(std::size(kTypes)), TOUCH_MOVE,
                      TOUCH_NONE, m_eType);
    ReadFlag(settings, "enable", m_bEnable);
}

void StTutorialActionUISeq::Parse(const rapidjson::Value& settings)
{
    StTutorialBaseSeq::Parse(settings);
    // The base has already stored "name" in m_strName, so after this both fields hold the same
    // text.
    ReadText(settings, "name", m_strNodeName);
}

void StTutorialThreadSeq::Parse(const rapidjson::Value& settings)
{
    StTutorialBaseSeq::Parse(settings);
    // The three numbers are read independently; one that is missing or not an integer keeps its
    // old value while the others are still taken.
    ReadInt(settings, "thread_idx", m_nThreadIdx);
    ReadInt(settings, "start_seq", m_nStartSeq);
    ReadInt(settings, "end_seq", m_nEndSeq);
}
