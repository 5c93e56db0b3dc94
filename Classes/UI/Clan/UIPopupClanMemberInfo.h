// The clan member list popup (town window 24, built in code): the member count against the clan's
// limit and one row per member, best grade and largest donation first. A viewer who manages the
// shown clan gets an edit button on every member of a lower grade.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>
#include <vector>

struct GuildRecord;
struct GuildMemberRecord;

class UIPopupClanMemberInfo : public IUIPopupBase
{
public:
    enum Key : std::int32_t
    {
        KEY_BACKGROUND = 0,
        KEY_COUNT_LABEL = 1,
        KEY_CLOSE_BUTTON = 2,
        KEY_MEMBER_LIST = 3,
        KEY_EDIT_BUTTON = 105,    // + row
        KEY_ROW_BACKGROUND = 206, // + row
    };
    static constexpr int kPlaceholderRows = 4;
    // A clan holds at most this many members; more rows would meet the next key range.
    static constexpr int kMaxRows = 100;

    bool Initialize() override;
    // Presets the rows for the current clan and asks for its members.
    void Refresh() override;
    void FillDefaultPopupInfo() override;

    void presetGuildMemberUI(const GuildRecord& record);
    void setGuildMemberUI(const GuildRecord& record);
    // The clan the rows were preset for; 0 before the first.
    unsigned int GetShownGuildNo() const { return m_uShownGuildNo; }

    void onCloseButton();
    void onMemberEditButton(std::uint32_t userSeq);

    // The first member shows on top.
    static bool MemberOrder(const GuildMemberRecord* a, const GuildMemberRecord* b);
    static int MaxMembers(std::uint8_t level);
    // The texts of row n's cells, left to right.
    std::vector<std::string> GetRowTexts(int row) const;

private:
    bool IsManagingViewer(const GuildRecord& record) const;

    unsigned int m_uShownGuildNo = 0;
    float m_fListWidth = 780.0f;
    bool m_bManaging = false;
};
