// The range's score display as a round drives it: score changes with their sounds, shake and penalty
// labels, the difficulty's name and the remaining time in six digits.
#include "RangeFixture.h"

#include "Reference/LanguageData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/SingleModeScoreUI.h"
#include "support/DatWriter.h"
#include "support/LanguageTable.h"

#include "pf/Visual2D.h"

#include <cstring>

namespace
{

using rangetest::RangeFixture;
using namespace Define::SingleMode::Shooting;

// The tests compare how often these two sounds were played before and after a change, to tell a
// hit from a penalty.
constexpr const char* kHit = "single mode_monster.ogg";
constexpr const char* kPenalty = "single mode_sarn.ogg";

class RangeScoreDisplayTest : public RangeFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it provides the scene. The display is then opened by hand,
        // so the tests can change the score without starting a round.
        RangeFixture::SetUp();
        display = SingleModeScoreUI::create(scene);
        ASSERT_NE(display, nullptr);
        display->openUISelf(scene, 0, SingleModeScoreUI::kRegistZOrder);
    }
    void TearDown() override
    {
        // Only a test that loaded its own texts has a table to release, and that is done before
        // the base takes its part down.
        if (m_language)
            testsupport::ReleaseLanguageTable();
        RangeFixture::TearDown();
    }

    // Language texts 253-258 that tell the ids apart.
    void UseDifficultyTexts()
    {
        testsupport::DatWriter w;
        for (int id = 253; id <= 258; ++id)
        {
            // Zeroed first, because the copy below leaves out the terminator: the zero after the
            // last copied character ends the text.
            StLanguage rec{};
            rec.m_nID = id;
            const std::string text = "text " + std::to_string(id);
            std::memcpy(rec.m_szText, text.data(), text.size());
            w.Add(rec);
        }
        // The record count and the body size have to match the six records added above.
        w.Header(sizeof(StLanguage), 6, 6 * sizeof(StLanguage));
        const auto bytes = w.Bytes();
        ASSERT_TRUE(rig.WriteFixture("language/language_en.dat", std::string(bytes.begin(), bytes.end())));
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        // Set only after the load succeeded, since a failed assertion returns earlier and leaves
        // the flag false for TearDown.
        m_language = true;
    }

    // Joins the digit labels from left to right: two for minutes, two for seconds, two for
    // hundredths.
    std::string Digits() const
    {
        std::string out;
        for (int i = 0; i < SingleModeScoreUI::kTimeDigitCount; ++i)
            out += display->GetTimeLabel(i)->getString();
        return out;
    }
    // Labels that have faded stay in the node as hidden children, so only the visible ones count
    // as shown.
    std::vector<std::string> ShownPenalties() const
    {
        std::vector<std::string> out;
        for (pf::SceneNode* child : display->GetScoreEffectNode()->getChildren())
            if (auto* label = dynamic_cast<pf::Label*>(child); label != nullptr && label->isVisible())
                out.push_back(label->getString());
        return out;
    }
    // Sets the score without effects.
    void SetScore(int score)
    {
        // InitScore clears what was there, then the total is written straight into the field, so
        // no sound, shake or penalty label goes with it.
        display->InitScore();
        display->m_iTotalScore = score;
    }

    SingleModeScoreUI* display = nullptr;

private:
    bool m_language = false;
};

