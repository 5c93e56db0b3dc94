/*
 * Checks ray tests against boxes, turned boxes and planes, and the containment tests of a view
 * frustum. The distance passed to a ray test is both input and output: it holds the farthest
 * distance still of interest and is replaced only by a nearer hit. Expected values are worked out
 * by hand from simple shapes.
 */
#include "pf/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using pf::Box3;
using pf::Float3;
using pf::Ray3;

void ExpectNear(const Float3& a, const Float3& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The half extents 1, 2 and 3 all differ, so swapped axes would give a wrong distance.
const Box3 kBox({-1, -2, -3}, {1, 2, 3});

TEST(RayTest, BoxEntryFaceNormalPointAndDistance)
{
    // Distances are true lengths, not multiples of the direction. The +x ray starts at x = 6 with
    // a direction of length 2 and meets the face at x = 1, so it expects 5, not 2.5.
    struct Case
    {
        const char* face;
        Ray3 ray;
        float distance;
        Float3 normal;
        Float3 point;
    } cases[] = {
        {"-x", {{-5, 0.5f, 1}, {1, 0, 0}}, 4, {-1, 0, 0}, {-1, 0.5f, 1}},
        {"+x", {{6, 0, 0}, {-2, 0, 0}}, 5, {1, 0, 0}, {1, 0, 0}},
        {"-y", {{0, -7, 0}, {0, 1, 0}}, 5, {0, -1, 0}, {0, -2, 0}},
        {"+y", {{0.5f, 4, -1}, {0, -1, 0}}, 2, {0, 1, 0}, {0.5f, 2, -1}},
        {"-z", {{0, 0, -4}, {0, 0, 3}}, 1, {0, 0, -1}, {0, 0, -3}},
        {"+z", {{0, 1, 13}, {0, 0, -1}}, 10, {0, 0, 1}, {0, 1, 3}},
        // Slanted: enters through +x at (1, 0, 0) after sqrt(2) * 3.
        {"slanted +x", {{4, 3, 0}, {-1, -1, 0}}, 3 * std::sqrt(2.0f), {1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.face);
        float d = 100.0f;
        Float3 n, p;
        // Starts as true, so the check below proves that a hit from outside writes false.
        bool inside = true;
        ASSERT_TRUE(c.ray.HitBox(kBox, d, &n, &p, &inside));
        EXPECT_NEAR(d, c.distance, 1e-4f);
        ExpectNear(n, c.normal, "normal");
        ExpectNear(p, c.point, "point");
        EXPECT_FALSE(inside);
    }
}

TEST(RayTest, BoxMissesTouchesAndOnlyShortensTheDistance)
{
    // Touching an edge or a corner counts as a hit, but the limit is strict. The box is entered 4
    // away from x = -5, so limits of 3.9 and 4.0 both give a miss.
    struct Case
    {
        const char* what;
        Ray3 ray;
        float limit;
        bool hit;
    } cases[] = {
        {"passes beside", {{-5, 2.5f, 0}, {1, 0, 0}}, 100, false},
        {"points away", {{-5, 0, 0}, {-1, 0, 0}}, 100, false},
        {"grazes an edge", {{-5, 2, 3}, {1, 0, 0}}, 100, true},
        {"touches a corner", {{2, 3, 3}, {-1, -1, 0}}, 100, true},
        {"hit beyond the limit", {{-5, 0, 0}, {1, 0, 0}}, 3.9f, false},
        {"hit at the limit is not nearer", {{-5, 0, 0}, {1, 0, 0}}, 4.0f, false},
        {"zero direction outside", {{-5, 0, 0}, {0, 0, 0}}, 100, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        float d = c.limit;
        // A value that no box face could have as its normal, so any write on a miss would show.
        Float3 n{7, 7, 7};
        EXPECT_EQ(c.ray.HitBox(kBox, d, &n), c.hit);
        if (!c.hit)
        {
            EXPECT_EQ(d, c.limit) << "a miss leaves the distance";
            ExpectNear(n, {7, 7, 7}, "a miss leaves the normal");
        }
    }
    // A default box is empty and cannot be hit, even by a ray starting at the origin.
    float d = 100.0f;
    EXPECT_FALSE(Ray3({0, 0, 0}, {1, 0, 0}).HitBox(Box3(), d)) << "empty box";
}

TEST(RayTest, FromInsideHitsAtZeroWithTheReversedDirection)
{
    // A start on the surface is treated as inside, just like the centre and the point near a
    // corner.
    for (const Float3 origin : {Float3{0, 0, 0}, Float3{1, 0, 0} /* on a face */, Float3{0.9f, -1.9f, 2.9f}})
    {
        float d = 50.0f;
        Float3 n, p;
        bool inside = false;
        // The direction has length 2, yet the normal comes back reversed and with unit length.
        ASSERT_TRUE(Ray3(origin, {0, 0, 2}).HitBox(kBox, d, &n, &p, &inside));
        EXPECT_EQ(d, 0.0f);
        ExpectNear(n, {0, 0, -1}, "reversed direction");
        ExpectNear(p, origin, "the origin");
        EXPECT_TRUE(inside);
        // With the zero direction too: the origin is what counts.
        float d2 = 50.0f;
        EXPECT_TRUE(Ray3(origin, {0, 0, 0}).HitBox(kBox, d2));
    }
}

TEST(RayTest, OrientedBoxesAndPlanes)
{
    // The box above turned 90 degrees about y: its x half extent 1 now lies along z.
    const pf::Matrix4 turn = pf::Matrix4::Rotation(pf::Quat::FromEulerDegrees({0, 90, 0}));
    // The turn is applied first and the shift second, so the box rotates about its own centre and
    // ends up at x = 10. It then spans x 7..13 and z -1..1, which puts 12.9 inside and z = 1.1
    // outside.
    const pf::OBox3 box = pf::OBox3(kBox).transformed(pf::Matrix4::Translation({10, 0, 0}) * turn);
    EXPECT_TRUE(box.containsPoint({12.9f, 0, 0.9f}));
    EXPECT_FALSE(box.containsPoint({10, 0, 1.1f}));

    float d = 100.0f;
    Float3 n, p;
    // From z = -5 to the near face at z = -1 is a distance of 4.
    ASSERT_TRUE(Ray3({10, 0, -5}, {0, 0, 1}).HitOBox(box, d, &n, &p));
    EXPECT_NEAR(d, 4.0f, 1e-4f);
    ExpectNear(n, {0, 0, -1}, "entry face in world space");
    ExpectNear(p, {10, 0, -1}, "entry point");
    d = 100.0f;
    bool inside = false;
    // The point output may be null when the caller does not need it.
    ASSERT_TRUE(Ray3({10, 0, 0}, {1, 0, 0}).HitOBox(box, d, &n, nullptr, &inside));
    EXPECT_TRUE(inside);
    EXPECT_EQ(d, 0.0f);
    d = 100.0f;
    // At y = 5 the ray passes above the box, whose half height is 2, and the distance keeps its
    // value.
    EXPECT_FALSE(Ray3({10, 5, -5}, {0, 0, 1}).HitOBox(box, d));
    EXPECT_EQ(d, 100.0f);

    const pf::Plane3 ground({0, 2, 0}, Float3{0, 1, 0}); // y = 1, normal scaled to unit length
    EXPECT_NEAR(ground.signedDistance({3, 4, 5}), 3.0f, 1e-5f);
    d = 100.0f;
    // From y = 5 down to y = 1 is 4 units, whatever the length of the direction.
    ASSERT_TRUE(Ray3({0, 5, 0}, {0, -2, 0}).HitPlane(ground, d, &p));
    EXPECT_NEAR(d, 4.0f, 1e-5f);
    ExpectNear(p, {0, 1, 0}, "plane point");
    d = 100.0f;
    EXPECT_FALSE(Ray3({0, 5, 0}, {0, 1, 0}).HitPlane(ground, d)) << "plane behind";
    EXPECT_FALSE(Ray3({0, 5, 0}, {1, 0, 0}).HitPlane(ground, d)) << "parallel above";
    // The normal is the cross product of the two edges from the first point: x cross y gives +z.
    // Swapping two points would flip it.
    const pf::Plane3 tri = pf::Plane3::FromPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    ExpectNear(tri.normal, {0, 0, 1}, "counter-clockwise points face +z");
}

TEST(RayTest, FrustumFromViewProjection)
{
    // Looking down -z from the origin, 90 degrees, square, planes 1 and 10.
    const pf::Frustum6 f = pf::Frustum6::FromViewProjection(pf::Matrix4::Perspective(90, 1, 1, 10));
    struct Case
    {
        Float3 p;
        bool inside;
    } points[] = {
        {{0, 0, -5}, true},     {{4.9f, 0, -5}, true}, {{5.1f, 0, -5}, false},  {{0, -5.1f, -5}, false},
        {{0, 0, -0.9f}, false}, {{0, 0, -9.9f}, true}, {{0, 0, -10.1f}, false}, {{0, 0, 5}, false},
    };
    for (const auto& c : points)
        EXPECT_EQ(f.containsPoint(c.p), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
    // At its far side, z = -6, the view reaches x = 6, so the corner at x = 5 is inside. The next
    // box starts at x = 6 but goes no deeper than 5, so it stays out.
    EXPECT_TRUE(f.intersectsBox(Box3({5, -1, -6}, {8, 1, -4}))) << "straddles the right plane";
    EXPECT_FALSE(f.intersectsBox(Box3({6, -1, -5}, {8, 1, -4})));
    EXPECT_FALSE(f.intersectsBox(Box3({-1, -1, -30}, {1, 1, -11})));
    EXPECT_FALSE(f.intersectsBox(Box3()));
}

} // namespace
