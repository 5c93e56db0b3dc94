/*
 * Turns one parsed script element into a way-point graph and answers next-hop, nearest-point and
 * shortest-path questions on it. Init reads the points first, then resolves links, jump stands and
 * routes by name, so it must run before the queries have anything to work on. Walking towards a
 * destination uses the next-hop bytes taken from the script, while FindWayPointPath searches the
 * links itself. That search keeps its working lists in the graph, so two searches on one graph
 * must not overlap. Links and the jump list hold raw pointers into the point list, which therefore
 * must not be resized after Init has filled it.
 */
#include "System/MapWayPoint.h"

#include "pf/Device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace KV_WAY_POINT
{
namespace
{

constexpr const char* kLogTag = "MapWayPoint";
// The largest finite float marks a point the search has not reached; any finite path cost below it
// replaces it.
constexpr float kFarAway = 3.4028235e38f;
constexpr float kAboveLimit = 0.1f;

// The object test comes first because FindMember may only be called on an object. Callers can thus
// pass any value and get null when the member cannot be there.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
        return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

const rapidjson::Value* Array(const rapidjson::Value& object, const char* name)
{
    const rapidjson::Value* value = Member(object, name);
    return value && value->IsArray() ? value : nullptr;
}

// A missing or non-numeric member reads as 0, so a bad script entry never stops the load.
float Number(const rapidjson::Value& object, const char* name)
{
    const rapidjson::Value* value = Member(object, name);
    return value && value->IsNumber() ? static_cast<float>(value->GetDouble()) : 0.0f;
}

pf::Float3 Vector(const rapidjson::Value* object)
{
    if (object == nullptr)
        return pf::Float3{};
    return pf::Float3{Number(*object, "X"), Number(*object, "Y"), Number(*object, "Z")};
}

// The length is passed along, so a string holding a NUL character is kept whole.
std::string Text(const rapidjson::Value& object, const char* name)
{
    const rapidjson::Value* value = Member(object, name);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                      : std::string();
}

// A next-hop entry: beyond the kept points (or not an index at all) it is none, so a value never
// wraps onto another point.
unsigned char NextIndex(const rapidjson::Value& value)
{
    // A number written with a fraction, such as 3.0, is not an integer here and gives none.
    if (!value.IsInt64())
        return kNoWayPoint;
    // Tested at 64 bits before narrowing: 256 becomes none, whereas a plain cast to a byte would
    // turn it into point 0.
    const std::int64_t index = value.GetInt64();
    return index >= 0 && index < static_cast<std::int64_t>(kMaxWayPoints) ? static_cast<unsigned char>(index)
                                                                          : kNoWayPoint;
}

using NameTable = std::unordered_map<std::string, unsigned char>;

// Names no point carries give 255, so callers must test the result before using it as an index.
unsigned char Resolve(const NameTable& names, const rapidjson::Value& name)
{
    if (!name.IsString())
        return kNoWayPoint;
    auto it = names.find(std::string(name.GetString(), name.GetStringLength()));
    return it == names.end() ? kNoWayPoint : it->second;
}

// Fills rows of a route table from arrays of names; extra rows and steps are ignored.
void FillRows(unsigned char (*rows)[kSteps], int rowCount, const rapidjson::Value* list,
              const NameTable& names)
{
    if (list == nullptr)
        return;
    for (rapidjson::SizeType r = 0; r < list->Size() && static_cast<int>(r) < rowCount; ++r)
    {
        // A row that is not an array keeps what the table held, as do steps past the end of a
        // short row. After Init's fill that is 255.
        const rapidjson::Value& steps = (*list)[r];
        if (!steps.IsArray())
            continue;
        for (rapidjson::SizeType s = 0; s < steps.Size() && static_cast<int>(s) < kSteps; ++s)
            rows[r][s] = Resolve(names, steps[s]);
    }
}

} // namespace

// Builds an upright box turned about the vertical axis to follow the link on the ground. For a =
// (0,0,0) and b = (3,2,4) the flat length is 5, along is (0.6,0,0.8), the centre is (1.5,1,2), and
// the half sizes are 5.01 across, 1 + 2 = 3 up and 2.5 + 5.01 = 7.51 along.
pf::OBox3 MakeCorridor(const pf::Float3& a, const pf::Float3& b)
{
    const pf::Float3 flat{b.x - a.x, 0.0f, b.z - a.z};
    const float length = flat.length();
    // A link without horizontal length still gets a box around its points.
    const pf::Float3 along = length > 0.0f ? flat * (1.0f / length) : pf::Float3{1.0f, 0.0f, 0.0f};
    const pf::Float3 up{0.0f, 1.0f, 0.0f};
    // The along direction turned a quarter in the ground plane, so the three axes stay
    // perpendicular and of unit length. Their order must match the order of the half sizes.
    const pf::Float3 across{-along.z, 0.0f, along.x};
    const pf::Float3 half{kCorridorHalfWidth, std::fabs(b.y - a.y) * 0.5f + kCorridorHeightMargin,
                          length * 0.5f + kCorridorHalfWidth};
    return pf::OBox3((a + b) * 0.5f, across, up, along, half);
}

unsigned char WayPoint::GetNextIndexByDest(unsigned char dest) const
{
    // The table may be shorter than the graph or empty, so a destination past its end counts as
    // having no next hop.
    return dest < m_vecNextIndex.size() ? m_vecNextIndex[dest] : kNoWayPoint;
}

const LinkInfor* WayPoint::GetLinkInforByIndex(unsigned char index) const
{
    for (const LinkInfor& link : m_vecLinkInfor)
        if (link.m_byIndex == index)
            return &link;
    return nullptr;
}

// Goes through the next-hop table and then the links. The result is null both when the table has
// no entry and when it names a point this one has no link to.
const LinkInfor* WayPoint::GetLinkInforByDest(unsigned char dest) const
{
    const unsigned char next = GetNextIndexByDest(dest);
    return IsInValidWayPointIndex(next) ? nullptr : GetLinkInforByIndex(next);
}

const WayPoint* WayPoint::GetNextWayPointByDest(unsigned char dest) const
{
    const LinkInfor* link = GetLinkInforByDest(dest);
    return link ? link->m_pWayPoint : nullptr;
}

MapWayPoint::MapWayPoint()
{
    // The tables hold single bytes, so memset can write 255 into each entry; an unfilled graph
    // then reads as having no routes.
    std::memset(m_byRoute, kNoWayPoint, sizeof m_byRoute);
    std::memset(m_byPatrol, kNoWayPoint, sizeof m_byPatrol);
}

void MapWayPoint::Init(const rapidjson::Value& element, unsigned char map, unsigned char mode)
{
    m_byMapType = map;
    m_byMode = mode;
    m_bUsePatrol = 0;
    std::memset(m_byRoute, kNoWayPoint, sizeof m_byRoute);
    std::memset(m_byPatrol, kNoWayPoint, sizeof m_byPatrol);
    // Frees the old points, so pointers taken from this graph before a second Init are no longer
    // valid.
    m_vecWayPoint.clear();
    m_vecJumpWayPoint.clear();
    m_vecOpen.clear();

    const rapidjson::Value* points = Array(element, "WAY_POINT_ARRAY");
    rapidjson::SizeType count = points ? points->Size() : 0;
    if (count > kMaxWayPoints)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "map %d mode %d: %u way points, the last %u are ignored", map, mode, count,
                                 count - kMaxWayPoints);
        count = kMaxWayPoints;
    }
    // Sized once: links point into this list.
    m_vecWayPoint.resize(count);
    // Both search lists get one entry per point, since the search indexes them with point indices
    // and ResetFindInfor only refills them.
    m_vecDistance.assign(count, kFarAway);
    m_vecPrevIndex.assign(count, kNoWayPoint);

    NameTable names;
    for (rapidjson::SizeType i = 0; i < count; ++i)
    {
        const rapidjson::Value& source = (*points)[i];
        WayPoint& point = m_vecWayPoint[i];
        point.m_byIndex = static_cast<unsigned char>(i);
        point.m_strName = Text(source, "NAME");
        point.m_vPosition = Vector(Member(source, "POS"));
        // emplace keeps the first entry, so when two points share a name, links and routes resolve
        // to the lower index.
        names.emplace(point.m_strName, point.m_byIndex);
    }
    // A second pass, because a link may name a point that stands later in the list.
    for (rapidjson::SizeType i = 0; i < count; ++i)
    {
        const rapidjson::Value& source = (*points)[i];
        WayPoint& point = m_vecWayPoint[i];
        if (const rapidjson::Value* links = Array(source, "LINK_ARRAY"))
            for (const rapidjson::Value& name : links->GetArray())
            {
                const unsigned char index = Resolve(names, name);
                if (IsInValidWayPointIndex(index))
                    continue;
                const WayPoint& other = m_vecWayPoint[index];
                LinkInfor link;
                link.m_byIndex = index;
                // The cost is the straight 3D distance, height included. It is never negative,
                // which the path search relies on.
                link.m_fCost = (other.m_vPosition - point.m_vPosition).length();
                link.m_pWayPoint = &other;
                link.m_obbCorridor = MakeCorridor(point.m_vPosition, other.m_vPosition);
                point.m_vecLinkInfor.push_back(link);
            }
        if (const rapidjson::Value* cooked = Array(source, "COOKED_DEST_ARRAY"))
            for (const rapidjson::Value& value : cooked->GetArray())
                point.m_vecNextIndex.push_back(NextIndex(value));
    }

    if (const rapidjson::Value* jumps = Array(element, "WAY_POINT_JUMP_INFOR_ARRAY"))
        for (const rapidjson::Value& source : jumps->GetArray())
        {
            const rapidjson::Value* name = Member(source, "WAY_POINT_NAME");
            const unsigned char index = name ? Resolve(names, *name) : kNoWayPoint;
            if (IsInValidWayPointIndex(index))
                continue;
            auto jump = std::make_unique<JumpInfor>();
            jump->m_vJumping = Vector(Member(source, "JUMPING"));
            jump->m_fJumpingTime = Number(source, "JUMPING_TIME");
            jump->m_fJumpingSpeed = Number(source, "JUMPING_SPEED");
            jump->m_strModelFileName = Text(source, "MODEL_FILE_NAME");
            const rapidjson::Value* sprite = Member(source, "JUMPING_SPRITE");
            jump->m_vDirection = Vector(sprite ? Member(*sprite, "DIRECTION") : nullptr);
            WayPoint& point = m_vecWayPoint[index];
            point.m_pJumpInfor = std::move(jump);
            // The list keeps script order, which decides the match when several stands name the
            // same model file.
            m_vecJumpWayPoint.push_back(&point);
        }

    if (const rapidjson::Value* route = Member(element, "AI_ROUTE"))
    {
        const rapidjson::Value* patrol = Member(*route, "USE_PATROL");
        m_bUsePatrol = patrol && patrol->IsBool() && patrol->GetBool() ? 1 : 0;
        const char* const teams[kTeams] = {"SARN_TEAM", "TORMO_TEAM"};
        for (int team = 0; team < kTeams; ++team)
        {
            const rapidjson::Value* side = Member(*route, teams[team]);
            if (side == nullptr)
                continue;
            FillRows(m_byRoute[team], kRoutes, Array(*side, "ROUTE_ARRAY"), names);
            // Team 0 fills patrol rows 0 and 1, team 1 rows 2 and 3. Without USE_PATROL set to
            // true they all stay 255.
            if (m_bUsePatrol)
                FillRows(&m_byPatrol[team * kPatrolsPerTeam], kPatrolsPerTeam, Array(*side, "PATROL_ARRAY"),
                         names);
        }
    }
}