TEST_F(RangeScoreDisplayTest, ScoreChangesWithTheirSoundsAndPenaltyLabels)
{
    struct Case
    {
        const char* name;
        int before;
        int delta;
        int after;
        std::vector<std::string> labels;
        std::size_t hits;
        std::size_t penalties;
    };
    // The label shows what was really lost. At 2 a change of -3 would give -1, the score stops at
    // 0 and the label reads "-2". At 0 nothing can be lost, so no label appears, yet the sound and
    // the shake still come.
    const Case cases[] = {
        {"a hit", 0, 1, 1, {}, 1, 0},
        {"no change", 5, 0, 5, {}, 0, 0},
        {"a penalty at 0", 0, -1, 0, {}, 0, 1},
        {"a penalty", 3, -1, 2, {"-1"}, 0, 1},
        {"-3 at 2 stops at 0", 2, -3, 0, {"-2"}, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetScore(c.before);
        // Gives the label and the shake of the row before time to end. Otherwise the check for
        // running actions would see an old shake.
        rig.AdvanceTime(1.0f);
        ASSERT_TRUE(ShownPenalties().empty());
        // Taken per row, since the sound log keeps growing over the whole test.
        const std::size_t hits = Played(kHit);
        const std::size_t penalties = Played(kPenalty);
        display->UpdateScore(c.delta);
        EXPECT_EQ(display->m_iTotalScore, c.after);
        EXPECT_EQ(display->GetScoreLabel()->getString(), std::to_string(c.after));
        EXPECT_EQ(ShownPenalties(), c.labels);
        EXPECT_EQ(Played(kHit) - hits, c.hits);
        EXPECT_EQ(Played(kPenalty) - penalties, c.penalties);
        const bool shaking = display->GetScoreBoard()->getRunningActionCount() > 0;
        EXPECT_EQ(shaking, c.delta < 0) << "every penalty shakes, also at 0";
    }
}

TEST_F(RangeScoreDisplayTest, APenaltyLabelRisesFadesAndHides)
{
    SetScore(4);
    display->UpdateScore(-1);
    ASSERT_EQ(ShownPenalties(), std::vector<std::string>{"-1"});
    pf::Label* label = nullptr;
    // One penalty was given, so one child is visible, and that is the label followed from here on.
    for (pf::SceneNode* child : display->GetScoreEffectNode()->getChildren())
        if (child->isVisible())
            label = dynamic_cast<pf::Label*>(child);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), pf::Float2::ZERO);
    EXPECT_EQ(label->getOpacity(), 255);
    // Caught on its way: risen by more than 10 and already partly faded. A further 0.35 s makes
    // 0.6 s in all, after which it is hidden.
    rig.AdvanceTime(0.25f);
    EXPECT_GT(label->getPosition().y, 10.0f);
    EXPECT_LT(label->getOpacity(), 255);
    rig.AdvanceTime(0.35f);
    EXPECT_FALSE(label->isVisible());
    // The next penalty uses it again from the start.
    display->UpdateScore(-1);
    // The same node is back, so position and opacity must have been reset. Otherwise it would
    // start high up and transparent.
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getPosition(), pf::Float2::ZERO);
    EXPECT_EQ(label->getOpacity(), 255);
}

TEST_F(RangeScoreDisplayTest, SixPenaltiesWithinHalfASecondShowFiveLabels)
{
    SetScore(10);
    // The sixth penalty comes 0.25 s after the first, while all five labels are still in use. The
    // score still falls from 10 to 4 and the sound is played six times.
    for (int i = 0; i < 6; ++i)
    {
        display->UpdateScore(-1);
        rig.AdvanceTime(0.05f);
    }
    EXPECT_EQ(ShownPenalties().size(), 5u);
    EXPECT_EQ(display->m_iTotalScore, 4) << "the sixth counts without a label";
    EXPECT_EQ(Played(kPenalty), 6u);
    rig.AdvanceTime(0.6f);
    EXPECT_TRUE(ShownPenalties().empty());
}

// A shake ends where it started, and one cut short by the next penalty leaves no offset behind.
TEST_F(RangeScoreDisplayTest, TheScorePanelShakesFromItsOwnPlace)
{
    pf::SceneNode* panel = display->GetScoreBoard();
    // Taken before the first shake, as the place every later check must return to.
    const pf::Float2 home = panel->getPosition();
    EXPECT_EQ(home, display->GetScoreBoardHome());
    SetScore(20);
    display->UpdateScore(-1);
    rig.AdvanceTime(0.01f);
    EXPECT_NE(panel->getPosition(), home) << "it moves";
    rig.AdvanceTime(0.5f);
    EXPECT_EQ(panel->getRunningActionCount(), 0u);
    // The x position is compared with a tolerance because the shake moves it in floating-point
    // steps. The shake leaves y alone, so that one must match exactly.
    EXPECT_NEAR(panel->getPosition().x, home.x, 1e-3f);
    EXPECT_EQ(panel->getPosition().y, home.y);

    // If a new shake started from wherever the last one had left the panel, the offsets would add
    // up over the six. The half second afterwards lets the last one finish.
    for (int i = 0; i < 6; ++i)
    {
        display->UpdateScore(-1);
        rig.AdvanceTime(0.11f);
    }
    rig.AdvanceTime(0.5f);
    EXPECT_NEAR(panel->getPosition().x, home.x, 1e-3f) << "a burst of penalties does not walk it away";
    EXPECT_EQ(panel->getPosition().y, home.y);
}

