#include "pf/Extras.h"

#include <gtest/gtest.h>

namespace
{

TEST(ParticleEmitterTest, NeedsBothFilesAndRecordsItsStartsAndStops)
{
    EXPECT_EQ(pf::ParticleEmitter::create("", "stone1.material"), nullptr);
    EXPECT_EQ(pf::ParticleEmitter::create("dust.pu", ""), nullptr);
    pf::Ref<pf::ParticleEmitter> emitter(pf::ParticleEmitter::create("dust.pu", "stone1.material"));
    ASSERT_NE(emitter.get(), nullptr);
    EXPECT_EQ(emitter->getFile(), "dust.pu");
    EXPECT_EQ(emitter->getMaterial(), "stone1.material");
    EXPECT_FALSE(emitter->isRunning());
    emitter->startParticleSystem();
    emitter->startParticleSystem();
    EXPECT_TRUE(emitter->isRunning());
    EXPECT_EQ(emitter->getStartCount(), 2);
    emitter->stopParticleSystem();
    EXPECT_FALSE(emitter->isRunning());
    EXPECT_EQ(emitter->getStartCount(), 2);
}

} // namespace
