// A running town whose ranking window is opened the player's way, with the server's list messages
// written from (user, score) pairs.
#pragma once

#include "ranking/RankingFixture.h"

#include "Cloud/CharData.h"
#include "Ranking/RankingRecords.h"
#include "UI/Lobby/UIPopupMenu.h"

#include "pf/Widgets.h"

#include <string>
#include <vector>

class RankingListsFixture : public RankingFixture
{
public:
    static constexpr std::uint32_t kMe = 1001;
    struct Entry
    {
        std::uint32_t seq;
        std::uint32_t score; // experience of a hero list, league points of the star league
    };
    using Entries = std::vector<Entry>;
    using W = testsupport::PacketWriter;

    void SetUp() override
    {
        RankingFixture::SetUp();
        RankingRecords::ClearAll();
        Common::GetMyClientData()->uUserSeq = kMe;
    }
    void TearDown() override
    {
        RankingRecords::ClearAll();
        RankingFixture::TearDown();
    }

    static Bytes HeroList(std::uint8_t hero, const Entries& rows)
    {
        W w;
        w.U8(105).U8(0).U8(hero).U8(static_cast<std::uint8_t>(rows.size()));
        for (const Entry& r : rows)
        {
            w.U8(hero).U32(r.score).U8(0).U32(1).U32(1).U32(1);
            for (int c = 0; c < 6; ++c)
                w.U8(0);
            w.U32(r.seq).FixedText("p" + std::to_string(r.seq), 37).U8(3);
        }
        return w.Bytes();
    }
    static Bytes BattleRoyalList(std::uint8_t kind, const Entries& rows)
    {
        W w;
        w.U8(224).U8(kind).U8(0).U8(static_cast<std::uint8_t>(rows.size()));
        for (const Entry& r : rows)
        {
            w.U32(r.seq).U8(0).U8(6).FixedText("p" + std::to_string(r.seq), 37).U8(4).U16(1);
            for (int c = 0; c < 6; ++c)
                w.U8(0);
            w.U32(r.score);
        }
        return w.Bytes();
    }
    static Bytes BombList(std::uint8_t kind, const Entries& rows)
    {
        W w;
        w.U8(145).U8(kind).U8(0).U8(static_cast<std::uint8_t>(rows.size()));
        for (const Entry& r : rows)
        {
            w.U32(r.seq).U8(6).FixedText("p" + std::to_string(r.seq), 37).U8(4).U16(1);
            for (int c = 0; c < 6; ++c)
                w.U8(0);
            w.U32(r.score);
        }
        return w.Bytes();
    }
    static Bytes LeagueList(const Entries& rows)
    {
        W w;
        w.U8(140).U8(static_cast<std::uint8_t>(rows.size()));
        for (const Entry& r : rows)
        {
            w.U32(r.seq);
            for (int i = 0; i < 12; ++i)
                w.U8(0);
            w.U32(0).U16(static_cast<std::uint16_t>(r.score)).U8(2).U8(4).U8(0).U8(0).U8(0).U8(0);
            w.FixedText("p" + std::to_string(r.seq), 37).FixedText("", 37).U8(0);
            for (int i = 0; i < 5; ++i)
                w.U8(0);
        }
        return w.Bytes();
    }

    // The town menu's ranking entry, then the server's answer 114.
    void OpenFromMenu(std::uint8_t answer = 0)
    {
        mediator->Show(Tag::UIPopupMenu, true);
        Touch(UI<UIPopupMenu>(Tag::UIPopupMenu)->Get<pf::Button>("RankingButton"));
        Receive({114, answer});
    }
    static void Touch(pf::Button* button)
    {
        ASSERT_NE(button, nullptr);
        button->sendTouchEvent(pf::Widget::TouchEventType::Began);
        button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    void Tab(UILobbyRanking::Key key) { Touch(Ranking()->Get<pf::Button>(key)); }

    // The places written on the rows of the ranking list.
    std::vector<std::string> Places()
    {
        std::vector<std::string> places;
        for (pf::SceneNode* row : Ranking()->Get<pf::ListView>(R::RankList)->getItems())
        {
            auto* place = dynamic_cast<pf::Label*>(row->getChildByName("Place"));
            places.push_back(place ? place->getString() : "(none)");
        }
        return places;
    }
    std::vector<std::string> Nicknames()
    {
        std::vector<std::string> nicks;
        for (pf::SceneNode* row : Ranking()->Get<pf::ListView>(R::RankList)->getItems())
        {
            auto* nick = dynamic_cast<pf::Label*>(row->getChildByName("Nickname"));
            nicks.push_back(nick ? nick->getString() : "(none)");
        }
        return nicks;
    }
    bool Shown(UILobbyRanking::Key key) { return Ranking()->Get<pf::SceneNode>(key)->isVisible(); }
};
