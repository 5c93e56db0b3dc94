// Cold start-up of the library: from the construction of the application object to the first frame
// of the title screen, on the sample content and on the same tables ten times their size.
#include "App/GameApplication.h"

#include "BuildSettings.h"
#include "Reference/DatFile.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The stream ends with the call, so the file is closed again before ContentDir hands the same path
// to WriteFile.
std::vector<std::uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every record written `times` times; the copies' 32-bit keys move past the original key range
// so that the key maps grow with the records.
std::vector<std::uint8_t> Scaled(const std::vector<std::uint8_t>& file, int times)
{
    // ReadHeader reads a full header from the front of the buffer, so a shorter file goes back
    // unchanged.
    if (file.size() < DatFile::kHeaderSize)
        return file;
    StBinaryFileHeader h = DatFile::ReadHeader(file.data());
    const std::uint64_t size = h.m_nRecordSize;
    // The key is the first 4 bytes of a record, so smaller records have none to move, and with no
    // records lo and hi would keep their start values.
    if (size < 4 || h.m_nRecordCount == 0 || !DatFile::HoldsRecords(file.size(), h.m_nRecordCount, size))
        return file;
    const std::uint8_t* records = file.data() + DatFile::kHeaderSize;
    std::uint32_t lo = 0xFFFFFFFFu, hi = 0;
    for (std::uint64_t i = 0; i < h.m_nRecordCount; ++i)
    {
        std::uint32_t key;
        // Copied out with memcpy because a record size that is no multiple of 4 leaves keys
        // unaligned.
        std::memcpy(&key, records + i * size, 4);
        lo = std::min(lo, key);
        hi = std::max(hi, key);
    }
    // The width of the key range is the step between copies: keys 5 to 9 give 5, so copy 1 holds
    // 10 to 14 and copy 2 holds 15 to 19.
    const std::uint32_t span = hi - lo + 1;
    const std::uint64_t bytes = h.m_nRecordCount * size;
    // Room for the header and the records only; bytes behind the last record of the source are not
    // carried over.
    std::vector<std::uint8_t> out(DatFile::kHeaderSize + bytes * static_cast<std::uint64_t>(times));
    for (int k = 0; k < times; ++k)
    {
        std::uint8_t* dst = out.data() + DatFile::kHeaderSize + bytes * static_cast<std::uint64_t>(k);
        std::memcpy(dst, records, bytes);
        for (std::uint64_t i = 0; i < h.m_nRecordCount; ++i)
        {
            std::uint32_t key;
            std::memcpy(&key, dst + i * size, 4);
            // Copy 0 adds nothing and keeps the original keys.
            key += span * static_cast<std::uint32_t>(k);
            std::memcpy(dst + i * size, &key, 4);
        }
    }
    // The count grows first, since the data size is worked out from it; the other header fields
    // stay as read.
    h.m_nRecordCount *= static_cast<std::uint64_t>(times);
    h.m_nDataSize = h.m_nRecordCount * size;
    DatFile::WriteHeader(h, out.data());
    return out;
}

// A copy of the compiled sample content with every table scaled.
const std::string& ContentDir(int times)
{
    // One slot for the plain copy and one for a scaled one, so a process can use a single factor
    // besides 1.
    static std::string dirs[2];
    std::string& dir = dirs[times == 1 ? 0 : 1];
    if (!dir.empty())
        return dir;
    const fs::path source = BuildSettings::kBuildResourcesDir;
    const fs::path target = fs::temp_directory_path() / ("startbench-x" + std::to_string(times));
    // Clears what an earlier run left, because fs::copy without an overwrite option fails on files
    // that exist.
    fs::remove_all(target);
    fs::copy(source, target, fs::copy_options::recursive);
    if (times > 1)
        for (const auto& entry : fs::recursive_directory_iterator(target / "tables"))
            if (entry.is_regular_file() && entry.path().extension() == ".dat")
                WriteFile(entry.path(), Scaled(ReadFile(entry.path()), times));
    // Set last, so a copy that threw halfway is not taken for a finished one.
    dir = target.string();
    return dir;
}

void ColdStart(benchmark::State& state, int times)
{
    const std::string& dir = ContentDir(times);
    for (auto _ : state)
    {
        pf::Runtime::ResetForTest();
        pf::Files::Get().AddSearchRoot(dir);
        pf::Files::Get().AddSearchRoot(dir + "/tables");
        pf::Files::Get().SetWritableDir(dir + "/writable");
        pf::Clock::Get().SetFake(true);
        pf::Stage::Get().setFrameSize(pf::Extent2(1920.0f, 1080.0f));

        // The real steady clock does the measuring; the fake one set above drives only the
        // library.
        const auto start = std::chrono::steady_clock::now();
        {
            // The inner block destroys the application before the runtime is reset below it.
            GameApplication app;
            app.onConfigureSurface();
            app.onLaunchFinished();
            pf::Stage::Get().runFrame(1.0f / 60.0f);
            // Taken while the application still lives, so its teardown is not counted.
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            if (!pf::Stage::Get().getRunningScene())
                state.SkipWithError("no title screen");
        }
        pf::Runtime::ResetForTest();
    }
}

void BM_ColdStartSample(benchmark::State& state)
{
    ColdStart(state, 1);
}
// Manual time makes the benchmark report what SetIterationTime was given, leaving out the resets
// and the path setup.
BENCHMARK(BM_ColdStartSample)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdStartTenfoldTables(benchmark::State& state)
{
    ColdStart(state, 10);
}
BENCHMARK(BM_ColdStartTenfoldTables)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
