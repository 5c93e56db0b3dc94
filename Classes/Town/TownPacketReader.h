// The town's bounds-checked readers of one message under one cursor, shared by its receive files.
#pragma once

#include "Map/UtilMap.h"
#include "Town/TownScene.h"

#include "pf/Math.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

// Each call is true when the field was there.
class TownPacketReader
{
public:
    TownPacketReader(TownScene& town, const char* data, int length, int& cursor)
        : m_town(town), m_data(data), m_length(length), m_cursor(cursor)
    {
    }
    template <class T> bool operator()(T& out)
    {
        return !m_town.GetDataFromPacket(out, m_data, m_cursor, m_length);
    }
    bool operator()(signed char& out)
    {
        std::uint8_t byte = 0;
        if (!(*this)(byte))
            return false;
        out = static_cast<signed char>(byte);
        return true;
    }
    // Three floats that must name a point on a map (a position, a target or a direction).
    bool operator()(pf::Float3& out)
    {
        pf::Float3 v;
        if (!Raw(v) || !UtilMap::AcceptPacketPosition(v, static_cast<unsigned char>(m_data[0])))
            return false;
        out = v;
        return true;
    }
    // Three floats as they come.
    bool Raw(pf::Float3& out) { return (*this)(out.x) && (*this)(out.y) && (*this)(out.z); }
    template <class T, std::size_t N> bool Array(T (&out)[N])
    {
        for (T& v : out)
            if (!(*this)(v))
                return false;
        return true;
    }
    // A fixed text block, read whole and always terminated at its last byte.
    template <std::size_t N> bool Text(char (&out)[N])
    {
        char text[N];
        if (m_town.GetDataFromPacket(text, static_cast<int>(N), m_data, m_cursor, m_length))
            return false;
        text[N - 1] = '\0';
        std::copy(std::begin(text), std::end(text), out);
        return true;
    }

private:
    TownScene& m_town;
    const char* m_data;
    int m_length;
    int& m_cursor;
};
