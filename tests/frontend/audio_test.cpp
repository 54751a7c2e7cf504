// Sound out without a device: clips synthesised from descriptions, voices mixed into buffers,
// and the playing sources of a run followed into voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/audio_mixer.h"
#include "frontend/audio_out.h"
#include "frontend/audio_voices.h"
#include "frontend/sound_synth.h"
#include "platform/sound/audio_source.h"
#include "platform/sound/sound_system.h"
#include "scene_fixture.h"

namespace {

using nlohmann::json;
using namespace sc::frontend;
// Samples per second. The low rate keeps the sums short: one second is 8000 samples, and a 100 Hz
// tone takes 80 per cycle.
constexpr int kRate = 8000;

// The largest absolute sample from the first index up to but excluding the second, which is cut to
// the size. An empty range gives 0, so a check for silence does not prove that samples were there.
float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

// Counts steps from below zero to zero or above, one per cycle of a plain tone, so the count over
// a second is about the frequency. It starts at from + 1 because it looks back one sample.
int upwardCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < std::min(to, s.size()); ++i)
        n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

TEST(Synth, ToneSweepAndEnvelope) {
    const auto s =
        synthesize(json{{"tone", 100}, {"envelope", {0.1, 0, 1, 0.1}}, {"gain", 1}}, 1.0f, kRate);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kRate));
    EXPECT_NEAR(upwardCrossings(s, 0, s.size()), 100, 1);
    // The attack of 0.1 s is 800 samples, so an even rise has reached 40 / 800 = 0.05 here. The
    // last 20 samples of an even release are likewise at or below 0.025.
    EXPECT_LT(peak(s, 0, 40), 0.06f);  // the attack starts from silence
    EXPECT_NEAR(peak(s, kRate / 2, kRate / 2 + 200), 1, 0.01f);
    EXPECT_LT(peak(s, s.size() - 20, s.size()), 0.05f);  // the release ends in silence

    const auto sweep = synthesize(json{{"tone", 100}, {"toneEnd", 400}}, 1.0f, kRate);
    EXPECT_LT(upwardCrossings(sweep, 0, kRate / 4), upwardCrossings(sweep, 3 * kRate / 4, kRate));
}

TEST(Synth, NotesWithRestsAndRepeatableNoise) {
    // Notes are pairs of frequency and seconds, with 0 as a rest: 200 Hz for 0.25 s gives 50
    // cycles, 400 Hz for 0.5 s gives 200.
    const auto s = synthesize(json{{"notes", {{200, 0.25}, {0, 0.25}, {400, 0.5}}}}, 1.0f, kRate);
    EXPECT_NEAR(upwardCrossings(s, 0, kRate / 4), 50, 2);
    EXPECT_EQ(peak(s, kRate / 4 + 10, kRate / 2 - 10), 0);  // the rest is silent
    EXPECT_NEAR(upwardCrossings(s, kRate / 2, kRate), 200, 2);

    const json noise = {{"noise", 1}, {"noiseCutoff", 500}, {"seed", 7}};
    const auto a = synthesize(noise, 0.5f, kRate), b = synthesize(noise, 0.5f, kRate);
    EXPECT_EQ(a, b);
    EXPECT_GT(peak(a, 0, a.size()), 0.2f);
    EXPECT_TRUE(synthesize(json::object(), 0.5f, kRate) == std::vector<float>(kRate / 2, 0.0f));
}

TEST(Synth, DescriptionProblemsAreNamed) {
    EXPECT_TRUE(checkSoundDescription(json{{"tone", 1}, {"about", "x"}}).empty());
    // One fault per key: text for a number, an unknown wave, an envelope of two numbers where the
    // others here have four, and an unknown key. The about text above is accepted.
    const auto problems = checkSoundDescription(
        json{{"tone", "high"}, {"wave", "wobble"}, {"envelope", {1, 2}}, {"tempo", 3}});
    ASSERT_EQ(problems.size(), 4u);
    std::string all;
    for (const auto& p : problems)
        all += p + "\n";
    for (const char* part : {"tone", "wave", "envelope", "tempo"})
        EXPECT_NE(all.find(part), std::string::npos) << all;
}

