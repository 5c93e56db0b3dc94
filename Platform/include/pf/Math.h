// Vectors, rotations, 4 x 4 matrices, rectangles, boxes and colours.
// Matrices are column-major and act on column vectors: p' = M * p; A * B applies B first.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace pf
{

constexpr float kPi = 3.14159265358979323846f;
inline float DegToRad(float deg)
{
    return deg * (kPi / 180.0f);
}
inline float RadToDeg(float rad)
{
    return rad * (180.0f / kPi);
}

struct Float2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Float2() = default;
    constexpr Float2(float x_, float y_) : x(x_), y(y_) {}

    Float2 operator+(const Float2& o) const { return {x + o.x, y + o.y}; }
    Float2 operator-(const Float2& o) const { return {x - o.x, y - o.y}; }
    Float2 operator-() const { return {-x, -y}; }
    Float2 operator*(float s) const { return {x * s, y * s}; }
    Float2 operator/(float s) const { return {x / s, y / s}; }
    Float2& operator+=(const Float2& o) { return *this = *this + o; }
    Float2& operator-=(const Float2& o) { return *this = *this - o; }
    Float2& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Float2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Float2& o) const { return !(*this == o); }

    float dot(const Float2& o) const { return x * o.x + y * o.y; }
    // z of the 3D cross product: positive when o is counter-clockwise from this.
    float cross(const Float2& o) const { return x * o.y - y * o.x; }
    float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(const Float2& o) const { return (*this - o).length(); }
    float distanceSquared(const Float2& o) const { return (*this - o).lengthSquared(); }
    // Unit vector; the zero vector stays zero.
    Float2 normalized() const;
    void normalize() { *this = normalized(); }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    static const Float2 ZERO;
    static const Float2 ONE;
};
inline Float2 operator*(float s, const Float2& v)
{
    return v * s;
}
inline constexpr Float2 Float2::ZERO{0.0f, 0.0f};
inline constexpr Float2 Float2::ONE{1.0f, 1.0f};

