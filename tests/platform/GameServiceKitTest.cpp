#include "pf/Host.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using pf::GameServiceKit;

// Turns each callback into one line of text, so that order and arguments can be compared together.
// Errors leave out span and collection.
struct RecordingListener : pf::GameServiceListener
{
    std::vector<std::string> heard;
    void onConnectionStatusChanged(int status) override
    {
        heard.push_back("status " + std::to_string(status));
    }
    void onMyScore(const std::string& lb, int span, int coll, long score) override
    {
        heard.push_back("score " + lb + " " + std::to_string(span) + " " + std::to_string(coll) + " " +
                        std::to_string(score));
    }
    void onMyScoreError(const std::string& lb, int, int, int error, const std::string& msg) override
    {
        heard.push_back("error " + lb + " " + std::to_string(error) + " " + msg);
    }
};

class GameServiceKitTest : public ::testing::Test
{
protected:
    // Declared first: the service below must come from a fresh runtime.
    testsupport::FreshRuntime fresh;
    GameServiceKit& kit = GameServiceKit::Get();
};

TEST_F(GameServiceKitTest, HooksFireTheListenerAtOnce)
{
    RecordingListener l;
    kit.SetListener(&l);
    kit.FireConnectionStatus(1001);
    kit.FireMyScore("Victory", 2, 0, 37);
    kit.FireMyScoreError("Victory", 2, 0, 1, "no score");
    EXPECT_EQ(l.heard,
              (std::vector<std::string>{"status 1001", "score Victory 2 0 37", "error Victory 1 no score"}));
    EXPECT_EQ(kit.ConnectionStatus(), 1001);

    kit.RemoveListener();
    kit.FireMyScore("Victory", 2, 0, 38); // nobody listens: nothing heard, no crash
    kit.FireConnectionStatus(0);
    EXPECT_EQ(l.heard.size(), 3u);
    // The status is stored even with no listener, so a later query still sees the change.
    EXPECT_EQ(kit.ConnectionStatus(), 0);
}

TEST_F(GameServiceKitTest, OperationsAreRecordedAndKeepTheKitsState)
{
    kit.Initialize();
    kit.SetSignedIn(true);
    kit.SetPlayerId("P-1");
    kit.SetPlayerField("name", "Rin");
    kit.GetMyScore("Victory", 2, 0);
    kit.SubmitScore("Victory", 38);
    kit.UnlockAchievement("MEDAL_FIRST");
    kit.ShowAchievements();

    EXPECT_TRUE(kit.IsInitialized());
    EXPECT_EQ(kit.PlayerId(), "P-1");
    EXPECT_EQ(kit.PlayerNickname(), "Rin");
    EXPECT_EQ(kit.SubmittedScore("Victory"), 38);
    // -1 stands for a board that had no score submitted, which keeps it apart from a score of 0.
    EXPECT_EQ(kit.SubmittedScore("Other"), -1);

    // Initialize and the four service operations count; the three Set calls only prepare state and
    // leave no record. That puts GetMyScore at index 1.
    ASSERT_EQ(kit.Calls().size(), 5u);
    EXPECT_EQ(kit.Calls()[1].op, "GetMyScore");
    EXPECT_EQ(kit.Calls()[1].args, (std::vector<std::string>{"Victory", "2", "0"}));
    EXPECT_EQ(kit.CallCount("UnlockAchievement"), 1);

    kit.SignOut();
    EXPECT_FALSE(kit.IsSignedIn());
    EXPECT_EQ(kit.PlayerId(), ""); // nothing about the player while signed out
    EXPECT_EQ(kit.PlayerNickname(), "");
}

TEST_F(GameServiceKitTest, SignInOpensTheScreenButTheServiceDecides)
{
    // Only records the request. The signed-in state changes through SetSignedIn, as in the test
    // above.
    kit.SignIn(true);
    EXPECT_FALSE(kit.IsSignedIn());
    ASSERT_EQ(kit.CallCount("SignIn"), 1);
    EXPECT_EQ(kit.Calls().back().args, (std::vector<std::string>{"true"}));
}

} // namespace
