// The host online as a clan master: the join-request list shows what the game server sends and
// accepting a request answers it; a picture from the device picker goes out as the clan's new mark.
#include "OnlineClanFixture.h"
#include "Snapshot.h"

#include "Clan/GuildMgr.h"
#include "Clan/GuildRecord.h"
#include "UI/Clan/UIClanJoinWaitLayout.h"
#include "UI/Clan/UIPopupClanJoinWaitList.h"
#include "UI/Clan/UIPopupClanMarkEdit.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "pf/Draw.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::PacketWriter;
using testsupport::Press;
using testsupport::TestLoginRoad;

// The expected bytes below spell this id as its low byte, its next byte and two zeros: 3232 is
// 0x0CA0, so 160, 12, 0, 0. An id above 65535 would no longer fit that spelling.
constexpr std::uint32_t kClan = 3232;
// Sent in the clan information and used in kWaitClan as the sign that the client has applied it.
constexpr std::uint32_t kClanMoney = 20000;

testsupport::LoginSnapshot Master()
{
    return testsupport::ClanAccount(kClan, 2, true);
}

// Body of message 232: the count byte 2, then one record per request in the order the rows are
// expected, Ada (501) before Bo (502). The count is written apart from the loop, so a request
// added to one has to be added to the other.
std::vector<std::uint8_t> TwoRequests()
{
    PacketWriter w;
    w.U8(232).U8(2);
    for (std::uint32_t user : {501u, 502u})
    {
        w.U32(user).U8(3).U32(5000).U8(0).FixedText(user == 501 ? "Ada" : "Bo", 37).U32(4).U32(2).U32(1);
        w.Date(2026, 1, 4, 1, 0, 0, 0, 0);
    }
    return w.Bytes();
}

class OnlineClanJoinMarkTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineClanJoinMarkTest() : OnlineTownFixture("pfclanjoinmark", "clanjoinmark-key", Master()) {}
};

