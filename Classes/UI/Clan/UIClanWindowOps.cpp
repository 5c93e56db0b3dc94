// The clan windows' operations that the clan manager and its messages reach.
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanInfo.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"

// The sequence number and both pointers are dropped together, so no pointer to an earlier
// selection outlives its number. A sequence of 0 stands for no selection, which is what
// OnTouchManageButton tests.
void UIClanMain_Renewal::CleanUp()
{
    CleanUpChatting();
    m_btViewMode = 0;
    m_uSelectedMemberSeq = 0;
    m_pSelectedMember = nullptr;
    m_pSelectedRank = nullptr;
    m_bTeamRequestPending = false;
    m_bTeamSlotTouchable = false;
}

// Clears the player's own team and slot in the client data first, then ends the pending state and
// lets the slots take touches again. The member information is requested anew from the server, and
// the start button is updated last, after the local state has changed.
void UIClanMain_Renewal::ResultLeaveTeamMyClient()
{
    MyGuildInfor& mine = Common::GetMyClientData()->stGuild;
    mine.btMatchTeam = 0;
    mine.btMatchSlot = 0;
    SetTeamRequestPending(false);
    SetTeamSlotTouchable(true);
    SystemPacketSend::ClanMatchRequestTeamMemberInformation(Cloud::GUIData::GetSelectedCharacterIndex());
    UpdateStartMatchingButton();
}

void UIClanMain_Renewal::OnTouchManageButton(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town || !TownScene::mediator || TownScene::mediator->IsMessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    // The popup sound has already played here, so a tap refused for matching or for its selection
    // is still heard.
    if (RefusedWhileMatching())
        return;
    // Nobody selected (0) and the player's own entry both end here; the edit event goes out just
    // for another member.
    if (m_uSelectedMemberSeq == 0 || m_uSelectedMemberSeq == Common::GetMyClientData()->uUserSeq)
        return;
    UIEvent::Notify(town, TownScene::mediator, ClanUIEvent::EditClanMember,
                    {pf::Variant(m_uSelectedMemberSeq)});
}

void UIClanInfo::onMemberInfoButton(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    // The sound facade stays silent while effects are muted.
    GameSoundMgr::s_inst.Play2D("button.ogg");
    if (TownScene::mediator)
        TownScene::mediator->Show(UITag::Town::UIPopupClanMemberInfo, true);
}
