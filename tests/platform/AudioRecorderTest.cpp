/*
 * Checks the audio service that records calls instead of being judged by ear: plays, stops, pauses
 * and preloads become log events, and the same calls change effect and music state that can be
 * read back. Each test works on the recorder of a fresh runtime, calls it directly and then
 * compares Log, Events, FindEffect and the music getters with what the calls should have left. The
 * log holds what was asked, even when the call changed nothing, while the effect records hold what
 * state resulted. One test also runs stage frames, because an event carries the frame number, and
 * the last one goes far past the size limits.
 */
#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{

using pf::AudioRecorder;

class AudioRecorderTest : public ::testing::Test
{
protected:
    // Declared first: the service below must come from a fresh runtime.
    testsupport::FreshRuntime fresh;
    // GoogleTest builds a new fixture object for each test, so ids start at 1 whichever tests ran
    // before.
    AudioRecorder& audio = AudioRecorder::Get();
};

TEST_F(AudioRecorderTest, EffectIdsCountFromOneAndSkipAllOnes)
{
    EXPECT_EQ(audio.PlayEffect("a.ogg"), 1u);
    EXPECT_EQ(audio.PlayEffect("b.ogg"), 2u);

    // One below the largest 32-bit value, so the wrap is reached in two calls: 0xFFFFFFFE is
    // handed out, all ones and 0 are passed over, and the next id is 1.
    audio.SetNextEffectIdForTest(0xFFFFFFFEu);
    EXPECT_EQ(audio.PlayEffect("c.ogg"), 0xFFFFFFFEu);
    const std::uint32_t wrapped = audio.PlayEffect("d.ogg");
    EXPECT_NE(wrapped, AudioRecorder::kInvalidEffectId);
    EXPECT_NE(wrapped, 0u);
    EXPECT_EQ(wrapped, 1u);
    // Id 1 belonged to a.ogg before the wrap; a lookup must now give the newer effect.
    EXPECT_EQ(audio.FindEffect(1)->file, "d.ogg");
}

TEST_F(AudioRecorderTest, EffectPlayIsLoggedWithItsParametersAndFrame)
{
    auto& stage = pf::Stage::Get();
    stage.runWithScene(pf::ScreenRoot::create());
    for (int i = 0; i < 3; ++i)
        stage.runFrame(1.0f / 60.0f);
    // After the file come loop, pitch, pan and gain. The three numbers all differ, so two swapped
    // arguments would show.
    const auto id = audio.PlayEffect("hit.ogg", true, 1.5f, -0.25f, 0.75f);
    ASSERT_EQ(audio.Log().size(), 1u);
    const auto& e = audio.Log().front();
    EXPECT_EQ(e.op, AudioRecorder::Op::PlayEffect);
    EXPECT_EQ(e.id, id);
    EXPECT_EQ(e.file, "hit.ogg");
    EXPECT_TRUE(e.loop);
    EXPECT_FLOAT_EQ(e.pitch, 1.5f);
    EXPECT_FLOAT_EQ(e.pan, -0.25f);
    EXPECT_FLOAT_EQ(e.gain, 0.75f);
    // Three frames were run before the call, and both the event and the effect record carry that
    // count.
    EXPECT_EQ(e.frame, 3u);
    EXPECT_EQ(audio.FindEffect(id)->frame, 3u);
}

TEST_F(AudioRecorderTest, MusicStateFollowsPlayStopPauseResume)
{
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    EXPECT_FALSE(audio.MusicPlaying());

    audio.PlayMusic("town.ogg", true);
    EXPECT_EQ(audio.CurrentMusic(), "town.ogg");
    EXPECT_TRUE(audio.MusicLoops());
    EXPECT_TRUE(audio.MusicPlaying());

    audio.PauseMusic();
    EXPECT_TRUE(audio.MusicPaused());
    EXPECT_FALSE(audio.MusicPlaying());
    audio.ResumeMusic();
    EXPECT_TRUE(audio.MusicPlaying());

    // Unlike a pause, a stop also clears MusicStarted. As the file name stays, CurrentMusic alone
    // does not tell whether music is on.
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_FALSE(audio.MusicStarted());
    EXPECT_EQ(audio.CurrentMusic(), "town.ogg"); // stop keeps the file

    audio.PauseMusic(); // nothing to pause
    EXPECT_FALSE(audio.MusicPaused());
}

TEST_F(AudioRecorderTest, MusicVolumeIsClampedAndReadBack)
{
    const struct
    {
        // Values inside 0 to 1 and both ends pass unchanged; 1.7 is cut to 1 and -0.2 is raised to
        // 0.
        float set, expected;
    } cases[] = {{0.4f, 0.4f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.7f, 1.0f}, {-0.2f, 0.0f}};
    for (const auto& c : cases)
    {
        audio.SetMusicVolume(c.set);
        EXPECT_FLOAT_EQ(audio.MusicVolume(), c.expected) << "set " << c.set;
    }
}

