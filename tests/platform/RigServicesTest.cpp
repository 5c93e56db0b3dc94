/*
 * Checks that the services reached through their global accessors are the ones the rig exposes,
 * and that a new rig begins without the calls, definitions, volume or missing marks of the one
 * before. The first rig is used heavily and destroyed, then a second one is inspected.
 */
#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

struct ScoreListener : pf::GameServiceListener
{
    // Starts at a value the test never sends, so a callback that did not arrive would show.
    long score = -1;
    void onMyScore(const std::string&, int, int, long s) override { score = s; }
};

TEST(RigServicesTest, ServicesAreTheGamesSingletonsAndStartFreshWithEachRig)
{
    {
        pf::test::Rig rig;
        rig.Stage().runWithScene(pf::ScreenRoot::create());
        rig.AdvanceFrames(2);
        // What the game reaches through Get() is what the rig reads back.
        pf::AudioRecorder::Get().PlayEffect("button.ogg");
        ASSERT_EQ(rig.Audio().Log().size(), 1u);
        EXPECT_EQ(rig.Audio().Log()[0].frame, 2u);

        // The signature is JNI notation for a method without arguments that returns a boolean.
        rig.Host().Define("KorvantaRewardedAd", "IsReady", "()Z", [] { return true; });
        EXPECT_TRUE(pf::HostBridge::Get().CallStaticBool("KorvantaRewardedAd", "IsReady"));

        ScoreListener l;
        pf::GameServiceKit::Get().SetListener(&l);
        rig.Kit().FireMyScore("Victory", 2, 0, 37);
        EXPECT_EQ(l.score, 37);
        // The listener is a local object, so it is unregistered before its scope ends.
        rig.Kit().RemoveListener();

        pf::Web::Get().OpenUrl("https://example.invalid/help");
        EXPECT_EQ(rig.Web().OpenedUrls().size(), 1u);

        pf::ModelBook::Get().MarkMissing("ch02_01.c3b");
    }
    pf::test::Rig rig;
    EXPECT_TRUE(rig.Audio().Log().empty());
    EXPECT_FLOAT_EQ(rig.Audio().MusicVolume(), 1.0f);
    EXPECT_TRUE(rig.Host().NoCalls());
    EXPECT_FALSE(rig.Host().CallStaticBool("KorvantaRewardedAd", "IsReady")) << "definitions do not leak";
    EXPECT_TRUE(rig.Kit().Calls().empty());
    EXPECT_TRUE(rig.Web().OpenedUrls().empty());
    // The rig's asset roots hold the sample book.
    pf::Ref<pf::ModelNode> body(pf::ModelNode::create("ch02_01.c3b"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->getMeshCount(), 3u);
}

} // namespace
