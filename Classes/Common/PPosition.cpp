/*
 * Measures the straight-line distance between two points and prints one point with one decimal.
 */
#include "Common/PPosition.h"

#include <cmath>
#include <cstdio>

double PPosition::DistanceFrom(const PPosition& other) const
{
    return std::sqrt((other.x - x) * (other.x - x) + (other.y - y) * (other.y - y));
}

void PPosition::PrintMe() const
{
    std::printf("%4.1lf, %4.1lf, 0.0, 1.0\n", x, y);
}
