// A 2D point of two doubles for developer checks.
#pragma once

// Which coordinate operator[] reads: 0 x, anything else y.
typedef int POSELEM;

class PPosition
{
public:
    PPosition() = default;
    PPosition(double x, double y) : x(x), y(y) {}

    PPosition& operator()(double nx, double ny)
    {
        x = nx;
        y = ny;
        return *this;
    }
    double DistanceFrom(const PPosition& other) const;
    // "x, y, 0.0, 1.0" on the standard output.
    void PrintMe() const;
    double operator[](POSELEM index) const { return index == 0 ? x : y; }
    bool operator==(const PPosition& other) const { return x == other.x && y == other.y; }
    // By x only: points with equal x are never less than each other.
    bool operator<(const PPosition& other) const { return x < other.x; }

    double x = 0.0;
    double y = 0.0;
};
