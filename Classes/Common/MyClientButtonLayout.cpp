// The battle control layout of the account record and its stored keys.
#include "Cloud/GUIData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"

#include "pf/Prefs.h"
#include "pf/Stage.h"

#include <cfloat>
#include <cmath>

namespace Common
{
namespace MyClient
{
namespace
{
// Stored keys of one movable control.
struct ButtonKeys
{
    int control;
    // Points at the field inside MyClientData, so one table row serves resetting, loading and
    // saving alike.
    stKeyUserSetting MyClientData::*entry;
    // Key of the flag that says the player moved the control; loadAllButtonPosition takes a stored
    // position only when it is set.
    const char* customised;
    const char* x;
    const char* y;
    const char* scale;
};

// The customised flag of the single ranking keeps its lower-case "user", and the chat view its
// "CHAGNE": stored layouts use these spellings.
const ButtonKeys kButtons[] = {
    {0, &MyClientData::stThrow, "KeyUser_THROW_Setting", "BTTHX", "BTTHY", "BTTHS"},
    {1, &MyClientData::stShoot, "KeyUser_SHOOT_Setting", "BTSHX", "BTSHY", "BTSHS"},
    {2, &MyClientData::stJump, "KeyUser_JUMP_Setting", "BTJPX", "BTJPY", "BTJPS"},
    {3, &MyClientData::stZoom, "KeyUser_ZOOM_Setting", "BTZMX", "BTZMY", "BTZMS"},
    {4, &MyClientData::stSkill, "KeyUser_SKILL_Setting", "BTSKX", "BTSKY", "BTSKS"},
    {5, &MyClientData::stHPGage, "KeyUser_HPGAGE_Setting", "BTHPGX", "BTHPGY", "BTHPGS"},
    {6, &MyClientData::stSingleRanking, "Keyuser_SINGLE_RANKING_Setting", "BTSRX", "BTSRY", "BTSRS"},
    {7, &MyClientData::stScoreMap, "KeyUser_SCORE_MAP_Setting", "BTSMX", "BTSMY", "BTSMS"},
    {8, &MyClientData::stChatInfoChange, "KeyUser_CHAT_INFO_CHANGE_Setting", "BTCICX", "BTCICY", "BTCICS"},
    {9, &MyClientData::stChatViewChange, "KeyUser_CHAT_VIEW_CHAGNE_Setting", "BTCVCX", "BTCVCY", "BTCVCS"},
    {10, &MyClientData::stGameItemList, "KeyUser_GAME_ITEM_LIST_Setting", "BTGILX", "BTGILY", "BTGILS"},
    {14, &MyClientData::stNormalKillLog, "KeyUser_NORMAL_KILL_LOG_Setting", "BTNKLX", "BTNKLY", "BTNKLS"},
};

// The two direction switches are plain bools without a position, so they stay outside kButtons and
// are handled one by one.
constexpr const char* kItemListDirectionCustomised = "KeyUser_GAME_ITEM_LIST_DIRECTION_Setting";
constexpr const char* kItemListDirection = "BTGILD";
constexpr const char* kMoveKeyLeftCustomised = "KeyUser_MOVE_KEY_DIRECTION_LEFT_Setting";
constexpr const char* kMoveKeyLeft = "BTMKDL";

// A linear search by control number; 11 to 13 have no row and give null, as does a number outside
// the table.
const ButtonKeys* FindKeys(int control)
{
    for (const ButtonKeys& keys : kButtons)
        if (keys.control == control)
            return &keys;
    return nullptr;
}

void SetEntry(stKeyUserSetting& entry, float x, float y)
{
    entry.fX = x;
    entry.fY = y;
    entry.fScale = 1.0f;
}
} // namespace

void ResetAllButtonPosition(bool save)
{
    using namespace Cloud::GUIData;
    MyClientData* data = GetMyClientData();
    // Defaults depend on the visible size, so they are computed anew on each call instead of being
    // constants.
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const float W = visible.width;
    const float H = visible.height;

    // These offsets count from the right edge, which keeps the distance to it on a wider view:
    // with W 1280 and an offset of 100, x becomes 1180.
    SetEntry(data->stThrow, W - GetThrowKeyPos().x, GetThrowKeyPos().y);
    SetEntry(data->stShoot, W - GetShootKeyPos().x, GetShootKeyPos().y);
    SetEntry(data->stJump, W - GetJumpKeyPos().x, GetJumpKeyPos().y);
    SetEntry(data->stZoom, W - GetZoomKeyPos().x, GetZoomKeyPos().y);
    SetEntry(data->stSkill, W - GetSkillKeyPos().x, GetSkillKeyPos().y);
    // Placed from the horizontal middle: W 1280 and an offset of 100 give 540.
    SetEntry(data->stHPGage, W * 0.5f - GetHPGageKeyPos().x, H - GetHPGageKeyPos().y);
    SetEntry(data->stSingleRanking, GetSingleRankingCenterPos().x, GetSingleRankingCenterPos().y);
    SetEntry(data->stScoreMap, GetMiniMapCenterPos().x, GetMiniMapCenterPos().y);
    SetEntry(data->stChatInfoChange, GetMainChatLayerPos().x + 2.0f, H - GetMainChatLayerPos().y);
    SetEntry(data->stChatViewChange, GetChatViewCenterPos().x, GetChatViewCenterPos().y);
    SetEntry(data->stGameItemList, W - GetGameItemListCenterPos().x, H - GetGameItemListCenterPos().y);
    data->bGameItemListDirection = true;
    SetEntry(data->stNormalKillLog, W - GetGameNormalKillLogPos().x, H - GetGameNormalKillLogPos().y);
    data->bMoveKeyDirectionLeft = true;

    // LoadConfig stops here with save false, so the stored layout survives for
    // loadAllButtonPosition to read next.
    if (!save)
        return;
    pf::Prefs& prefs = pf::Prefs::Get();
    for (const ButtonKeys& keys : kButtons)
    {
        const stKeyUserSetting& entry = data->*keys.entry;
        // With the flag cleared, a later load ignores the positions stored below and keeps the
        // defaults computed for the size of that moment.
        prefs.SetBool(keys.customised, false);
        prefs.SetFloat(keys.x, entry.fX);
        prefs.SetFloat(keys.y, entry.fY);
        prefs.SetFloat(keys.scale, entry.fScale);
    }
    prefs.SetBool(kItemListDirectionCustomised, false);
    prefs.SetBool(kItemListDirection, data->bGameItemListDirection);
    prefs.SetBool(kMoveKeyLeftCustomised, false);
    prefs.SetBool(kMoveKeyLeft, data->bMoveKeyDirectionLeft);
    prefs.Flush();
}

void loadAllButtonPosition()
{
    MyClientData* data = GetMyClientData();
    pf::Prefs& prefs = pf::Prefs::Get();
    for (const ButtonKeys& keys : kButtons)
    {
        stKeyUserSetting& entry = data->*keys.entry;
        // The scale is read whether or not the control was moved. A stored zero would leave the
        // control without size, so it counts as 1.
        float scale = prefs.GetFloat(keys.scale, 1.0f);
        if (std::fabs(scale) < FLT_EPSILON)
            scale = 1.0f;
        entry.fScale = scale;
        // A stored position wins only for a control the player moved.
        if (prefs.GetBool(keys.customised, false))
        {
            // Each axis is judged alone. A missing value reads as 0 and keeps the default: stored
            // x 200 with no y changes x only.
            const float x = prefs.GetFloat(keys.x, 0.0f);
            const float y = prefs.GetFloat(keys.y, 0.0f);
            if (x > 0.0f)
                entry.fX = x;
            if (y > 0.0f)
                entry.fY = y;
        }
    }
    data->bGameItemListDirection = prefs.GetBool(kItemListDirection, true);
    data->bMoveKeyDirectionLeft = prefs.GetBool(kMoveKeyLeft, true);
}

stKeyUserSetting* FindButtonPosition(int control)
{
    const ButtonKeys* keys = FindKeys(control);
    // The pointer leads into the one static account record, so it stays valid and writes through
    // it change the layout.
    return keys ? &(GetMyClientData()->*keys->entry) : nullptr;
}

bool SaveButtonPosition(int control, float x, float y, float scale)
{
    const ButtonKeys* keys = FindKeys(control);
    if (!keys)
        return false;
    stKeyUserSetting& entry = GetMyClientData()->*keys->entry;
    entry.fX = x;
    entry.fY = y;
    entry.fScale = scale;
    pf::Prefs& prefs = pf::Prefs::Get();
    // Without this flag the next load would take the new scale but drop the new position.
    prefs.SetBool(keys->customised, true);
    prefs.SetFloat(keys->x, x);
    prefs.SetFloat(keys->y, y);
    prefs.SetFloat(keys->scale, scale);
    return true;
}

void StoreGameItemListDirection(bool down)
{
    // Changes the stored value only; bGameItemListDirection in the record keeps its value until it
    // is loaded or set again.
    pf::Prefs::Get().SetBool(kItemListDirection, down);
}

void StoreMoveKeyDirectionLeft(bool left)
{
    pf::Prefs::Get().SetBool(kMoveKeyLeft, left);
}

void MarkGameItemListDirectionChanged()
{
    // loadAllButtonPosition does not consult this flag; a saving reset clears it.
    pf::Prefs::Get().SetBool(kItemListDirectionCustomised, true);
}

void MarkMoveKeyDirectionChanged()
{
    pf::Prefs::Get().SetBool(kMoveKeyLeftCustomised, true);
}

} // namespace MyClient
} // namespace Common