// The frame hook plays both the server and the player as a chain of phases. Each phase waits for
// what the previous one caused, acts once, and moves on. Returning true asks for another frame,
// and returning false ends the run. Bodies and names are only collected in the hook and are
// compared after the run, when the phase shows how far the chain got.
TEST_F(OnlineClanJoinMarkTest, TheMasterAcceptsARequestAndUploadsAMark)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);

    const std::string picture = m_dir.File("clan-join-list.png");
    enum
    {
        kWaitTown,
        kWaitClan,
        kWaitAsk,
        kWaitRows,
        kAccept,
        kWaitAccept,
        kWaitMark,
        kDone
    } phase = kWaitTown;
    std::vector<std::string> names;
    std::vector<std::uint8_t> asked, accepted, mark;
    bool drewRow = false;
    // Frames spent in the current wait. It goes back to zero when a wait is over, so each gets its
    // own limit of 600 frames, and frames before the town runs are not counted.
    int wait = 0;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            UIMediatorTown* mediator = TownScene::mediator;
            auto* list = mediator->GetValidUI<UIPopupClanJoinWaitList>(UITag::Town::UIPopupClanJoinWaitList);
            auto* markEdit = mediator->GetValidUI<UIPopupClanMarkEdit>(UITag::Town::UIPopupClanMarkEdit);
            // Both windows are looked up on each town frame. If either is missing the run ends
            // early, and the phase check after the run reports it.
            if (list == nullptr || markEdit == nullptr)
                return false;
            auto* rows = list->Get<pf::ListView>("JoinWaitListView");
            // Looks for a client message with this opcode and keeps its body in the given vector
            // for the checks after the run. While there is none, the phase simply stays where it
            // is.
            const auto body = [&](std::uint8_t opcode, std::vector<std::uint8_t>& out)
            { return testsupport::TakeBody(m_road, opcode, out); };
            switch (phase)
            {
            case kWaitTown:
                if (!m_road.Game().Reply(testsupport::OwnClanInfo(kClan, "Herons", "We wade", kClanMoney),
                                         true))
                    return false;
                phase = kWaitClan;
                return true;
            case kWaitClan:
            {
                GuildRecord* own = GuildMgr::getInstance()->findGuildRecord(kClan);
                // Finding the record is not enough: its money must be the 20000 from the reply,
                // which tells that the clan information has been taken in before the list is
                // opened on it.
                if (own == nullptr || own->uMoney != kClanMoney)
                    return ++wait < 600;
                // As the clan's page does before it opens the list.
                GuildMgr::getInstance()->SetCurrentGuild(own);
                mediator->Show(UITag::Town::UIPopupClanJoinWaitList, true);
                phase = kWaitAsk;
                wait = 0;
                return true;
            }
            case kWaitAsk:
                // Showing the list makes the client ask for the requests with message 217. The
                // answer goes out only after that, as it would from a server.
                if (!body(217, asked))
                    return ++wait < 600;
                m_road.Game().Reply(TwoRequests(), true);
                phase = kWaitRows;
                wait = 0;
                return true;
            case kWaitRows:
                if (rows->getItemCount() < 2)
                    return ++wait < 600;
                for (pf::SceneNode* item : rows->getItems())
                    if (auto* row = dynamic_cast<UIClanJoinWaitLayout*>(item))
                        names.push_back(row->m_pName->getString());
                // Index 1 is the second request, Bo with user number 502, so the accept message
                // checked later must name 502 and not the first row's 501.
                rows->setCurSelectedIndex(1);
                phase = kAccept;
                return true;
            case kAccept:
            {
                // The rows have been drawn by now.
                const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
                // The last frame was drawn after the rows were filled, because kWaitRows returned
                // once before this phase. If the row is missing or of another type, drewRow stays
                // false and the check after the run fails.
                if (auto* row = dynamic_cast<UIClanJoinWaitLayout*>(rows->getItem(1)))
                    drewRow = frame.drew(row->m_pName);
                // Written before the button press, while both requests are still in the list.
                testsupport::WritePicture(frame, picture, error);
                Press(list->Get<pf::Button>("AcceptButton"));
                phase = kWaitAccept;
                wait = 0;
                return true;
            }
            case kWaitAccept:
            {
                if (!body(218, accepted))
                    return ++wait < 600;
                list->Hide();
                mediator->Show(UITag::Town::UIPopupClanMarkEdit, true);
                // The edit button has to come first: it opens the picker that is answered below.
                // If the picker does not take the answer, the run ends in this phase.
                Press(markEdit->Get<pf::Button>("MarkEditButton"));
                std::vector<std::uint8_t> rgba;
                // 800 pixels of one colour, 3200 bytes. The mark that goes out has a different
                // size, 4096 bytes, and with a single colour the first pixel can be checked
                // whatever the scaling does.
                for (int i = 0; i < 40 * 20; ++i)
                    rgba.insert(rgba.end(), {30, 140, 220, 255});
                if (!pf::ImagePicker::Get().answer(rgba, 40, 20))
                    return false;
                Press(markEdit->Get<pf::Button>("OKButton"));
                phase = kWaitMark;
                wait = 0;
                return true;
            }
            case kWaitMark:
                if (!body(193, mark))
                    return ++wait < 600;
                phase = kDone;
                return false;
            case kDone:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    // Stops here if a wait ran out or a step failed, since the vectors compared below would then
    // be empty or partly filled.
    ASSERT_EQ(phase, kDone) << HeadlessHost::Describe(s);
    EXPECT_EQ(asked, (std::vector<std::uint8_t>{217, kClan & 0xff, kClan >> 8, 0, 0}));
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Bo"}));
    EXPECT_TRUE(drewRow) << "the request is in the picture";
    // Opcode, clan, user and a final 1. User 502 is 0x01F6, so its bytes are 246, 1, 0, 0.
    EXPECT_EQ(accepted, (std::vector<std::uint8_t>{218, kClan & 0xff, kClan >> 8, 0, 0, 502 & 0xff, 502 >> 8,
                                                   0, 0, 1}));
    // Opcode, clan, data length and the pixels, 4105 bytes in all. Being an assertion, it also
    // keeps the iterator ranges below inside the body.
    ASSERT_EQ(mark.size(), 1u + 4u + 4u + 4096u);
    // The length field is 4096, or 0x1000, which reads 0, 0x10, 0, 0 with the low byte first. The
    // pixels start right after it, at offset 9.
    EXPECT_EQ(std::vector<std::uint8_t>(mark.begin(), mark.begin() + 9),
              (std::vector<std::uint8_t>{193, kClan & 0xff, kClan >> 8, 0, 0, 0, 0x10, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(mark.begin() + 9, mark.begin() + 13),
              (std::vector<std::uint8_t>{30, 140, 220, 255}));
    testsupport::ExpectPictureWritten(picture);
}

} // namespace
