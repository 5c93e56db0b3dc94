/*
 * Checks two kinds of particle emitter that record their state and their starts. Creation returns
 * null when a needed input is empty or zero; otherwise the emitter counts each start call and
 * reports whether it is running.
 */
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
    // Starting while already running still counts, so two calls give 2, and the later stop does
    // not lower the count.
    emitter->startParticleSystem();
    EXPECT_TRUE(emitter->isRunning());
    EXPECT_EQ(emitter->getStartCount(), 2);
    emitter->stopParticleSystem();
    EXPECT_FALSE(emitter->isRunning());
    EXPECT_EQ(emitter->getStartCount(), 2);
}

} // namespace

namespace
{

// A fireworks emitter fires from its creation, as the engine's do, until it is stopped.
TEST(FireworksEmitterTest, NeedsATextureAndParticlesAndRecordsItsRuns)
{
    EXPECT_EQ(pf::FireworksEmitter::create("", pf::Rect2(0, 0, 30, 30), 10), nullptr);
    // The texture is valid here, so the particle count of 0 alone causes the refusal.
    EXPECT_EQ(pf::FireworksEmitter::create("spark.png", pf::Rect2(0, 0, 30, 30), 0), nullptr);
    pf::Ref<pf::FireworksEmitter> emitter(
        pf::FireworksEmitter::create("spark.png", pf::Rect2(0, 950, 30, 30), 500));
    ASSERT_NE(emitter.get(), nullptr);
    EXPECT_EQ(emitter->getTextureRect(), pf::Rect2(0, 950, 30, 30));
    EXPECT_EQ(emitter->getTotalParticles(), 500);
    EXPECT_TRUE(emitter->isActive());
    emitter->stopSystem();
    EXPECT_FALSE(emitter->isActive());
    emitter->startSystem();
    EXPECT_TRUE(emitter->isActive());
    // The run that began at creation is not counted; only the explicit start after the stop is.
    EXPECT_EQ(emitter->getStartCount(), 1);
}

} // namespace
