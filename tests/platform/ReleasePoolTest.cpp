#include "pf/Core.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

using pf::test::Rig;

// Reports its own destruction.
class Probe : public pf::SceneNode
{
public:
    explicit Probe(bool* gone) : m_gone(gone) {}
    ~Probe() override { *m_gone = true; }

private:
    bool* m_gone;
};

TEST(ReleasePoolTest, ObjectsLiveToFrameEndUnlessAttachedOrRetained)
{
    struct Case
    {
        const char* name;
        void (*keep)(pf::SceneNode* screen, Probe* p);
        bool survives;
    };
    const Case cases[] = {
        {"neither attached nor retained", [](pf::SceneNode*, Probe*) {}, false},
        {"attached to the running screen", [](pf::SceneNode* s, Probe* p) { s->addChild(p); }, true},
        {"retained once", [](pf::SceneNode*, Probe* p) { p->retain(); }, true},
        {"attached then removed in the same frame",
         [](pf::SceneNode* s, Probe* p)
         {
             s->addChild(p);
             p->removeFromParent();
         },
         false},
        {"kept as another node's user object", [](pf::SceneNode* s, Probe* p) { s->setUserObject(p); }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool gone = false;
        {
            Rig rig;
            auto* screen = pf::ScreenRoot::create();
            rig.Stage().runWithScene(screen);
            rig.Advance();
            auto* p = pf::Create<Probe>(&gone);
            c.keep(screen, p);
            EXPECT_FALSE(gone); // nothing dies before the frame ends
            rig.Advance();
            EXPECT_EQ(!gone, c.survives);
            if (!gone && p->getParent() == nullptr && screen->getUserObject() != p)
                p->release(); // the retained case
        }
        EXPECT_TRUE(gone); // everything is gone once the rig is
    }
}

TEST(ReleasePoolTest, AScreenHeldForLaterSurvivesUntilReleased)
{
    // The loading screen builds the target screen, holds one extra reference, and drops it after
    // the switch: the target lives on because the stage now holds it.
    Rig rig;
    rig.Stage().runWithScene(pf::ScreenRoot::create());
    rig.Advance();
    bool gone = false;
    auto* target = pf::Create<Probe>(&gone);
    auto* root = pf::ScreenRoot::create();
    root->addChild(target);
    root->retain();
    rig.AdvanceFrames(3);
    rig.Stage().replaceScene(root);
    root->release();
    rig.AdvanceFrames(2);
    EXPECT_FALSE(gone);
    EXPECT_EQ(rig.Stage().getRunningScene(), root);
    rig.Stage().replaceScene(pf::ScreenRoot::create());
    rig.Advance();
    EXPECT_TRUE(gone);
}

} // namespace
