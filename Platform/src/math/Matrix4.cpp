/*
 * Builds, combines and inverts 4 x 4 float matrices stored column by column, so element (row,
 * column) sits at m[column * 4 + row] and a translation occupies m[12] to m[14]. Vectors are
 * columns on the right of the matrix, so in A * B the factor B acts first. The builders start from
 * the identity that the default constructor gives and write just the elements that differ. View
 * matrices look down -z, and both projections map the near plane to depth -1 and the far plane to
 * 1. The determinant and the inverse share one set of 2 x 2 sub-determinants.
 */
#include "pf/Math.h"

namespace pf
{

namespace
{

// The 2 x 2 sub-determinants of the column pairs (0,1) and (2,3), from which both the determinant
// and the cofactors follow.
struct SubDeterminants
{
    // Both groups run through the row pairs 01, 02, 03, 12, 13, 23 in index order: s0 to s5 for
    // columns 0 and 1, c0 to c5 for columns 2 and 3.
    explicit SubDeterminants(const float* a)
        : s0(a[0] * a[5] - a[4] * a[1]), s1(a[0] * a[6] - a[4] * a[2]), s2(a[0] * a[7] - a[4] * a[3]),
          s3(a[1] * a[6] - a[5] * a[2]), s4(a[1] * a[7] - a[5] * a[3]), s5(a[2] * a[7] - a[6] * a[3]),
          c5(a[10] * a[15] - a[14] * a[11]), c4(a[9] * a[15] - a[13] * a[11]),
          c3(a[9] * a[14] - a[13] * a[10]), c2(a[8] * a[15] - a[12] * a[11]),
          c1(a[8] * a[14] - a[12] * a[10]), c0(a[8] * a[13] - a[12] * a[9])
    {
    }
    // Laplace expansion along the first two columns: each s meets the c of the two remaining rows,
    // so their indices add up to 5. For a scaling by 2, 3, 4 just s0 * c5 = 6 * 4 = 24 is left.
    float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }

    float s0, s1, s2, s3, s4, s5;
    float c5, c4, c3, c2, c1, c0;
};

// A rotation by a in the plane of axes i and j, turning i towards j.
Matrix4 PlaneRotation(int i, int j, float a)
{
    Matrix4 r;
    const float c = std::cos(a), s = std::sin(a);
    r.at(i, i) = c;
    r.at(i, j) = -s;
    r.at(j, i) = s;
    r.at(j, j) = c;
    return r;
}

} // namespace

Matrix4::Matrix4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

Matrix4::Matrix4(const std::array<float, 16>& colMajor) : m(colMajor) {}

const Matrix4& Matrix4::Identity()
{
    static const Matrix4 id;
    return id;
}