const WayPoint* MapWayPoint::GetNearestWayPoint(const pf::Float3& p) const
{
    const WayPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (const WayPoint& point : m_vecWayPoint)
    {
        // Limits only points above p: with p.y = 10, a point at 10.05 counts and one at 10.2 does
        // not, while points below count at any depth.
        if (point.m_vPosition.y - p.y > kAboveLimit)
            continue;
        const float d = point.m_vPosition.distanceSquared(p);
        // The strict comparison keeps the earlier point on a tie.
        if (best == nullptr || d < bestDistance)
        {
            best = &point;
            bestDistance = d;
        }
    }
    return best;
}

void MapWayPoint::ResetFindInfor()
{
    std::fill(m_vecDistance.begin(), m_vecDistance.end(), kFarAway);
    std::fill(m_vecPrevIndex.begin(), m_vecPrevIndex.end(), kNoWayPoint);
}

// Runs Dijkstra's algorithm from start until the heap is empty, then walks the previous indices
// back from dest. On bad arguments or an unreachable dest it returns false and leaves the caller's
// path unchanged.
bool MapWayPoint::FindWayPointPath(unsigned char start, unsigned char dest, WayPointPath* path)
{
    if (path == nullptr || IsInValidWayPointIndex(start) || IsInValidWayPointIndex(dest) ||
        m_vecWayPoint.empty() || start >= m_vecWayPoint.size() || dest >= m_vecWayPoint.size())
        return false;
    ResetFindInfor();
    // A heap with the smallest distance, then the smallest index, on top.
    const auto later = std::greater<std::pair<float, unsigned char>>();
    m_vecOpen.clear();
    m_vecOpen.emplace_back(0.0f, start);
    while (!m_vecOpen.empty())
    {
        std::pop_heap(m_vecOpen.begin(), m_vecOpen.end(), later);
        const auto [d, c] = m_vecOpen.back();
        m_vecOpen.pop_back();
        for (const LinkInfor& link : m_vecWayPoint[c].m_vecLinkInfor)
        {
            const float reach = d + link.m_fCost;
            // An improved point is pushed again and its old heap entry stays. With links 0-1 at 5,
            // 0-2 at 1 and 2-1 at 2, point 1 gets 5, then 3 through point 2; the old entry of 5
            // improves nothing when popped.
            if (m_vecDistance[link.m_byIndex] > reach)
            {
                m_vecDistance[link.m_byIndex] = reach;
                m_vecPrevIndex[link.m_byIndex] = c;
                m_vecOpen.emplace_back(reach, link.m_byIndex);
                std::push_heap(m_vecOpen.begin(), m_vecOpen.end(), later);
            }
        }
    }
    // A start equal to dest needs no previous point; its path is that single index.
    if (IsInValidWayPointIndex(m_vecPrevIndex[dest]) && dest != start)
        return false;
    path->clear();
    // A self link may make the start its own previous point: the walk stops at the start.
    unsigned char at = dest;
    // The size bound ends the walk even if the previous indices formed a loop, as no path visits a
    // point twice.
    while (at != start && path->size() < m_vecWayPoint.size())
    {
        path->push_back(at);
        at = m_vecPrevIndex[at];
        if (IsInValidWayPointIndex(at))
            return false;
    }
    path->push_back(start);
    return true;
}

const WayPoint* MapWayPoint::FindWayPointByJumpingModeName(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const WayPoint* point : m_vecJumpWayPoint)
        if (point->m_pJumpInfor && point->m_pJumpInfor->m_strModelFileName == name)
            return point;
    return nullptr;
}

} // namespace KV_WAY_POINT
