// The clan main window of a running town, from its sample layout, on its clan-war tab: the own clan
// and its teams arrive as the server sends them, what the player sends is read back by a loopback
// server, and buttons are pressed only when the player could press them.
#pragma once

#include "ClanFixture.h"

#include "Cloud/GUIData.h"
#include "Reference/ChattingFilterData.h"
#include "UI/Clan/UIClanMain_Renewal.h"

#include "support/DatWriter.h"
#include "support/SentMessages.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

class ClanWarFixture : public ClanFixture
{
public:
    using Bytes = std::vector<std::uint8_t>;
    using Touch = pf::Widget::TouchEventType;
    using PacketWriter = testsupport::PacketWriter;

    struct Member
    {
        std::uint32_t user;
        std::string name;
    };
    // A team as the team list carries it: number, matching flag and the five slots' users.
    struct Team
    {
        std::uint8_t number;
        std::uint32_t slots[5];
        bool matching = false;
    };

    ClanWarFixture()
    {
        EXPECT_TRUE(sent.Open());
        Put<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);
        Build();
        WriteForbiddenWords();
        Cloud::GUIData::SetSelectedCharacterIndex(3);
        OwnClan({{kMe, "Me"}, {30, "Cat"}, {40, "Dog"}, {50, "Eel"}, {60, "Fox"}, {70, "Gnu"}});
        mediator->Show(Tag::UIClanMain_Renewal, true);
        EXPECT_TRUE(Press(Win().Get<pf::Widget>("ClanWarTabButton")));
        EXPECT_EQ(Win().GetViewMode(), 2);
        sent.Take();
        Calls().clear();
    }
    ~ClanWarFixture() override { ReferenceManager::ChattingFilter.Release(); }

    UIClanMain_Renewal& Win() { return *UI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal); }

    // The member list of the own clan (message 209), every member online in country 9.
    void OwnClan(std::initializer_list<Member> members)
    {
        Common::GetMyClientData()->stGuild.uGuildNo = kOwnClan;
        Clans().findOrAddGuildRecord(kOwnClan);
        PacketWriter list;
        list.U8(209).U32(kOwnClan).U8(static_cast<std::uint8_t>(members.size()));
        for (const Member& m : members)
        {
            list.U32(m.user).FixedText(m.name, 37).U8(9).U8(0);
            for (int i = 0; i < 10; ++i)
                list.U32(0);
            list.U32(0).U32(0).Date(2026, 12, 1, 28, 10, 20, 30, 0).U8(1);
        }
        Send(list);
        ASSERT_TRUE(Errors().errors.empty());
    }

    // The team list (message 216): it marks the team data ready and redraws every slot.
    void Teams(std::initializer_list<Team> teams)
    {
        PacketWriter w;
        w.U8(216).U8(0).U16(0).U16(2).U8(static_cast<std::uint8_t>(teams.size()));
        for (const Team& t : teams)
        {
            w.U8(t.number).U32(t.slots[0]).U8(t.matching ? 1 : 0);
            for (std::uint32_t user : t.slots)
            {
                w.U32(user);
                if (user != 0)
                    w.U8(9).FixedText(NameOf(user), 37);
            }
        }
        Send(w);
        ASSERT_TRUE(Errors().errors.empty());
    }

    std::string NameOf(std::uint32_t user)
    {
        const GuildMemberRecord* m = Clans().findGuildMemberRecord(Clans().findGuildRecord(kOwnClan), user);
        return m ? m->strNickname : std::string("?");
    }

    // A clan-match notice (message 217): sub-command, result code, then its fields.
    static PacketWriter Notice(std::uint8_t sub, std::uint8_t code)
    {
        PacketWriter w;
        w.U8(217).U8(sub).U8(code);
        return w;
    }

    // A press and a release, when the player could touch the widget at all.
    static bool Press(pf::Widget* widget)
    {
        if (!widget || !widget->isTouchable())
            return false;
        widget->sendTouchEvent(Touch::Began);
        widget->sendTouchEvent(Touch::Ended);
        return true;
    }
    bool PressSlot(std::uint8_t team, std::uint8_t slot)
    {
        return Press(Win().GetTeamSlotButton(team, slot));
    }

    // What a slot shows: the nickname when a member sits there, "" when it is empty.
    std::string SlotName(std::uint8_t team, std::uint8_t slot)
    {
        pf::Button* button = Win().GetTeamSlotButton(team, slot);
        auto* name = button ? dynamic_cast<pf::Label*>(button->getChildByTag(0)->getChildByTag(2)) : nullptr;
        return name && name->isVisible() ? name->getString() : std::string();
    }

    // The bodies of one opcode sent since the last look.
    std::vector<Bytes> Sent(std::uint8_t opcode) { return sent.TakeOpcode(opcode); }

    // "badword" is forbidden.
    void WriteForbiddenWords()
    {
        StChattingFilterData word{};
        word.m_nID = 0;
        std::strcpy(word.m_szWord, "badword");
        testsupport::DatWriter table;
        table.Add(word);
        const Bytes bytes = table.Bytes();
        ASSERT_TRUE(rig.WriteFixture(CChattingFilterRef::kFileName, std::string(bytes.begin(), bytes.end())));
        ASSERT_TRUE(ReferenceManager::ChattingFilter.Initialize());
    }

    testsupport::SentMessages sent;
};
