/*
 * Puts the process-wide singletons into a known state for one test, then drives them frame by
 * frame. Construction resets the runtime and applies the options to time zone, clock, random
 * sources, file roots and stage; the test then steps time with the Advance methods and looks into
 * the running scene with the find methods and IsShown. As that state belongs to the whole process,
 * two rigs must not live at once: either one's reset would hit the other. Destruction resets the
 * runtime before it deletes the temp folder and puts TZ back.
 */
#include "pf/test/Rig.h"

#include "BuildSettings.h"
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Prefs.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"
#include "pf/Stage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace pf::test
{

namespace
{
std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// Depth first, the node itself before its children, so with duplicate names the first in child
// order wins. The node must not be null; FindByName checks that for the root.
SceneNode* FindByNameIn(SceneNode* node, const std::string& name)
{
    if (node->getName() == name)
        return node;
    for (SceneNode* c : node->getChildren())
        if (SceneNode* hit = FindByNameIn(c, name))
            return hit;
    return nullptr;
}
} // namespace

Rig::Rig(const RigOptions& options) : m_options(options)
{
    Runtime::ResetForTest();

    if (const char* tz = std::getenv("TZ"))
    {
        // Copied into a string before setenv below, which may invalidate the pointer getenv
        // returned.
        m_hadTz = true;
        m_savedTz = tz;
    }
    ::setenv("TZ", m_options.tz.c_str(), 1);
    ::tzset();
    std::srand(m_options.cRandSeed);

    // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
    // string literal.
    char tmpl[] = "/tmp/pfrigXXXXXX";
    if (const char* made = ::mkdtemp(tmpl))
        m_tempDir = made;
    else
    {
        // Without a private folder the rig still works, writing under the system temp folder.
        std::fprintf(stderr, "Rig: mkdtemp failed; using /tmp\n");
        m_tempDir = "/tmp";
    }
    m_writableDir = WithSlash(m_tempDir);
    m_fixtureDir =
        m_options.fixtureDir.empty() ? m_writableDir + "fixtures/" : WithSlash(m_options.fixtureDir);
    // The error_code overload reports a failure here instead of throwing out of the constructor.
    std::error_code ec;
    std::filesystem::create_directories(m_fixtureDir, ec);

    Files& files = Files::Get();
    files.SetWritableDir(m_writableDir);
    files.AddSearchRoot(m_fixtureDir);
    files.AddSearchRoot(BuildSettings::kBuildResourcesDir);
    files.AddSearchRoot(std::string(BuildSettings::kBuildResourcesDir) + "/tables");
    AssetRules::Get().SetPolicy(m_options.policy);

    Clock& clock = Clock::Get();
    clock.SetFake(true);
    clock.SetWallSeconds(m_options.wallSeconds);
    Random& random = Random::Get();
    random.SeedShared(m_options.sharedSeed);
    // A local copy lets the lambda capture the number and not the rig, so the source stays valid
    // whatever the rig's lifetime.
    const std::uint32_t deviceSeed = m_options.deviceSeed;
    random.SetDeviceSource([deviceSeed] { return deviceSeed; });
    DeviceInfo::Get().SetLanguage(m_options.language);

    pf::Stage& stage = pf::Stage::Get();
    if (m_options.createView)
        stage.createView("SarnTormo", m_options.frame);
    else
        stage.setFrameSize(m_options.frame);
    if (m_options.designResolution)
    {
        const Extent2 design{960.0f, 540.0f};
        stage.setDesignResolutionSize(design, pf::Stage::PolicyFor(m_options.frame, design));
    }
}

Rig::~Rig()
{
    Runtime::ResetForTest();
    // The fallback folder is shared with the rest of the system, so it must never reach
    // remove_all.
    if (m_tempDir != "/tmp" && !m_tempDir.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(m_tempDir, ec);
    }
    if (m_hadTz)
        ::setenv("TZ", m_savedTz.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

void Rig::Advance(float dt)
{
    // A negative step becomes 0, but the frame is still counted and run.
    if (dt < 0.0f)
        dt = 0.0f;
    ++m_frames;
    m_seconds += dt;
    // The clock moves before the stage runs, so code inside the frame already reads the new time.
    Clock::Get().Advance(dt);
    pf::Stage::Get().runFrame(dt);
}

void Rig::AdvanceFrames(int n, float dt)
{
    for (int i = 0; i < n; ++i)
        Advance(dt);
}

void Rig::AdvanceTime(float seconds, float dt)
{
    if (seconds <= 0.0f)
        return;
    if (dt <= 0.0f)
    {
        // Without a usable step the whole span passes in one frame.
        Advance(seconds);
        return;
    }
    // The small allowance absorbs rounding, so 1 s at 1/60 s is sixty frames, not sixty-one.
    const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) / dt - 1e-4));
    // Steps stay whole, so time can overshoot: 1 s at 0.3 s gives 3.33, hence four frames and 1.2
    // s. A span too small to count still runs one frame.
    AdvanceFrames(frames < 1 ? 1 : frames, dt);
}

pf::Prefs& Rig::Prefs()
{
    return pf::Prefs::Get();
}
pf::SysLog& Rig::Log()
{
    return pf::SysLog::Get();
}
pf::Stage& Rig::Stage()
{
    return pf::Stage::Get();
}
pf::DrawLog& Rig::Draw()
{
    return DrawPass::Get().log();
}

// Each tag goes one level down from the node before it; an empty list returns the starting node.
SceneNode* Rig::Find(SceneNode* root, std::initializer_list<int> tags) const
{
    SceneNode* node = root ? root : pf::Stage::Get().getRunningScene();
    for (int tag : tags)
    {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

SceneNode* Rig::FindByName(SceneNode* root, const std::string& name) const
{
    SceneNode* start = root ? root : pf::Stage::Get().getRunningScene();
    return start ? FindByNameIn(start, name) : nullptr;
}

bool Rig::IsShown(const SceneNode* node) const
{
    if (!node)
        return false;
    const SceneNode* running = pf::Stage::Get().getRunningScene();
    if (!running || !running->isAncestorOf(node))
        return false;
    // One hidden or filtered ancestor is enough to hide the node, so the walk goes up to the root.
    for (const SceneNode* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->isDrawFiltered())
            return false;
    return true;
}

bool Rig::WriteFixture(const std::string& relativeName, const std::string& bytes)
{
    // Keeps fixtures below the fixture folder. The test for two dots is a plain text search, so a
    // harmless name such as "a..b" is refused too.
    if (relativeName.empty() || relativeName[0] == '/' || relativeName.find("..") != std::string::npos)
        return false;
    const std::filesystem::path path = std::filesystem::path(m_fixtureDir) / relativeName;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so the file is closed even after a short write; buffered bytes may also
    // fail only at this point.
    return std::fclose(f) == 0 && ok;
}

} // namespace pf::test