struct Float3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Float3() = default;
    constexpr Float3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Float3 operator+(const Float3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Float3 operator-(const Float3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Float3 operator-() const { return {-x, -y, -z}; }
    Float3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Float3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Float3& operator+=(const Float3& o) { return *this = *this + o; }
    Float3& operator-=(const Float3& o) { return *this = *this - o; }
    Float3& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Float3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Float3& o) const { return !(*this == o); }

    float dot(const Float3& o) const { return x * o.x + y * o.y + z * o.z; }
    Float3 cross(const Float3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    // Component-wise product.
    Float3 scaled(const Float3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(const Float3& o) const { return (*this - o).length(); }
    float distanceSquared(const Float3& o) const { return (*this - o).lengthSquared(); }
    Float3 normalized() const; // the zero vector stays zero
    void normalize() { *this = normalized(); }
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }

    static const Float3 ZERO;
    static const Float3 ONE;
    static const Float3 UNIT_X;
    static const Float3 UNIT_Y;
    static const Float3 UNIT_Z;
};
inline Float3 operator*(float s, const Float3& v)
{
    return v * s;
}
inline constexpr Float3 Float3::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Float3 Float3::ONE{1.0f, 1.0f, 1.0f};
inline constexpr Float3 Float3::UNIT_X{1.0f, 0.0f, 0.0f};
inline constexpr Float3 Float3::UNIT_Y{0.0f, 1.0f, 0.0f};
inline constexpr Float3 Float3::UNIT_Z{0.0f, 0.0f, 1.0f};

struct Float4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Float4() = default;
    constexpr Float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Float4(const Float3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    Float4 operator+(const Float4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Float4 operator-(const Float4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Float4 operator-() const { return {-x, -y, -z, -w}; }
    Float4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Float4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    bool operator==(const Float4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const Float4& o) const { return !(*this == o); }

    float dot(const Float4& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }
    Float4 normalized() const; // the zero vector stays zero
    Float3 xyz() const { return {x, y, z}; }
};

class Matrix4;

// Unit rotation quaternion.
struct Quat
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Euler angles in degrees, applied about x first, then y, then z (q = qz * qy * qx).
    static Quat FromEulerDegrees(const Float3& deg);
    static Quat FromAxisAngle(const Float3& axis, float radians);
    Quat operator*(const Quat& o) const;
    Float3 rotate(const Float3& v) const;
    Quat conjugate() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    float dot(const Quat& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    // Spherical interpolation from a (t 0) to b (t 1) along the shorter arc; t is not clamped.
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    // The rotation part of a transform (its scale divided out of the columns); identity when a column
    // has no length.
    static Quat FromMatrix(const Matrix4& m);
};

class Matrix4
{
public:
    // Identity.
    Matrix4();
    // Sixteen values in column-major order.
    explicit Matrix4(const std::array<float, 16>& colMajor);

    static const Matrix4& Identity();
    static Matrix4 Translation(const Float3& t);
    static Matrix4 Scaling(const Float3& s);
    static Matrix4 RotationX(float radians);
    static Matrix4 RotationY(float radians);
    static Matrix4 RotationZ(float radians);
    static Matrix4 Rotation(const Quat& q);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4 Compose(const Float3& translation, const Quat& rotation, const Float3& scale);
    // View matrix of a camera at eye looking at target (right-handed, camera looks down -z).
    static Matrix4 LookAt(const Float3& eye, const Float3& target, const Float3& up);
    // Perspective projection to clip space with depth -1..1; fov is vertical, in degrees.
    static Matrix4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m.data(); }

    Matrix4 operator*(const Matrix4& o) const;
    Matrix4& operator*=(const Matrix4& o) { return *this = *this * o; }
    bool operator==(const Matrix4& o) const { return m == o.m; }
    bool operator!=(const Matrix4& o) const { return m != o.m; }

    Float3 transformPoint(const Float3& p) const;  // w = 1, divided by the resulting w when not 1
    Float3 transformVector(const Float3& v) const; // w = 0
    Float4 transform(const Float4& v) const;
    Float2 transformPoint(const Float2& p) const { return xy(transformPoint(Float3{p.x, p.y, 0.0f})); }

    // Inverse; false (and identity in out) when the matrix is singular.
    bool inverse(Matrix4& out) const;
    // Inverse, or identity when singular.
    Matrix4 inverted() const;
    Matrix4 transposed() const;
    float determinant() const;

    Float4 column(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    void setColumn(int i, const Float4& c);
    // Axis directions of the transformed frame, normalised.
    Float3 right() const { return column(0).xyz().normalized(); }
    Float3 up() const { return column(1).xyz().normalized(); }
    Float3 back() const { return column(2).xyz().normalized(); }     // +z
    Float3 forward() const { return -column(2).xyz().normalized(); } // -z
    Float3 translation() const { return column(3).xyz(); }
    bool isIdentity() const { return *this == Identity(); }

private:
    static Float2 xy(const Float3& v) { return {v.x, v.y}; }
    std::array<float, 16> m;
};

struct Extent2
{
    float width = 0.0f;
    float height = 0.0f;

    constexpr Extent2() = default;
    constexpr Extent2(float w, float h) : width(w), height(h) {}
    Extent2 operator*(float s) const { return {width * s, height * s}; }
    Extent2 operator/(float s) const { return {width / s, height / s}; }
    bool operator==(const Extent2& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Extent2& o) const { return !(*this == o); }
    bool isEmpty() const { return width <= 0.0f || height <= 0.0f; }

    static const Extent2 ZERO;
};
inline constexpr Extent2 Extent2::ZERO{0.0f, 0.0f};

// Axis-aligned rectangle: origin at the lower-left corner (y up), then size.
struct Rect2
{
    Float2 origin;
    Extent2 size;

    constexpr Rect2() = default;
    constexpr Rect2(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect2(const Float2& o, const Extent2& s) : origin(o), size(s) {}

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    Float2 center() const { return {midX(), midY()}; }

    // Points on the edges are inside.
    bool containsPoint(const Float2& p) const;
    // Rectangles that share only an edge intersect.
    bool intersects(const Rect2& o) const;
    // The smallest rectangle holding both.
    Rect2 merged(const Rect2& o) const;
    bool operator==(const Rect2& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect2& o) const { return !(*this == o); }

    static const Rect2 ZERO;
};
inline constexpr Rect2 Rect2::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

// Axis-aligned box. A default box is empty (min above max) and merges to whatever is added.
struct Box3
{
    Float3 min{1e30f, 1e30f, 1e30f};
    Float3 max{-1e30f, -1e30f, -1e30f};

    Box3() = default;
    Box3(const Float3& mn, const Float3& mx) : min(mn), max(mx) {}

    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void reset() { *this = Box3(); }
    void merge(const Float3& p);
    void merge(const Box3& b);
    // Boxes that only touch overlap.
    bool intersects(const Box3& o) const;
    // Points on the faces are inside.
    bool containsPoint(const Float3& p) const;
    bool containsBox(const Box3& o) const;
    Float3 center() const { return (min + max) * 0.5f; }
    Float3 extent() const { return max - min; }
    // The eight corners: bit 0 of the index picks max.x, bit 1 max.y, bit 2 max.z.
    std::array<Float3, 8> corners() const;
    // The axis-aligned box around the eight transformed corners.
    Box3 transformed(const Matrix4& m) const;
    // Moves every face inwards by amount (per axis); a side never shrinks past the centre.
    void shrink(const Float3& amount);
    void shrink(float amount) { shrink(Float3{amount, amount, amount}); }
    bool operator==(const Box3& o) const { return min == o.min && max == o.max; }
    bool operator!=(const Box3& o) const { return !(*this == o); }
};

// Oriented box: centre, three unit axes and the half extents along them.
struct OBox3
{
    Float3 center;
    Float3 axisX{1.0f, 0.0f, 0.0f};
    Float3 axisY{0.0f, 1.0f, 0.0f};
    Float3 axisZ{0.0f, 0.0f, 1.0f};
    Float3 halfExtents;

    OBox3() = default;
    // The axis-aligned box as an oriented one.
    explicit OBox3(const Box3& box) : center(box.center()), halfExtents(box.extent() * 0.5f) {}
    OBox3(const Float3& c, const Float3& ax, const Float3& ay, const Float3& az, const Float3& half)
        : center(c), axisX(ax), axisY(ay), axisZ(az), halfExtents(half)
    {
    }

    // The box under a transform: the centre moves, the axes turn (and stay unit length) and the half
    // extents take the transform's scale along each axis.
    OBox3 transformed(const Matrix4& m) const;
    // Points on the faces are inside.
    bool containsPoint(const Float3& p) const;
    // Bit 0 of the index takes +axisX, bit 1 +axisY, bit 2 +axisZ.
    std::array<Float3, 8> corners() const;
    // The point in the box's own frame (centre at the origin, axes as x, y, z).
    Float3 toLocal(const Float3& p) const;
};

// The points p with normal . p == distance; normal is unit length, so signedDistance is in world units.
struct Plane3
{
    Float3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane3() = default;
    // normal need not be unit length; a zero normal gives the default plane.
    Plane3(const Float3& n, float d);
    Plane3(const Float3& n, const Float3& pointOnPlane);
    // Counter-clockwise a, b, c seen from the front side.
    static Plane3 FromPoints(const Float3& a, const Float3& b, const Float3& c);

    // Positive on the side the normal points to.
    float signedDistance(const Float3& p) const { return normal.dot(p) - distance; }
};

// The six planes of a view volume, normals pointing inwards: left, right, bottom, top, near, far.
struct Frustum6
{
    std::array<Plane3, 6> planes;

    Frustum6() = default;
    // From a view-projection matrix whose clip space has depth -1..1.
    static Frustum6 FromViewProjection(const Matrix4& viewProjection);

    bool containsPoint(const Float3& p) const;
    // False only when the box lies wholly outside one plane (conservative near the corners);
    // an empty box is outside.
    bool intersectsBox(const Box3& box) const;
};

// Half-line from an origin along a direction.
// Hit tests measure distances in world units along the direction (normalised inside); they only
// shorten the distance they are given and leave it and the outputs alone on a miss.
struct Ray3
{
    Float3 origin;
    Float3 direction;

    Ray3() = default;
    Ray3(const Float3& o, const Float3& d) : origin(o), direction(d) {}

    Float3 pointAt(float t) const { return origin + direction.normalized() * t; }

    // A box hit (faces and edges count) nearer than distance: distance becomes the entry distance,
    // normal the entry face's outward axis normal, point the entry point. A ray starting inside the
    // box hits at distance 0 with the reversed direction as normal and sets originInside.
    bool HitBox(const Box3& box, float& distance, Float3* normal = nullptr, Float3* point = nullptr,
                bool* originInside = nullptr) const;
    // The same for an oriented box; the normal is the entry face's axis in world space.
    bool HitOBox(const OBox3& box, float& distance, Float3* normal = nullptr, Float3* point = nullptr,
                 bool* originInside = nullptr) const;
    // The plane crossed ahead of the origin (a ray lying in the plane hits at 0).
    bool HitPlane(const Plane3& plane, float& distance, Float3* point = nullptr) const;
};

// Colours. The named constants are this game's own.
struct Rgb8
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Rgb8() = default;
    constexpr Rgb8(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Rgb8& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb8& o) const { return !(*this == o); }

    static const Rgb8 WHITE;
    static const Rgb8 BLACK;
    static const Rgb8 RED;
    static const Rgb8 GREEN;
    static const Rgb8 BLUE;
    static const Rgb8 YELLOW;
    static const Rgb8 GRAY;
    static const Rgb8 ORANGE;
    static const Rgb8 MAGENTA;
    // Team colours: first and second team.
    static const Rgb8 SARN;
    static const Rgb8 TORMO;
    static const Rgb8 BACK_LAYER;
    static const Rgb8 CIRCLE;
    static const Rgb8 GOLD;
    static const Rgb8 SHALLOW_GREEN;
    static const Rgb8 LIGHT_GREEN;
    static const Rgb8 CUSTOM_TEAM;
    static const Rgb8 DOWN;
    static const Rgb8 OUT;
    // Own-row variants of the two team colours in result tables.
    static const Rgb8 SARN_OWN_ROW;
    static const Rgb8 TORMO_OWN_ROW;
    static const Rgb8 SHOP_PRICE;
    static const Rgb8 TORMO_CREC_BG;
    static const Rgb8 CUSTOM_PARTYCHAT;
};
using Color3B = Rgb8;

inline constexpr Rgb8 Rgb8::WHITE{255, 255, 255};
inline constexpr Rgb8 Rgb8::BLACK{0, 0, 0};
inline constexpr Rgb8 Rgb8::RED{255, 0, 0};
inline constexpr Rgb8 Rgb8::GREEN{0, 255, 0};
inline constexpr Rgb8 Rgb8::BLUE{0, 0, 255};
inline constexpr Rgb8 Rgb8::YELLOW{255, 255, 0};
inline constexpr Rgb8 Rgb8::GRAY{166, 166, 166};
inline constexpr Rgb8 Rgb8::ORANGE{255, 127, 0};
inline constexpr Rgb8 Rgb8::MAGENTA{255, 0, 255};
inline constexpr Rgb8 Rgb8::SARN{236, 228, 207};
inline constexpr Rgb8 Rgb8::TORMO{47, 22, 22};
inline constexpr Rgb8 Rgb8::BACK_LAYER{227, 227, 226};
inline constexpr Rgb8 Rgb8::CIRCLE{166, 238, 7};
inline constexpr Rgb8 Rgb8::GOLD{254, 205, 8};
inline constexpr Rgb8 Rgb8::SHALLOW_GREEN{50, 255, 50};
inline constexpr Rgb8 Rgb8::LIGHT_GREEN{50, 255, 50};
inline constexpr Rgb8 Rgb8::CUSTOM_TEAM{0, 234, 255};
inline constexpr Rgb8 Rgb8::DOWN{200, 0, 0};
inline constexpr Rgb8 Rgb8::OUT{100, 100, 100};
inline constexpr Rgb8 Rgb8::SARN_OWN_ROW{193, 186, 186};
inline constexpr Rgb8 Rgb8::TORMO_OWN_ROW{109, 53, 53};
inline constexpr Rgb8 Rgb8::SHOP_PRICE{255, 214, 90};
inline constexpr Rgb8 Rgb8::TORMO_CREC_BG{74, 36, 36};
inline constexpr Rgb8 Rgb8::CUSTOM_PARTYCHAT{120, 200, 255};

struct Rgba8
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Rgba8() = default;
    constexpr Rgba8(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_)
    {
    }
    constexpr Rgba8(const Rgb8& c, std::uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    Rgb8 rgb() const { return {r, g, b}; }
    bool operator==(const Rgba8& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba8& o) const { return !(*this == o); }

    static const Rgba8 WHITE;
    static const Rgba8 BLACK;
    static const Rgba8 SARN;
    static const Rgba8 TORMO;
    // Background of common popups.
    static const Rgba8 BACK_LAYER;
};
using Color4B = Rgba8;
inline constexpr Rgba8 Rgba8::WHITE{255, 255, 255, 255};
inline constexpr Rgba8 Rgba8::BLACK{0, 0, 0, 255};
inline constexpr Rgba8 Rgba8::SARN{236, 228, 207, 255};
inline constexpr Rgba8 Rgba8::TORMO{47, 22, 22, 255};
inline constexpr Rgba8 Rgba8::BACK_LAYER{227, 227, 226, 255};

struct RgbaF
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr RgbaF() = default;
    constexpr RgbaF(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit constexpr RgbaF(const Rgba8& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f)
    {
    }
    explicit constexpr RgbaF(const Rgb8& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(1.0f) {}
    bool operator==(const RgbaF& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const RgbaF& o) const { return !(*this == o); }
};

// Source and destination blend factors (the usual graphics-library constants).
struct BlendMode
{
    std::uint32_t src = 1;      // one
    std::uint32_t dst = 0x0303; // one minus source alpha

    bool operator==(const BlendMode& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendMode& o) const { return !(*this == o); }

    static const BlendMode DISABLE;
    static const BlendMode ALPHA_PREMULTIPLIED;
    static const BlendMode ALPHA_NON_PREMULTIPLIED;
    static const BlendMode ADDITIVE;
};
inline constexpr BlendMode BlendMode::DISABLE{1, 0};
inline constexpr BlendMode BlendMode::ALPHA_PREMULTIPLIED{1, 0x0303};
inline constexpr BlendMode BlendMode::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
inline constexpr BlendMode BlendMode::ADDITIVE{0x0302, 1};

} // namespace pf