TEST_F(RangeScoreDisplayTest, TheRemainingTimeInSixDigits)
{
    // 83.456 s is 1 minute, 23 seconds and 45 hundredths, hence "012345". Hundredths are cut, not
    // rounded: 59.999 stays "005999" and does not turn into a full minute. A negative time shows
    // as zero.
    const struct
    {
        float seconds;
        const char* digits;
    } cases[] = {{83.456f, "012345"}, {-0.2f, "000000"},   {120.0f, "020000"},
                 {0.0f, "000000"},    {59.999f, "005999"}, {600.5f, "100050"}};
    for (const auto& c : cases)
    {
        display->SetRemainTime(c.seconds);
        EXPECT_EQ(Digits(), c.digits) << c.seconds;
    }
}

TEST_F(RangeScoreDisplayTest, BeginRecordNamesTheDifficultyAndClearsScoreAndTime)
{
    UseDifficultyTexts();
    // Ids follow the difficulty up to 3, then 4 takes 258 and passes over 257. A difficulty
    // without a name, such as 7, empties the label.
    const struct
    {
        int difficulty;
        const char* name;
    } cases[] = {{0, "text 253"}, {1, "text 254"}, {2, "text 255"},
                 {3, "text 256"}, {4, "text 258"}, {7, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.difficulty);
        // A score and a time are set first, so the zeros below prove that BeginRecord cleared
        // them.
        SetScore(9);
        display->SetRemainTime(83.456f);
        display->BeginRecord(static_cast<eDifficulty_Type>(c.difficulty));
        EXPECT_EQ(display->GetDifficultyLabel()->getString(), c.name);
        EXPECT_EQ(display->m_iTotalScore, 0);
        EXPECT_EQ(display->GetScoreLabel()->getString(), "0");
        EXPECT_EQ(Digits(), "000000");
    }
}

TEST_F(RangeScoreDisplayTest, TheElementsStandWhereTheRoundShowsThem)
{
    const pf::Extent2 screen = display->getContentSize();
    pf::Label* difficulty = display->GetDifficultyLabel();
    // Anchored at the middle of its top edge, so the text hangs 10 below the upper border whatever
    // its height.
    EXPECT_EQ(difficulty->getAnchorPoint(), pf::Float2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(difficulty->getPosition().x, screen.width * 0.5f);
    EXPECT_FLOAT_EQ(difficulty->getPosition().y, screen.height - 10.0f);
    // The penalty labels start on the score label's centre.
    pf::SceneNode* board = display->GetScoreBoard();
    // The score label's position counts from its board and the effect node's from the display, so
    // the board's position is added before comparing.
    const pf::Float2 onScreen = board->getPosition() + display->GetScoreLabel()->getPosition();
    EXPECT_EQ(display->GetScoreEffectNode()->getPosition(), onScreen);
    // The labels are made in advance, which is why no more than five can show at once.
    EXPECT_EQ(display->GetScoreEffectNode()->getChildrenCount(), 5u);
    // The six digits from the left of the timer panel.
    const float left[] = {2, 32, 74, 103, 144, 174};
    for (int i = 0; i < SingleModeScoreUI::kTimeDigitCount; ++i)
    {
        pf::Label* digit = display->GetTimeLabel(i);
        EXPECT_FLOAT_EQ(digit->getPosition().x - digit->getContentSize().width * 0.5f, left[i]) << i;
        EXPECT_FLOAT_EQ(digit->getPosition().y, digit->getParent()->getContentSize().height) << i;
    }
}

// The round's own road: a destroyed target scores on the display the mode opened.
TEST_F(RangeScoreDisplayTest, TheRoundsTargetsScoreOnTheDisplay)
{
    // SetUp had opened the display, so it is closed first. Finding it open after the start then
    // shows that the mode did it.
    display->closeUISelf(scene);
    range->Start(*scene, Config(0, 5, 0));
    rig.AdvanceTime(5.5f);
    ASSERT_TRUE(display->isOpenedFlag());
    EXPECT_EQ(Digits().size(), 6u);
    // Two hits and one penalty, 1 + 1 - 1, leave 1.
    range->UpdateScroreUI(*scene, 1);
    range->UpdateScroreUI(*scene, 1);
    range->UpdateScroreUI(*scene, -1);
    EXPECT_EQ(display->GetScoreLabel()->getString(), "1");
    // The game time drives the display: at 30.25 s the minutes must read "01", so between one and
    // two minutes remain.
    Cloud::GameData::SetGameTime(30.25f);
    range->Update(0.0f, *scene);
    EXPECT_EQ(Digits().substr(0, 2), "01") << "over a minute left";
}

} // namespace
