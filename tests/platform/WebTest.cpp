#include "pf/Device.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{

class WebTest : public ::testing::Test
{
protected:
    // Declared first: the service below must come from a fresh runtime.
    testsupport::FreshRuntime fresh;
    pf::Web& web = pf::Web::Get();
};

TEST_F(WebTest, OpenedUrlsAreRecordedInOrder)
{
    EXPECT_TRUE(web.OpenUrl("https://example.invalid/faq"));
    EXPECT_TRUE(web.OpenUrl("https://example.invalid/help/9"));
    EXPECT_EQ(web.OpenedUrls(),
              (std::vector<std::string>{"https://example.invalid/faq", "https://example.invalid/help/9"}));
}

TEST_F(WebTest, HttpAnswersOnlyScriptedAddressesAndOnlyWhenPumped)
{
    std::vector<int> answers;
    auto cb = [&](const pf::Web::HttpResponse& r) { answers.push_back(r.status); };
    const auto a = web.Send("GET", "http://h/mark/1", {}, cb);
    web.Send("GET", "http://h/never", {}, cb);
    // The answer is scripted after the request was sent and still reaches it, because matching
    // waits for the pump.
    web.ScriptAnswer("http://h/mark/1", 200, {1, 2, 3});

    EXPECT_TRUE(answers.empty()); // nothing before a pump
    // Pump returns how many answers it delivered. The unscripted request stays pending, and the
    // second pump finds nothing new, so no callback runs twice.
    EXPECT_EQ(web.Pump(), 1);
    EXPECT_EQ(answers, (std::vector<int>{200}));
    EXPECT_EQ(web.PendingCount(), 1u);
    EXPECT_EQ(web.Pump(), 0);

    ASSERT_EQ(web.Requests().size(), 2u);
    EXPECT_EQ(web.Requests()[0].id, a);
    EXPECT_TRUE(web.Requests()[0].answered);
    EXPECT_FALSE(web.Requests()[1].answered);
}

} // namespace
