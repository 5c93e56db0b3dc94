// One row of every friend list: the mail box's friends, the friends window's friends and party,
// and the sent and received friend requests. Built in code; the system-mail row has user -1.
#pragma once

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

namespace pf
{
class ImageNode;
class Label;
class NineSliceImage;
} // namespace pf

class PlayWithUserLayout : public pf::Panel
{
public:
    enum Mode : std::int32_t
    {
        MODE_MAILBOX_FRIEND = 0,
        MODE_PARTY = 1,
        MODE_SENT_REQUEST = 2,
        MODE_RECEIVED_REQUEST = 3,
        MODE_PLAY_FRIEND = 4,
    };
    static constexpr std::uint32_t kSystemMailUser = 0xFFFFFFFFu;

    // Null when the row cannot be built.
    static PlayWithUserLayout* createFriend(float width, std::uint32_t userSeq, const char* name, bool online,
                                            Mode mode, bool flag1, bool flag2, std::uint8_t country,
                                            std::uint32_t clanId, std::uint8_t markVersion);
    static PlayWithUserLayout* createTeam(float width, std::uint32_t userSeq, const char* name, bool online,
                                          std::uint8_t country, std::uint32_t clanId,
                                          std::uint8_t markVersion);

    // The two flags are handed over by the lists and not used by the row.
    bool Init(std::uint32_t userSeq, const char* name, float width, Mode mode, bool flag1, bool flag2);

    void SetUsername(const char* name);
    // Only rows of received requests have the label.
    void SetRemainTime(const char* text);
    void SetOnline(bool online, std::uint8_t country, std::uint32_t clanId, std::uint8_t markVersion);
    void SetSelect(bool selected);
    void SetTouchEnable(bool) {}
    void Blink();
    void SetVisibleRedDot(bool visible);

    std::uint32_t GetUserseq() const { return m_uUserSeq; }
    std::string GetUserName() const;
    Mode GetMode() const { return m_eMode; }
    bool GetOnline() const { return m_bOnline; }

    void OnAcceptButton(pf::SceneNode* sender);
    void OnRejectButton(pf::SceneNode* sender);
    void OnFollowTownButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    // The parts, for the windows that show the row.
    pf::Button* GetButton() const { return m_pButton; }
    pf::NineSliceImage* GetBackground() const { return m_pBackground; }
    pf::ImageNode* GetSelectMark() const { return m_pSelect; }
    pf::Label* GetNameLabel() const { return m_pName; }
    pf::Button* GetFollowTownButton() const { return m_pFollowTown; }
    pf::Label* GetStatusLabel() const { return m_pStatus; }
    pf::ImageNode* GetClanMark() const { return m_pClanMark; }
    pf::ImageNode* GetFlag() const { return m_pFlag; }
    pf::Label* GetUserSeqLabel() const { return m_pUserSeq; }
    pf::Label* GetRemainTimeLabel() const { return m_pRemainTime; }
    pf::ImageNode* GetSentIcon() const { return m_pSentIcon; }

private:
    std::uint32_t m_uUserSeq = 0;
    Mode m_eMode = MODE_MAILBOX_FRIEND;
    bool m_bOnline = false;
    pf::Button* m_pButton = nullptr;
    pf::NineSliceImage* m_pBackground = nullptr;
    pf::ImageNode* m_pSelect = nullptr;
    pf::ImageNode* m_pRedDot = nullptr;
    pf::Label* m_pName = nullptr;
    pf::Button* m_pFollowTown = nullptr;
    pf::Label* m_pStatus = nullptr;
    pf::ImageNode* m_pClanMark = nullptr;
    pf::ImageNode* m_pFlag = nullptr;
    pf::Label* m_pUserSeq = nullptr;
    pf::Label* m_pRemainTime = nullptr;
    pf::ImageNode* m_pSentIcon = nullptr;
};
