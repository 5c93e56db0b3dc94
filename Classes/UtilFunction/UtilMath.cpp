/*
 * Turns 32-bit draws from the platform's shared generator, seeded at static initialisation, into
 * uniform integers and floats, and cuts floating values to bounded integers. Each draw advances
 * the shared state, so call order affects later values.
 */
#include "UtilFunction/UtilMath.h"

#include "pf/Device.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace UtilMath
{
namespace
{

// The shared generator is seeded once, when the program loads, from the platform's random
// device; tests reseed it through the platform.
const bool s_bSeeded = []
{
    pf::Random& random = pf::Random::Get();
    random.SeedShared(random.DeviceSeed());
    return true;
}();

std::uint32_t Draw()
{
    return static_cast<std::uint32_t>(pf::Random::Get().Shared()());
}

} // namespace

unsigned int RandomValue(unsigned int n)
{
    return n == 0 ? RandomValue(0u, 0xFFFFFFFFu) : RandomValue(0u, n - 1);
}

unsigned int RandomValue(unsigned int a, unsigned int b)
{
    static_cast<void>(s_bSeeded);
    const std::uint32_t span = b - a;
    // With the full span, n would wrap to 0 and the division below would fail, so the raw draw is
    // used.
    if (span == 0xFFFFFFFFu)
        return a + Draw();
    const std::uint32_t n = span + 1;
    const std::uint32_t scaling = 0xFFFFFFFFu / n;
    const std::uint32_t limit = n * scaling;
    std::uint32_t u = Draw();
    // Draws past the last whole multiple of n are retried: for 1 to 6 the limit is 4294967292, so
    // the top four values are dropped.
    while (u >= limit)
        u = Draw();
    return a + u / scaling;
}

float RandomValue(float a, float b)
{
    static_cast<void>(s_bSeeded);
    const float x = static_cast<float>(Draw()) * 2.3283064365386963e-10f; // 2^-32
    return std::fma(b - a, x, a);
}

short TruncToShort(double v)
{
    // The negated test also catches NaN.
    if (!(v > std::numeric_limits<short>::min()))
        return std::numeric_limits<short>::min();
    if (v > std::numeric_limits<short>::max())
        return std::numeric_limits<short>::max();
    return static_cast<short>(v);
}

int CutPercent(float percent)
{
    constexpr float kNoise = 1e-3f;
    if (std::isnan(percent))
        return 0;
    // The noise pushes away from zero on both sides: 114.9999 becomes 115.0009 and cuts to 115.
    const double v = percent >= 0.0f ? double(percent) + kNoise : double(percent) - kNoise;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace UtilMath
