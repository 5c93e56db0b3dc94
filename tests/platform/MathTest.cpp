#include "pf/Math.h"

#include <gtest/gtest.h>

namespace
{

void ExpectNear(const pf::Float3& a, const pf::Float3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MathTest, BoxTransformIsTheBoxAroundTheMovedCorners)
{
    const pf::Box3 unit({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    struct Case
    {
        const char* name;
        pf::Matrix4 m;
        pf::Box3 want;
    };
    const float h = std::sqrt(0.5f); // half diagonal of a unit square
    const Case cases[] = {
        {"identity", pf::Matrix4(), unit},
        {"moved and scaled",
         pf::Matrix4::Compose({1, 2, 3}, pf::Quat(), {2, 1, 4}),
         {{0, 1.5f, 1}, {2, 2.5f, 5}}},
        {"turned 45 degrees about y grows in x and z",
         pf::Matrix4::Rotation(pf::Quat::FromEulerDegrees({0, 45, 0})),
         {{-h, -0.5f, -h}, {h, 0.5f, h}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const pf::Box3 got = unit.transformed(c.m);
        ExpectNear(got.min, c.want.min);
        ExpectNear(got.max, c.want.max);
    }
    EXPECT_TRUE(pf::Box3().transformed(pf::Matrix4::Translation({1, 1, 1})).isEmpty());
}

TEST(MathTest, BoxAndRectEdgesCount)
{
    const pf::Box3 a({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(a.intersects(pf::Box3({1, 0, 0}, {2, 1, 1}))); // touching faces overlap
    EXPECT_FALSE(a.intersects(pf::Box3({1.001f, 0, 0}, {2, 1, 1})));
    EXPECT_TRUE(a.containsPoint({1, 1, 1})); // inclusive
    EXPECT_FALSE(a.intersects(pf::Box3()));  // empty overlaps nothing
    pf::Box3 m;
    m.merge(pf::Float3{2, -1, 0});
    m.merge(a);
    ExpectNear(m.min, {0, -1, 0});
    ExpectNear(m.max, {2, 1, 1});
    pf::Box3 s({0, 0, 0}, {4, 2, 2});
    s.shrink(1.5f);
    ExpectNear(s.min, {1.5f, 1, 1}); // y and z stop at the centre
    ExpectNear(s.max, {2.5f, 1, 1});

    const pf::Rect2 r(10, 10, 20, 10);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({30, 10}));
    EXPECT_FALSE(r.containsPoint({30.01f, 10}));
    EXPECT_TRUE(r.intersects(pf::Rect2(30, 20, 5, 5)));
}

TEST(MathTest, InverseUndoesCompositeTransforms)
{
    const pf::Matrix4 m =
        pf::Matrix4::Compose({3, -2, 7}, pf::Quat::FromEulerDegrees({30, -60, 10}), {2, 0.5f, 3});
    pf::Matrix4 inv;
    ASSERT_TRUE(m.inverse(inv));
    const pf::Float3 p{1.5f, -4, 2};
    ExpectNear(inv.transformPoint(m.transformPoint(p)), p);
    pf::Matrix4 singular = pf::Matrix4::Scaling({1, 0, 1});
    EXPECT_FALSE(singular.inverse(inv));
    EXPECT_TRUE(inv.isIdentity());

    // The view matrix brings the eye to the origin and the target onto -z.
    const pf::Matrix4 view = pf::Matrix4::LookAt({0, 10, 10}, {0, 0, 0}, {0, 1, 0});
    ExpectNear(view.transformPoint({0, 10, 10}), {0, 0, 0});
    const pf::Float3 t = view.transformPoint({0, 0, 0});
    EXPECT_NEAR(t.x, 0.0f, 1e-4f);
    EXPECT_NEAR(t.y, 0.0f, 1e-4f);
    EXPECT_NEAR(t.z, -std::sqrt(200.0f), 1e-3f);
    ExpectNear(pf::Float3{}.normalized(), {0, 0, 0});
}

// A quarter turn about each axis carries the next axis onto the one after it (right-handed), agrees
// with the quaternion of the same turn and keeps volumes; scaling multiplies them.
TEST(MathTest, AxisRotationsTurnRightHandedAndKeepVolume)
{
    using M = pf::Matrix4;
    const float quarter = pf::DegToRad(90.0f);
    const struct
    {
        const char* axis;
        M turn;
        pf::Float3 euler;
        pf::Float3 from, to;
    } cases[] = {
        {"x", M::RotationX(quarter), {90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"y", M::RotationY(quarter), {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {"z", M::RotationZ(quarter), {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.axis);
        ExpectNear(c.turn.transformVector(c.from), c.to);
        const M viaQuat = M::Rotation(pf::Quat::FromEulerDegrees(c.euler));
        const pf::Float3 p{0.3f, -1.2f, 2.5f};
        ExpectNear(c.turn.transformPoint(p), viaQuat.transformPoint(p));
        EXPECT_NEAR(c.turn.determinant(), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(M::Scaling({2, 3, 4}).determinant(), 24.0f, 1e-5f);
    EXPECT_NEAR((M::Translation({5, 6, 7}) * M::RotationY(0.7f) * M::Scaling({2, -1, 0.5f})).determinant(),
                -1.0f, 1e-5f);
    EXPECT_EQ(M::Scaling({1, 0, 1}).determinant(), 0.0f);
}

// A matrix's rotation read back as a quaternion turns points as the matrix does, its scale aside; the
// spherical blend keeps unit length, meets its ends and halves the angle midway, taking the short way.
TEST(MathTest, QuaternionsComeBackFromMatricesAndBlendAlongTheArc)
{
    using M = pf::Matrix4;
    const pf::Float3 eulers[] = {{0, 0, 0},   {30, -60, 10}, {0, 180, 0},
                                 {180, 0, 0}, {0, 0, 180},   {90, 90, 0}};
    const pf::Float3 p{0.3f, -1.2f, 2.5f};
    for (const auto& e : eulers)
    {
        SCOPED_TRACE(e.x * 10000 + e.y * 100 + e.z);
        const pf::Quat q = pf::Quat::FromEulerDegrees(e);
        const pf::Quat back = pf::Quat::FromMatrix(M::Compose({4, 5, 6}, q, {0.3f, 0.3f, 0.3f}));
        ExpectNear(M::Rotation(back).transformPoint(p), M::Rotation(q).transformPoint(p));
    }
    EXPECT_EQ(pf::Quat::FromMatrix(M::Scaling({1, 0, 1})).w, 1.0f) << "no rotation in a flat matrix";

    const pf::Quat a;
    const pf::Quat b = pf::Quat::FromAxisAngle(pf::Float3::UNIT_Y, pf::DegToRad(90.0f));
    ExpectNear(pf::Quat::Slerp(a, b, 0.0f).rotate(p), p);
    ExpectNear(pf::Quat::Slerp(a, b, 1.0f).rotate(p), b.rotate(p));
    const pf::Quat half = pf::Quat::FromAxisAngle(pf::Float3::UNIT_Y, pf::DegToRad(45.0f));
    ExpectNear(pf::Quat::Slerp(a, b, 0.5f).rotate(p), half.rotate(p));
    // -b is b: the blend still goes the 90-degree way, not the 270-degree one.
    const pf::Quat negative{-b.x, -b.y, -b.z, -b.w};
    ExpectNear(pf::Quat::Slerp(a, negative, 0.5f).rotate(p), half.rotate(p));
    const pf::Quat same = pf::Quat::Slerp(b, b, 0.3f);
    EXPECT_NEAR(same.dot(same), 1.0f, 1e-5f);
    ExpectNear(same.rotate(p), b.rotate(p));
}

} // namespace
