// The battle-royale mini-map, a child of the battle-royale HUD: the duo partner's marker, placed from the
// partner's world position and facing, and the area map of the drop selection with its user counts, the
// team mate's choice, ping marks and the areas' tints.
#pragma once

#include "pf/Math.h"
#include "pf/Scene.h"

#include <map>
#include <utility>
#include <vector>

struct UserInfor;

class UIBattleRoyalMiniMap : public pf::SceneNode
{
public:
    static UIBattleRoyalMiniMap* create();

    // Stores the partner's place and shows its marker.
    void SetTeamMemberInfo(const pf::Float3& position, const pf::Float3& facing);

    // Empties the list of areas left out of the drop selection.
    void InitExceptArea() { m_vecExceptArea.clear(); }
    const std::vector<int>& GetExceptAreas() const { return m_vecExceptArea; }
    // Replaces the list of areas left out of the drop selection.
    void SetExceptArea(const std::vector<int>& areas) { m_vecExceptArea = areas; }

    // One area button per tile of the map slot's tile table (the waiting zone 0 has none); the user
    // counts queued before are applied.
    void SetMap(unsigned char mapType);
    const std::vector<int>& GetAreaButtons() const { return m_vecAreas; }
    // The area of a uniformly random button, 0 when there is none.
    int GetRandomArea() const;
    // The area held by the shown selected-area marker, 0 when none is shown.
    int GetSelectAreaButton() const { return m_iSelectedArea; }
    void SetSelectAreaButton(int area) { m_iSelectedArea = area; }
    // One more user counted in the area (queued until the area map exists).
    void addMapUserInfo(int area, bool sameSide);
    int GetAreaUserCount(int area) const;
    // The team mate's chosen area and its point; area 0 hides the marker.
    void SetTeamSelectArea(int area, const pf::Float2& point);
    int GetTeamSelectArea() const { return m_iTeamSelectArea; }
    const pf::Float2& GetTeamSelectPoint() const { return m_vTeamSelectPoint; }
    // From the drop selection to the in-game map.
    void StartGame() { m_bStarted = true; }
    bool IsStarted() const { return m_bStarted; }
    // A user's signal at a world point, and its removal; one mark per user.
    void DrawPingMark(const UserInfor* user, const pf::Float3& point);
    void RemovePingMark(const UserInfor* user);
    const std::map<unsigned int, pf::Float3>& GetPingMarks() const { return m_mapPingMarks; }
    // Re-tints the area buttons from the areas' states: announced areas pulse purple, marked and
    // warned ones red, exploded ones turn grey, state 0 keeps its tint.
    void SetAreaSpriteColor();
    const std::map<int, pf::Rgb8>& GetAreaTints() const { return m_mapAreaTint; }

    // The map's two forms; Toggle switches between them.
    static constexpr int kFormSmall = 1;
    static constexpr int kFormLarge = 2;
    void Toggle() { m_iForm = m_iForm == kFormLarge ? kFormSmall : kFormLarge; }
    int GetForm() const { return m_iForm; }

    // The partner's HP; its markers take the partner colour above 0, the down colour at 0 and the
    // removed colour below.
    void SetTeamMemberHP(int hp) { m_iTeamMemberHP = hp; }
    int GetTeamMemberHP() const { return m_iTeamMemberHP; }
    pf::Rgb8 GetTeamMemberColor() const
    {
        return m_iTeamMemberHP > 0    ? pf::Rgb8::CUSTOM_TEAM
               : m_iTeamMemberHP == 0 ? pf::Rgb8::DOWN
                                      : pf::Rgb8::OUT;
    }

    bool IsTeamMemberShown() const { return m_bTeamMemberShown; }
    const pf::Float3& GetTeamMemberPosition() const { return m_vTeamMemberPos; }
    const pf::Float3& GetTeamMemberFacing() const { return m_vTeamMemberDir; }

private:
    pf::Float3 m_vTeamMemberPos;
    pf::Float3 m_vTeamMemberDir;
    bool m_bTeamMemberShown = false;
    int m_iTeamMemberHP = 0;
    int m_iForm = kFormSmall;
    std::vector<int> m_vecExceptArea;
    std::vector<int> m_vecAreas;
    bool m_bMapBuilt = false;
    std::map<int, int> m_mapAreaUsers;
    std::vector<std::pair<int, bool>> m_vecQueuedUsers;
    int m_iSelectedArea = 0;
    int m_iTeamSelectArea = 0;
    pf::Float2 m_vTeamSelectPoint;
    bool m_bStarted = false;
    std::map<unsigned int, pf::Float3> m_mapPingMarks;
    std::map<int, pf::Rgb8> m_mapAreaTint;
};
