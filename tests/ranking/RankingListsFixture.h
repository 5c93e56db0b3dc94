// A running town whose ranking window is opened the player's way, with the server's list messages.
#pragma once

#include "ranking/RankingFixture.h"

#include "Cloud/CharData.h"
#include "Ranking/RankingRecords.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "support/RankingLists.h"

#include "pf/Widgets.h"

#include <string>
#include <vector>

// Extends the running town with what list tests need: empty stored records, a known player number
// and builders for the server's list messages. A test usually opens the window with
// OpenFromMenu(), changes page with Tab(), feeds a list message in through Receive(), and then
// reads the rows back with Places() and Nicknames(). The records are cleared before and after each
// test because they are held outside the window and would otherwise carry over.
class RankingListsFixture : public RankingFixture
{
public:
    // SetUp() stores this as the player's own number, so a test can give a row the same one.
    static constexpr std::uint32_t kMe = 1001;
    using Entry = testsupport::rankinglists::Entry;
    using Entries = testsupport::rankinglists::Entries;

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
        return testsupport::rankinglists::HeroList(hero, rows);
    }
    static Bytes BattleRoyalList(std::uint8_t kind, const Entries& rows)
    {
        return testsupport::rankinglists::BattleRoyalList(kind, rows);
    }
    static Bytes BombList(std::uint8_t kind, const Entries& rows)
    {
        return testsupport::rankinglists::BombList(kind, rows);
    }
    static Bytes LeagueList(const Entries& rows) { return testsupport::rankinglists::LeagueList(rows); }

    // The town menu's ranking entry, then the server's answer 114.
    void OpenFromMenu(std::uint8_t answer = 0)
    {
        // The menu must be shown before its button is fetched and touched. The answer is fed in
        // last, as the server's reply to that touch.
        mediator->Show(Tag::UIPopupMenu, true);
        Touch(UI<UIPopupMenu>(Tag::UIPopupMenu)->Get<pf::Button>("RankingButton"));
        Receive({114, answer});
    }
    static void Touch(pf::Button* button)
    {
        // A failed ASSERT leaves Touch() alone, not the calling test, which goes on with its next
        // line.
        ASSERT_NE(button, nullptr);
        button->sendTouchEvent(pf::Widget::TouchEventType::Began);
        button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    void Tab(UILobbyRanking::Key key) { Touch(Ranking()->Get<pf::Button>(key)); }

    // The places written on the rows of the ranking list.
    std::vector<std::string> Places()
    {
        // A row without the label still adds an entry, "(none)", so positions in the result match
        // positions in the list.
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
    // The key must be registered, since the node is used without a null check.
    bool Shown(UILobbyRanking::Key key) { return Ranking()->Get<pf::SceneNode>(key)->isVisible(); }
};
