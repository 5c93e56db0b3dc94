// The member grade popup (town window 25): the master makes a member master, sub-master or member,
// the master or a sub-master expels one. A choice button marks the action, the decision button
// asks for confirmation before anything is sent.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

class MyClientData;
namespace pf
{
class Button;
}

class UIPopupClanMemberEdit : public IUIPopupBase
{
public:
    static constexpr int kSubMasterLimit = 2;

    bool Initialize() override;
    // Enables the choices the player's grade allows.
    void Refresh() override;
    // Clears the choice first.
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/ClanMemberEdit.json"; }
    void FillDefaultPopupInfo() override;

    // The member the window edits.
    virtual void SetTargetUserSeq(std::uint32_t userSeq) { m_uTargetUserSeq = userSeq; }
    std::uint32_t GetTargetUserSeq() const { return m_uTargetUserSeq; }

    // Sub-masters of the player's clan, counted up to the limit.
    static int GetGuildSubMasterCount(const MyClientData* me);
    void SetSelectButton(pf::Button* button);
    pf::Button* GetSelectButton() const { return m_pSelected; }

    void onMemberEditSelect(pf::Button* button);
    void onMemberEditCancel();
    void onMemberEditOk();

private:
    void SetCapInsets();
    void AskGradeChange(std::uint8_t grade, int gradeName);
    void AskExpel();

    std::uint32_t m_uTargetUserSeq = 0;
    pf::Button* m_pSelected = nullptr;
};
