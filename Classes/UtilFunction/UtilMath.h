// Uniform random numbers from the game's one shared generator (the platform's MT19937), and the
// game's small number cuts.
#pragma once

namespace UtilMath
{

// Uniform in 0 .. n - 1; n = 0 gives the whole 32-bit range.
unsigned int RandomValue(unsigned int n);
// Uniform in a .. b inclusive, without modulo bias.
unsigned int RandomValue(unsigned int a, unsigned int b);
// a + (b - a) x, with x one draw scaled to [0, 1] in single precision.
float RandomValue(float a, float b);

// v truncated toward zero and held to the signed 16-bit range (NaN gives the lowest value).
short TruncToShort(double v);

// A percentage cut toward zero to the integer shown: the float noise of a rate (1.15 is 1.1499999)
// is absorbed first so that an exact percentage is not cut to the one below. NaN gives 0; values
// beyond the int range are held to it.
int CutPercent(float percent);

} // namespace UtilMath
