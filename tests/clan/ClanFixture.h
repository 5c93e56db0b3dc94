// A running town under a title screen: clan messages go in as the server sends them, through the
// title's receiver, and the clan windows, alerts and message box they reach are spies.
#pragma once

#include "ui/TownFixture.h"
#include "ui/TownSpies.h"

#include "Clan/GuildMgr.h"
#include "Title/LobbyScene.h"
#include "UI/Clan/UIPopupClanInvite.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilManager.h"

#include "support/PacketWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SpyAlert : public UIAlert
{
public:
    void SetInfo(const stAlert& alert) override
    {
        Rec("Alert(" + alert.strText + ")");
        UIAlert::SetInfo(alert);
    }
};

class SpyInviteWindow : public UIPopupClanInvite
{
public:
    void set(std::uint32_t clan, std::uint8_t version, const std::string& name, const std::string& master,
             std::uint8_t members, std::uint8_t level) override
    {
        Rec("Invite.set(" + Str(int(clan)) + "," + Str(version) + "," + name + "," + master + "," +
            Str(members) + "," + Str(level) + ")");
    }
};

// Where the manager's short-read reports land during a test.
class ErrorSpy : public PacketReceiver
{
public:
    bool onRecvPacket(int, const char*, int, std::uint8_t, int) override { return false; }
    void OnError(std::uint64_t code, int opcode) override { errors.emplace_back(code, opcode); }
    std::vector<std::pair<std::uint64_t, int>> errors;
};

inline ErrorSpy& Errors()
{
    static ErrorSpy spy;
    return spy;
}

class ClanFixture : public TownFixture
{
public:
    static constexpr unsigned int kOwnClan = 5;
    static constexpr std::uint32_t kMe = 77;

    ClanFixture()
    {
        Put<SpyClanMain>(Tag::UIClanMain_Renewal);
        Put<SpyClanJoin>(Tag::UIClanJoin_Renewal);
        Put<SpyAlert>(Tag::UIAlert);
        Put<SpyInviteWindow>(Tag::UIPopupClanInvite);
        FrameworkScene* host = LobbyScene::createScene(false);
        keepTitle = pf::Ref<FrameworkScene>(host);
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        Build();
        Errors().errors.clear();
        CommonMgr::SetLobbyErrorTarget([]() -> PacketReceiver* { return &Errors(); });
        MyClientData& me = *Common::GetMyClientData();
        me.uUserSeq = kMe;
        std::snprintf(me.szNickname, sizeof me.szNickname, "%s", "Me");
        me.btCountry = 3;
        Calls().clear();
    }
    ~ClanFixture() override
    {
        Common::SetLobbyScene(Common::PeekLobbyScene());
        // The next test meets a fresh manager, as after a return to the title.
        UtilManager::ReleaseAllManagers();
        Errors().errors.clear();
    }

    static GuildMgr& Clans() { return *GuildMgr::getInstance(); }

    // One message as the game connection delivers it.
    void Send(const std::vector<std::uint8_t>& bytes, int tag = 2)
    {
        title->OnReceive(tag, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    void Send(const testsupport::PacketWriter& w, int tag = 2) { Send(w.Bytes(), tag); }
    // The manager's own answer to a message, for the return rule.
    bool Offer(const std::vector<std::uint8_t>& bytes, int tag = 2)
    {
        return Clans().onRecvPacket(tag, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(bytes.size()), bytes.empty() ? 0 : bytes[0], 1);
    }

    void JoinOwnClan()
    {
        Common::GetMyClientData()->stGuild.uGuildNo = kOwnClan;
        Clans().findOrAddGuildRecord(kOwnClan);
    }
    void Display(Tag tag) { UI<IUserInterface>(tag)->Show(false); }
    bool Saw(const std::string& call) const
    {
        for (const std::string& c : Calls())
            if (c == call)
                return true;
        return false;
    }
    static std::string Text(int id) { return ReferenceManager::Language.GetString(id); }

    pf::Ref<FrameworkScene> keepTitle;
    LobbyScene* title = nullptr;
};