TEST_F(AudioRecorderTest, StopPauseResumeChangeEffectStates)
{
    using S = AudioRecorder::EffectState;
    const auto a = audio.PlayEffect("a.ogg");
    const auto b = audio.PlayEffect("b.ogg");
    const auto c = audio.PlayEffect("c.ogg");

    audio.StopEffect(a);
    audio.PauseAllEffects();
    EXPECT_EQ(audio.FindEffect(a)->state, S::Stopped); // a stopped effect is not paused
    EXPECT_EQ(audio.FindEffect(b)->state, S::Paused);
    // Only paused effects go back to playing: b and c do, a stays stopped, which makes the count
    // 2.
    audio.ResumeAllEffects();
    EXPECT_EQ(audio.FindEffect(a)->state, S::Stopped);
    EXPECT_EQ(audio.FindEffect(c)->state, S::Playing);
    EXPECT_EQ(audio.PlayingEffectCount(), 2u);

    audio.StopEffect(999); // unknown id: recorded, nothing changes
    EXPECT_EQ(audio.PlayingEffectCount(), 2u);
    audio.StopAllEffects();
    EXPECT_EQ(audio.PlayingEffectCount(), 0u);
    // The two events are those for a and for the unknown id 999. StopAllEffects stopped two more
    // effects but adds no event of this kind.
    EXPECT_EQ(audio.Events(AudioRecorder::Op::StopEffect).size(), 2u);
}

TEST_F(AudioRecorderTest, PreloadAndEndAreRecorded)
{
    // Preloading the same file twice gives two events: repeated calls are not merged.
    audio.PreloadEffect("die.ogg");
    audio.PreloadEffect("die.ogg");
    audio.PlayMusic("title.ogg", false);
    audio.End();
    EXPECT_EQ(audio.Events(AudioRecorder::Op::Preload).size(), 2u);
    EXPECT_EQ(audio.Events(AudioRecorder::Op::End).size(), 1u);
    EXPECT_TRUE(audio.Ended());
    EXPECT_FALSE(audio.MusicPlaying());
}

} // namespace

// A match plays sounds for minutes: the record keeps the newest calls and every loop not stopped, and
// the names it kept still read right once the calls that made them have gone.
TEST_F(AudioRecorderTest, ALongPlayKeepsTheNewestCallsAndTheLoopsStillPlaying)
{
    // The two loops take ids 1 and 2, so the first shot below gets id 3.
    const std::uint32_t engine = audio.PlayEffect(std::string("engine_loop_of_the_tank.ogg"), true);
    const std::uint32_t stoppedLoop = audio.PlayEffect("wind.ogg", true);
    audio.StopEffect(stoppedLoop);
    std::uint32_t last = 0;
    const std::size_t plays = AudioRecorder::kLogLimit * 3;
    for (std::size_t i = 0; i < plays; ++i)
        last = audio.PlayEffect("shot_of_a_long_rifle_" + std::to_string(i % 7) + ".ogg");

    // The size is checked as a range, which leaves the log free to drop old entries in blocks.
    EXPECT_LE(audio.Log().size(), AudioRecorder::kLogLimit);
    EXPECT_GE(audio.Log().size(), AudioRecorder::kLogLimit / 2);
    EXPECT_EQ(audio.Log().back().id, last);
    EXPECT_EQ(audio.Log().back().file, "shot_of_a_long_rifle_" + std::to_string((plays - 1) % 7) + ".ogg");
    // Ids without a gap up to the newest also show that the engine loop's play event, id 1, has
    // left the log. Its effect record is still found below, so the two are trimmed by different
    // rules.
    const std::vector<AudioRecorder::Event> plays2 = audio.Events(AudioRecorder::Op::PlayEffect);
    for (std::size_t i = 1; i < plays2.size(); ++i)
        ASSERT_EQ(plays2[i].id, plays2[i - 1].id + 1) << "the kept calls are the newest, in order";

    EXPECT_LE(audio.Effects().size(), AudioRecorder::kEffectLimit);
    ASSERT_NE(audio.FindEffect(engine), nullptr) << "a loop plays on until it is stopped";
    EXPECT_EQ(audio.FindEffect(engine)->file, "engine_loop_of_the_tank.ogg");
    EXPECT_EQ(audio.FindEffect(stoppedLoop), nullptr);
    EXPECT_EQ(audio.FindEffect(1 + 2), nullptr) << "an old one-shot has gone";
    ASSERT_NE(audio.FindEffect(last), nullptr);
    audio.StopEffect(engine);
    EXPECT_EQ(audio.FindEffect(engine)->state, AudioRecorder::EffectState::Stopped);
    // StopEffect is given only an id, so the name in its event has to come from the kept effect
    // record.
    EXPECT_EQ(audio.Log().back().file, "engine_loop_of_the_tank.ogg");
    const std::string asText = audio.Log().back().file;
    EXPECT_EQ(asText, "engine_loop_of_the_tank.ogg");
}