Matrix4 Matrix4::Translation(const Float3& t)
{
    Matrix4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4 Matrix4::Scaling(const Float3& s)
{
    Matrix4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4 Matrix4::RotationX(float a)
{
    return PlaneRotation(1, 2, a);
}

Matrix4 Matrix4::RotationY(float a)
{
    // The axes go in as z, x so that a positive angle turns +z towards +x; the order 0, 2 would
    // reverse the sense.
    return PlaneRotation(2, 0, a);
}

Matrix4 Matrix4::RotationZ(float a)
{
    return PlaneRotation(0, 1, a);
}

Matrix4 Matrix4::Rotation(const Quat& qIn)
{
    // The formulas below hold for unit quaternions alone. A quarter turn about z has z = w =
    // 0.7071, so r(0, 0) = 1 - 2 * 0.5 = 0 and r(1, 0) = 2 * 0.5 = 1: +x goes to +y.
    const Quat q = qIn.normalized();
    Matrix4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = 1 - 2 * (yy + zz);
    r.at(0, 1) = 2 * (xy - wz);
    r.at(0, 2) = 2 * (xz + wy);
    r.at(1, 0) = 2 * (xy + wz);
    r.at(1, 1) = 1 - 2 * (xx + zz);
    r.at(1, 2) = 2 * (yz - wx);
    r.at(2, 0) = 2 * (xz - wy);
    r.at(2, 1) = 2 * (yz + wx);
    r.at(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

Matrix4 Matrix4::Compose(const Float3& t, const Quat& q, const Float3& s)
{
    Matrix4 r = Rotation(q);
    // Scaling whole columns equals multiplying by the scale from the right: a point is scaled
    // first, then rotated, then moved.
    for (int row = 0; row < 3; ++row)
    {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4 Matrix4::LookAt(const Float3& eye, const Float3& target, const Float3& up)
{
    Float3 back = (eye - target).normalized(); // camera +z
    if (back.isZero())
        back = Float3::UNIT_Z;
    // The cross product vanishes when up is parallel to the view direction. World y then replaces
    // up, and if that is parallel too, right is simply x.
    Float3 right = up.cross(back).normalized();
    if (right.isZero())
        right = Float3::UNIT_Y.cross(back).normalized();
    if (right.isZero())
        right = Float3::UNIT_X;
    const Float3 camUp = back.cross(right);
    Matrix4 r;
    // The camera axes form the rows, which inverts the camera's rotation; the last column then
    // carries eye to the origin.
    r.at(0, 0) = right.x;
    r.at(0, 1) = right.y;
    r.at(0, 2) = right.z;
    r.at(1, 0) = camUp.x;
    r.at(1, 1) = camUp.y;
    r.at(1, 2) = camUp.z;
    r.at(2, 0) = back.x;
    r.at(2, 1) = back.y;
    r.at(2, 2) = back.z;
    r.at(0, 3) = -right.dot(eye);
    r.at(1, 3) = -camUp.dot(eye);
    r.at(2, 3) = -back.dot(eye);
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDeg, float aspect, float n, float f)
{
    Matrix4 r;
    const float t = std::tan(DegToRad(fovYDeg) * 0.5f);
    // Degenerate input yields the identity instead of a division by zero.
    if (t == 0.0f || aspect == 0.0f || n == f)
        return r;
    r.at(0, 0) = 1.0f / (aspect * t);
    r.at(1, 1) = 1.0f / t;
    // With n = 1 and f = 3 these two are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 /
    // 3 = 1.
    r.at(2, 2) = -(f + n) / (f - n);
    r.at(2, 3) = -2.0f * f * n / (f - n);
    r.at(3, 2) = -1.0f;
    r.at(3, 3) = 0.0f;
    return r;
}

Matrix4 Matrix4::Orthographic(float l, float rt, float b, float t, float n, float f)
{
    Matrix4 r;
    // Only equal bounds are refused; swapped ones mirror the axis. For l = 0 and rt = 4 the scale
    // is 0.5 and the offset -1, so 0 lands on -1 and 4 on 1.
    if (l == rt || b == t || n == f)
        return r;
    r.at(0, 0) = 2.0f / (rt - l);
    r.at(1, 1) = 2.0f / (t - b);
    r.at(2, 2) = -2.0f / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

// The products below index plain pointers: the draw pass runs them for every node of every frame,
// and an unoptimised build (the tests, the emulated ones above all) would otherwise spend most of a
// frame in the array's accessors. The sums run in the same order as ever.
Matrix4 Matrix4::operator*(const Matrix4& o) const
{
    const float* a = m.data();
    const float* b = o.m.data();
    Matrix4 r;
    float* out = r.m.data();
    for (int c = 0; c < 4; ++c)
    {
        const float* col = b + c * 4;
        for (int rw = 0; rw < 4; ++rw)
        {
            float s = 0.0f;
            s += a[rw] * col[0];
            s += a[4 + rw] * col[1];
            s += a[8 + rw] * col[2];
            s += a[12 + rw] * col[3];
            out[c * 4 + rw] = s;
        }
    }
    return r;
}

Float4 Matrix4::transform(const Float4& v) const
{
    const float* a = m.data();
    return {a[0] * v.x + a[4] * v.y + a[8] * v.z + a[12] * v.w,
            a[1] * v.x + a[5] * v.y + a[9] * v.z + a[13] * v.w,
            a[2] * v.x + a[6] * v.y + a[10] * v.z + a[14] * v.w,
            a[3] * v.x + a[7] * v.y + a[11] * v.z + a[15] * v.w};
}

Float3 Matrix4::transformPoint(const Float3& p) const
{
    const float* a = m.data();
    const float w = 1.0f;
    const float x = a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12] * w;
    const float y = a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13] * w;
    const float z = a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14] * w;
    const float rw = a[3] * p.x + a[7] * p.y + a[11] * p.z + a[15] * w;
    // Affine matrices give exactly 1 here and skip the division. At 0 the point has no finite
    // image, and the undivided coordinates are returned.
    if (rw != 1.0f && rw != 0.0f)
        return Float3{x, y, z} / rw;
    return {x, y, z};
}

Float3 Matrix4::transformVector(const Float3& v) const
{
    // With w = 0 the translation drops out; the length is not restored after scaling.
    return transform(Float4{v, 0.0f}).xyz();
}

void Matrix4::setColumn(int i, const Float4& c)
{
    if (i < 0 || i > 3)
        return;
    m[i * 4] = c.x;
    m[i * 4 + 1] = c.y;
    m[i * 4 + 2] = c.z;
    m[i * 4 + 3] = c.w;
}

Matrix4 Matrix4::transposed() const
{
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int rw = 0; rw < 4; ++rw)
            r.at(rw, c) = at(c, rw);
    return r;
}

float Matrix4::determinant() const
{
    return SubDeterminants(m.data()).determinant();
}

bool Matrix4::inverse(Matrix4& out) const
{
    const float* a = m.data();
    const SubDeterminants d(a);
    const float det = d.determinant();
    if (det == 0.0f || !std::isfinite(det))
    {
        out = Matrix4();
        return false;
    }
    const float inv = 1.0f / det;
    // The results gather in b, apart from the source, so out may be this very matrix.
    std::array<float, 16> b;
    b[0] = (a[5] * d.c5 - a[6] * d.c4 + a[7] * d.c3) * inv;
    b[1] = (-a[1] * d.c5 + a[2] * d.c4 - a[3] * d.c3) * inv;
    b[2] = (a[13] * d.s5 - a[14] * d.s4 + a[15] * d.s3) * inv;
    b[3] = (-a[9] * d.s5 + a[10] * d.s4 - a[11] * d.s3) * inv;
    b[4] = (-a[4] * d.c5 + a[6] * d.c2 - a[7] * d.c1) * inv;
    b[5] = (a[0] * d.c5 - a[2] * d.c2 + a[3] * d.c1) * inv;
    b[6] = (-a[12] * d.s5 + a[14] * d.s2 - a[15] * d.s1) * inv;
    b[7] = (a[8] * d.s5 - a[10] * d.s2 + a[11] * d.s1) * inv;
    b[8] = (a[4] * d.c4 - a[5] * d.c2 + a[7] * d.c0) * inv;
    b[9] = (-a[0] * d.c4 + a[1] * d.c2 - a[3] * d.c0) * inv;
    b[10] = (a[12] * d.s4 - a[13] * d.s2 + a[15] * d.s0) * inv;
    b[11] = (-a[8] * d.s4 + a[9] * d.s2 - a[11] * d.s0) * inv;
    b[12] = (-a[4] * d.c3 + a[5] * d.c1 - a[6] * d.c0) * inv;
    b[13] = (a[0] * d.c3 - a[1] * d.c1 + a[2] * d.c0) * inv;
    b[14] = (-a[12] * d.s3 + a[13] * d.s1 - a[14] * d.s0) * inv;
    b[15] = (a[8] * d.s3 - a[9] * d.s1 + a[10] * d.s0) * inv;
    out = Matrix4(b);
    return true;
}

// A singular matrix gives the identity with no sign of failure; callers that must know use
// inverse().
Matrix4 Matrix4::inverted() const
{
    Matrix4 r;
    inverse(r);
    return r;
}

} // namespace pf
