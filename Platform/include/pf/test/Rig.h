// The test driver: a fresh, deterministic platform per test, a frame loop the test advances by hand,
// input, and read-back of what the game showed, stored, logged, played and sent.
#pragma once

#include "pf/Assets.h"
#include "pf/Math.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace pf
{

class SceneNode;
class Stage;
class SysLog;
class Prefs;
class DrawLog;
class AudioRecorder;
class HostBridge;
class GameServiceKit;
class Web;
class Button;
class TextInput;
class ValueSlider;
class ListView;
enum class KeyId : int;

namespace test
{

struct RigOptions
{
    Extent2 frame{1920.0f, 1080.0f}; // view frame in pixels
    int language = 0;
    std::uint32_t sharedSeed = 5489u;     // the shared MT19937
    std::uint32_t deviceSeed = 20260101u; // what the platform random device answers
    unsigned cRandSeed = 1u;              // srand
    std::string tz = "UTC";
    std::int64_t wallSeconds = 1767225600; // fake clock start: 2026-01-01 00:00:00 UTC
    // First asset root; empty = a fresh folder inside the rig's temporary directory.
    std::string fixtureDir;
    AssetPolicy policy = AssetPolicy::Lenient;
    // Sets the 960 x 540 design resolution with the start-up policy for the frame.
    bool designResolution = true;
    // Creates the view; without, only the frame size is known (as before the phone's glue makes it).
    bool createView = true;
};

class Rig
{
public:
    static constexpr float kFrameDt = 1.0f / 60.0f;

    // Resets the platform runtime, fixes TZ, seeds, clocks and language, makes a fresh writable
    // directory (removed again by the destructor) and creates the view unless told not to.
    explicit Rig(const RigOptions& options = RigOptions());
    ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // ---- Frames ----
    // One frame: the fake clocks move by dt, then the stage runs its frame (pending screen change,
    // actions, per-frame updates, timers, end-of-frame release, draw pass). While the loop is
    // stopped the frame does nothing, but the clocks still move.
    void Advance(float dt = kFrameDt);
    void AdvanceFrames(int n, float dt = kFrameDt);
    // Enough frames of dt to cover seconds (1.5 s at 0.5 s = three frames).
    void AdvanceTime(float seconds, float dt = kFrameDt);
    std::uint64_t Frames() const { return m_frames; }
    double SimulatedSeconds() const { return m_seconds; }

    // ---- Input (design coordinates; the rig fills view coordinates and previous points) ----
    void TouchBegin(int id, const Float2& point);
    void TouchMove(int id, const Float2& point);
    void TouchEnd(int id, const Float2& point);
    void TouchCancel(int id, const Float2& point);
    // Began then ended at the node's world centre, through the router.
    void Tap(SceneNode* node);
    void Click(Button* button);
    void Drag(int id, const Float2& from, const Float2& to, int steps = 4);
    // Two touches moving apart (or together) about centre.
    void Pinch(const Float2& centre, float startDistance, float endDistance, int steps = 4);
    void KeyRelease(KeyId key);
    void Pad(int code);

    // ---- Widgets ----
    // Began, changed, text stored through max length and filter.
    void Type(TextInput* input, const std::string& text);
    // Return, then ended.
    void Return(TextInput* input);
    void SetSlider(ValueSlider* slider, float percent);
    void SelectRow(ListView* list, int index);
    void FinishAutoScroll(ListView* list);

    // ---- Host callbacks ----
    // The application object's background and foreground hooks, as the phone calls them; nothing
    // without an application object.
    void EnterBackground();
    void EnterForeground();

    // ---- Services ----
    pf::AudioRecorder& Audio();
    pf::HostBridge& Host();
    pf::GameServiceKit& Kit();
    pf::Web& Web();
    pf::Prefs& Prefs();
    pf::SysLog& Log();
    pf::Stage& Stage();
    pf::DrawLog& Draw();

    // ---- Read-back ----
    // Follows getChildByTag from root through each tag in turn; none when a step finds nothing.
    // A null root starts at the running scene.
    SceneNode* Find(SceneNode* root, std::initializer_list<int> tags) const;
    // Depth-first in child order, root included; none when absent. A null root starts at the running scene.
    SceneNode* FindByName(SceneNode* root, const std::string& name) const;
    // Visible up the chain, inside the running scene, and not draw-filtered.
    bool IsShown(const SceneNode* node) const;

    // ---- Files ----
    const std::string& WritableDir() const { return m_writableDir; }
    const std::string& FixtureDir() const { return m_fixtureDir; }
    // Writes a file under the fixture directory (folders made as needed); false on failure.
    bool WriteFixture(const std::string& relativeName, const std::string& bytes);

    const RigOptions& Options() const { return m_options; }

private:
    RigOptions m_options;
    std::string m_tempDir;
    std::string m_writableDir;
    std::string m_fixtureDir;
    std::string m_savedTz;
    bool m_hadTz = false;
    std::uint64_t m_frames = 0;
    double m_seconds = 0.0;
};

} // namespace test
} // namespace pf
