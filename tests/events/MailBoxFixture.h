// The mail box as the player meets it: a running town whose messages go in through the title's
// receiver (friend lists, mails, clocks, wallets and reward answers written as the server sends
// them) and whose game connection is read back.
#pragma once

#include "town/LeagueTownFixture.h"

#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Events/MailBoxSystem.h"
#include "Social/FriendProcess.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "UI/Social/PlayWithUserLayout.h"
#include "UI/Social/UIFriendExpansionPurchase.h"
#include "UI/Town/UIAlert.h"

#include "support/PacketWriter.h"
#include "ui/ScreenFixture.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class MailBoxFixture : public LeagueTownFixture
{
public:
    static constexpr std::uint32_t kMe = 100;
    static constexpr std::uint32_t kSystem = 0xFFFFFFFFu;
    // The mail box clock the server starts every test at.
    static constexpr std::int64_t kNow = 1'700'000'000;
    using Row = PlayWithUserLayout;
    using W = testsupport::PacketWriter;

    struct Pal
    {
        std::uint32_t seq;
        bool online;
        const char* name = "pal";
    };
    struct Mail
    {
        std::uint32_t no;
        std::uint32_t sender;
        std::uint32_t receiver;
        std::string text = "hi";
        // Seconds before kNow it was sent.
        std::int64_t age = 60;
        std::uint8_t kind = 1;
        std::uint8_t subKind = 1;
        std::uint32_t value = 0;
        std::uint32_t hasReward = 0;
        std::uint8_t taken = 0;
        std::uint8_t read = 0;
    };

    void SetUp() override
    {
        ResetStores();
        LeagueTownFixture::SetUp();
        Me().uUserSeq = kMe;
        Me().btFriendMax = 20;
        MailBoxSystem::SetTownExist(true);
        MailBoxSystem::SetOpenValue(MAILBOX::OPEN);
        sent.Take();
        NewSounds();
    }
    void TearDown() override
    {
        ResetStores();
        LeagueTownFixture::TearDown();
    }
    static void ResetStores()
    {
        MailBoxSystem::Release();
        MailBoxSystem::SetTownExist(false);
        MailBoxSystem::SetOpenValue(MAILBOX::CLOSED);
        FriendProcess::SetNewFriendNotice(1, false);
        FriendProcess::SetNewFriendNotice(2, false);
        Cloud::NetData::SetTownMailBoxUpdateTime(0.0f);
    }

    static MyClientData& Me() { return *Common::GetMyClientData(); }
    UIMailBox* Box() { return UI<UIMailBox>(Tag::UIMailBox); }
    template <class T = pf::SceneNode> T* W_(const char* name) { return Box()->Get<T>(name); }
    pf::ListView* Friends() { return W_<pf::ListView>("FriendListView"); }
    pf::ListView* Requests() { return W_<pf::ListView>("RequestListView"); }
    pf::ListView* Messages() { return W_<pf::ListView>("MessageListView"); }
    std::string LabelText(const char* name) { return W_<pf::Label>(name)->getString(); }
    static std::string Text(int id) { return ReferenceManager::Language.GetString(id); }

    static void Press(pf::Button* button)
    {
        ASSERT_NE(button, nullptr);
        button->sendTouchEvent(pf::Widget::TouchEventType::Began);
        button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    void Press(const char* name) { Press(W_<pf::Button>(name)); }

    // The town menu's mail button, as the player opens the box.
    void Open()
    {
        mediator->Show(Tag::UIPopupMenu, true);
        auto* menu = UI<UIPopupMenu>(Tag::UIPopupMenu);
        Press(menu->Get<pf::Button>("MailBoxButton"));
        ASSERT_TRUE(Box()->IsDisplayed());
        ServerFriends();
    }
    // The server's answer to the box's friend request (241/3 kind 3): the friends again, which a
    // shown box rebuilds its lists from.
    void ServerFriends()
    {
        W w;
        w.U8(228).U8(5).U32(static_cast<std::uint32_t>(m_pals.size()));
        for (const Pal& p : m_pals)
        {
            w.U32(p.seq).U8(p.online);
            if (p.online)
                w.FixedText(p.name, 37).U8(7).U8(0).U8(0);
        }
        w.U8(3);
        Receive(w.Bytes());
    }
    // The row of the user in a list, selected as a touch selects it.
    void Select(pf::ListView* list, std::uint32_t seq)
    {
        Row* row = FriendProcess::GetLayoutFromList(list, seq);
        ASSERT_NE(row, nullptr) << "no row of " << seq;
        rig.SelectRow(list, static_cast<int>(list->getIndex(row)));
    }
    // The rows' users, in list order.
    static std::vector<std::uint32_t> Users(pf::ListView* list)
    {
        std::vector<std::uint32_t> out;
        for (pf::SceneNode* item : list->getItems())
            if (auto* row = dynamic_cast<Row*>(item))
                out.push_back(row->GetUserseq());
        return out;
    }

    // ---- Server messages ----
    static void LocalDate(W& w, std::int64_t t)
    {
        const std::time_t when = static_cast<std::time_t>(t);
        std::tm tm{};
        localtime_r(&when, &tm);
        w.Date(static_cast<std::uint16_t>(tm.tm_year + 1900), static_cast<std::uint16_t>(tm.tm_mon + 1),
               static_cast<std::uint16_t>(tm.tm_wday), static_cast<std::uint16_t>(tm.tm_mday),
               static_cast<std::uint16_t>(tm.tm_hour), static_cast<std::uint16_t>(tm.tm_min),
               static_cast<std::uint16_t>(tm.tm_sec));
    }
    // The whole friend list with the sent and received requests, dated now.
    void FriendList(const std::vector<Pal>& pals, const std::vector<std::uint32_t>& sentRequests = {},
                    const std::vector<std::uint32_t>& receivedRequests = {})
    {
        m_pals = pals;
        W w;
        w.U8(228).U8(1).U32(static_cast<std::uint32_t>(pals.size()));
        for (const Pal& p : pals)
        {
            w.U32(p.seq).U8(p.online);
            if (p.online)
                w.FixedText(p.name, 37).U8(7).U8(0);
        }
        for (const auto* list : {&sentRequests, &receivedRequests})
        {
            w.U32(static_cast<std::uint32_t>(list->size()));
            for (std::uint32_t seq : *list)
            {
                w.U32(seq);
                LocalDate(w, kNow);
            }
        }
        Receive(w.Bytes());
    }
    // One new mail with the server's clock.
    void NewMail(const Mail& m, std::int64_t clock = kNow)
    {
        W w;
        w.U8(227).U8(7).I64(clock).U32(m.no).U32(m.sender).U32(m.receiver).FixedText(m.text, 512);
        LocalDate(w, kNow - m.age);
        w.U8(m.kind).U8(m.subKind).U32(m.value).U32(m.hasReward).U8(m.taken).U8(m.read);
        Receive(w.Bytes());
    }
    void Clock(std::int64_t t)
    {
        W w;
        w.U8(227).U8(6).I64(t);
        Receive(w.Bytes());
    }
    // The wallet's earned and spent totals of one currency (1 gold, 2 diamonds).
    void Wallet(std::uint8_t type, std::uint32_t earned, std::uint32_t spent = 0)
    {
        W w;
        w.U8(227).U8(10).U32(1).U8(1).U8(type).U32(0).U32(earned).U32(spent);
        Receive(w.Bytes());
    }
    // The answer to a reward request: a currency with its new totals.
    void CurrencyReward(std::uint32_t sender, std::uint32_t no, std::uint8_t type, std::uint32_t earned,
                        std::uint8_t taken = 1)
    {
        W w;
        w.U8(227).U8(5).U8(0).U8(1).U8(type).U32(earned).U32(0).U32(sender).U32(no).U8(taken);
        Receive(w.Bytes());
    }
    void BoosterReward(std::uint32_t sender, std::uint32_t no, std::uint8_t type)
    {
        W w;
        w.U8(227).U8(5).U8(0).U8(2).U8(type).U16(1).U16(1).U16(0).U32(sender).U32(no).U8(1);
        Receive(w.Bytes());
    }

    // One tick of the town's one-second mail clock.
    void Tick()
    {
        Cloud::NetData::SetTownMailBoxUpdateTime(0.0f);
        rig.AdvanceFrames(61);
    }

    // Bodies sent since the last call, opcode 240 and 241 only (the town's pings are left out).
    std::vector<Bytes> MailSent()
    {
        std::vector<Bytes> out;
        for (Bytes& body : sent.Take())
            if (!body.empty() && (body[0] == 240 || body[0] == 241 || body[0] == 81))
                out.push_back(std::move(body));
        return out;
    }
    static Bytes Le(std::initializer_list<std::uint8_t> head,
                    std::initializer_list<std::uint32_t> values = {},
                    std::initializer_list<std::uint8_t> tail = {})
    {
        Bytes out(head);
        for (std::uint32_t v : values)
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        out.insert(out.end(), tail);
        return out;
    }

    // Sound effects played since the last call.
    std::vector<std::string> NewSounds()
    {
        const std::vector<std::string> all = EffectFiles();
        std::vector<std::string> out(
            all.begin() + static_cast<std::ptrdiff_t>(std::min(m_sounds, all.size())), all.end());
        m_sounds = all.size();
        return out;
    }
    std::size_t m_sounds = 0;
    std::vector<Pal> m_pals;

    // Any label below node showing text.
    static bool ShowsText(const pf::SceneNode* node, const std::string& text)
    {
        if (!node)
            return false;
        if (auto* label = dynamic_cast<const pf::Label*>(node); label && label->getString() == text)
            return true;
        for (const pf::SceneNode* child : node->getChildren())
            if (ShowsText(child, text))
                return true;
        return false;
    }
    // The town alert's message, when it is displayed.
    std::string AlertText()
    {
        auto* alert = UI<UIAlert>(Tag::UIAlert);
        if (!alert->IsDisplayed())
            return {};
        return alert->IsRegistered("TextLabel") ? alert->Get<pf::Label>("TextLabel")->getString() : "?";
    }
};