TEST(Synth, TheShippedClipsAreCleanAndAudible) {
    std::ifstream in(std::filesystem::path(SITECREW_SOURCE_DIR) / "content" / "sounds.json");
    std::stringstream text;
    text << in.rdbuf();
    const json doc = json::parse(text.str());
    std::vector<std::string> names;
    for (const json& clip : doc["clips"]) {
        json description = clip;
        // Name and length belong to the clip, not to the sound description; the length is passed
        // to synthesize separately.
        description.erase("name");
        description.erase("length");
        const std::string name = clip["name"];
        names.push_back(name);
        EXPECT_TRUE(checkSoundDescription(description).empty()) << name;
        const auto s = synthesize(description, clip["length"].get<float>(), kRate);
        EXPECT_GT(peak(s, 0, s.size()), 0.1f) << name;
        EXPECT_LE(peak(s, 0, s.size()), 1.0f) << name;
    }
    for (const char* wanted : {"EngineIdle", "EngineRev", "Drill", "Beep", "Click", "Coin", "Break",
                               "Drop", "Countdown", "Win", "Lose"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
}

Voice voiceOf(std::vector<float> samples, bool loop, float volume = 1) {
    Voice v;
    v.samples = std::make_shared<const std::vector<float>>(std::move(samples));
    v.loop = loop;
    // Equal volumes mean no ramp in the first buffer; a lastVolume left different would fade the
    // voice.
    v.volume = v.lastVolume = volume;
    return v;
}

TEST(Mixer, LoopsWrapOneShotsEndAndVolumeRamps) {
    std::vector<Voice> voices{voiceOf({0.5f, 0.5f, 0.5f}, true), voiceOf({0.25f, 0.25f}, false)};
    // Eight frames of two interleaved channels: frame n has its left sample at 2n and its right at
    // 2n + 1. The one-shot has two samples, so index 4, the left of frame 2, already lacks it.
    std::vector<float> out(8 * 2, 0.0f);
    mixVoices(voices, out.data(), 8);
    EXPECT_FLOAT_EQ(out[0], 0.75f);  // both, left
    EXPECT_FLOAT_EQ(out[3], 0.75f);  // both, right of frame 1
    EXPECT_FLOAT_EQ(out[4], 0.5f);   // the short voice ended
    EXPECT_FLOAT_EQ(out[14], 0.5f);  // the loop plays on
    EXPECT_TRUE(voices[1].finished());
    EXPECT_FALSE(voices[0].finished());

    // A fade: from 1 to 0 over the buffer, reaching 0 at its end.
    std::vector<Voice> fade{voiceOf(std::vector<float>(100, 1.0f), false)};
    // lastVolume is still 1, so the four frames step down by a quarter: 0.75, 0.5, 0.25, 0. Index
    // 6 is the last frame's left sample.
    fade[0].volume = 0;
    std::vector<float> f(4 * 2, 0.0f);
    mixVoices(fade, f.data(), 4);
    EXPECT_FLOAT_EQ(f[0], 0.75f);
    EXPECT_FLOAT_EQ(f[6], 0);
    EXPECT_FLOAT_EQ(fade[0].lastVolume, 0);

    // Pitch 2 plays every other sample.
    std::vector<Voice> fast{voiceOf({0, 0.1f, 0.2f, 0.3f, 0.4f}, false)};
    fast[0].pitch = 2;
    std::vector<float> p(3 * 2, 0.0f);
    mixVoices(fast, p.data(), 3);
    EXPECT_FLOAT_EQ(p[2], 0.2f);
    EXPECT_FLOAT_EQ(p[4], 0.4f);

    // Pitch 0 holds the voice silently instead of repeating one sample.
    std::vector<Voice> held{voiceOf({0.5f, 0.5f}, true)};
    held[0].pitch = 0;
    std::vector<float> h(3 * 2, 0.0f);
    mixVoices(held, h.data(), 3);
    EXPECT_EQ(h, std::vector<float>(6, 0.0f));
    EXPECT_EQ(held[0].position, 0);
}

TEST(Mixer, LoudSumsAreBentIntoRange) {
    // 0.5 passes unchanged while 0.9 comes out slightly lower, so bending begins somewhere between
    // them. Larger values approach 1 or -1 without passing it.
    std::vector<float> b{0.5f, 1.5f, -3.0f, 0.9f};
    clipBuffer(b.data(), b.size());
    EXPECT_FLOAT_EQ(b[0], 0.5f);
    EXPECT_GT(b[1], 0.9f);
    EXPECT_LE(b[1], 1.0f);
    EXPECT_LT(b[2], -0.9f);
    EXPECT_GE(b[2], -1.0f);
    EXPECT_GT(b[3], 0.8f);
    EXPECT_LT(b[3], 0.9f);
}

class SourcesHeard : public ::testing::Test {
protected:
    void SetUp() override {
        // The clips go in before the scene, whose source starts Hum by name as it awakes.
        ASSERT_TRUE(run_.engine().module<sc::SoundSystem>().loadClips(
            R"({"clips": [{"name": "Hum", "length": 1, "tone": 200, "envelope": [0, 0, 1, 0]},
                          {"name": "Blip", "length": 0.1, "tone": 800}]})",
            "test clips"));
        ASSERT_TRUE(run_.loadScene(R"({"objects": [{"name": "Truck", "components": [
            {"type": "AudioSource", "clip": "Hum", "loop": true, "playOnAwake": true}]}]})"));
        source_ = run_.component<sc::AudioSource>("Truck");
        run_.frames(1);
    }
    // The loudest sample of the next `frames` mixed frames.
    float loudness(std::size_t frames = 400) {
        // Sync takes over the state of the sources, then mixing moves the voices on by the given
        // frames; engine time stands still. By default that is 400 frames, 0.05 s or ten cycles of
        // the hum.
        voices_.sync(run_.engine());
        std::vector<float> out(frames * 2);
        voices_.mix(out.data(), frames);
        return peak(out, 0, out.size());
    }

    sc::testing::TestRun run_;
    sc::AudioSource* source_ = nullptr;
    SourceVoices voices_{kRate};
};

TEST_F(SourcesHeard, PlayingSourcesSoundAndMuteStopAndPauseSilenceThem) {
    EXPECT_GT(loudness(), 0.5f);
    EXPECT_EQ(voices_.voiceCount(), 1);
    source_->volume = 0.25f;
    loudness();  // the ramp down
    // About 0.2 at volume 0.25 corresponds to a peak near 0.8 at full volume. The result of the
    // call before is thrown away because its loudest samples lie at the start of the ramp.
    EXPECT_NEAR(loudness(), 0.2f, 0.03f);
    source_->mute = true;
    loudness();
    EXPECT_EQ(loudness(), 0);
    source_->mute = false;
    run_.engine().module<sc::SoundSystem>().setVolume(0);  // the global volume
    loudness();
    EXPECT_EQ(loudness(), 0);
    run_.engine().module<sc::SoundSystem>().setVolume(1);
    loudness();

    run_.engine().module<sc::SoundSystem>().setPaused(true);
    EXPECT_EQ(loudness(), 0);
    EXPECT_EQ(voices_.voiceCount(), 1);  // held, not dropped
    run_.engine().module<sc::SoundSystem>().setPaused(false);
    EXPECT_GT(loudness(), 0.1f);

    source_->stop();
    EXPECT_EQ(loudness(), 0);
    EXPECT_EQ(voices_.voiceCount(), 0);
}

TEST_F(SourcesHeard, AVoiceFollowsTheSourceAndStartsOverWhenItRestarts) {
    loudness();
    run_.seconds(0.5);
    voices_.sync(run_.engine());
    const float before = source_->time();
    ASSERT_GT(before, 0.4f);
    // Playing on: the voice keeps its own position (it runs ahead by what was mixed).
    source_->clip = "Blip";
    source_->loop = false;
    // Playing another clip on the same source takes a new voice, heard from its first sample; the
    // 400 frames mixed below lie inside the 800 of Blip.
    source_->play();
    run_.frames(1);
    EXPECT_GT(loudness(kRate / 20), 0.5f);  // the new clip from its start
    run_.seconds(0.2);
    EXPECT_FALSE(source_->isPlaying());  // a 0.1 s clip is over
    EXPECT_EQ(loudness(), 0);
}

TEST_F(SourcesHeard, ABeepPlayedAgainBeforeItEndsStartsOver) {
    source_->clip = "Blip";
    source_->loop = false;
    source_->play();
    for (int i = 0; i < 5; ++i) {  // 0.083 of its 0.1 s heard, frame by frame
        run_.frames(1);
        // Five passes mix 133 samples each, 665 of the clip's 800. Without a restart 135 would be
        // left, and the second half of the 400 frames checked below, from frame 200 on, would be
        // silent.
        loudness(kRate / 60);
    }
    source_->play();
    run_.frames(1);
    voices_.sync(run_.engine());
    std::vector<float> out(kRate / 20 * 2);
    voices_.mix(out.data(), kRate / 20);
    EXPECT_GT(peak(out, out.size() / 2, out.size()), 0.5f);  // still sounding 0.025..0.05 s in
}

TEST_F(SourcesHeard, OneShotsSoundOverTheMainClipUntilTheyEndOrTheSourceStops) {
    source_->stop();
    loudness();
    source_->play();
    source_->playOneShot("Blip");
    source_->playOneShot("Blip");
    run_.frames(1);
    voices_.sync(run_.engine());
    EXPECT_EQ(voices_.voiceCount(), 3);  // the hum and two blips, each its own voice
    run_.seconds(0.2);                   // the blips are over, the hum loops on
    loudness();
    EXPECT_EQ(voices_.voiceCount(), 1);

    source_->playOneShot("Blip");
    run_.frames(1);
    loudness();
    EXPECT_EQ(voices_.voiceCount(), 2);
    source_->stop();  // ends the one-shot too
    EXPECT_EQ(loudness(), 0);
    EXPECT_EQ(voices_.voiceCount(), 0);
}

TEST(AudioDevice, OpeningWithoutARealDeviceFailsGracefully) {
    // SDL reads this when its audio starts, so it must be set before open. The dummy driver needs
    // no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sc::testing::TestRun run;
    AudioOut out;
    // Either outcome passes; what counts is that the result, isOpen and the error text agree.
    const bool opened = out.open();
    EXPECT_EQ(opened, out.isOpen());
    EXPECT_EQ(opened, out.error().empty());
    for (int i = 0; i < 3; ++i) {
        run.frames(1);
        out.update(run.engine());  // fed or not, nothing breaks
    }
    out.close();
    EXPECT_FALSE(out.isOpen());
    out.update(run.engine());
}

}  // namespace
