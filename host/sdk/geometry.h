// The value types of geometry, shared by the host and its modules.
#pragma once

#include <cmath>

namespace sdk {

struct LVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr LVector() = default;
    constexpr LVector(double ax, double ay, double az = 0.0) : x(ax), y(ay), z(az) {}

    bool operator==(const LVector&) const = default;
};

constexpr LVector operator+(const LVector& a, const LVector& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

constexpr LVector operator-(const LVector& a, const LVector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

constexpr LVector operator-(const LVector& v)
{
    return {-v.x, -v.y, -v.z};
}

constexpr LVector operator*(const LVector& v, double factor)
{
    return {v.x * factor, v.y * factor, v.z * factor};
}

/// Multiplies by the reciprocal. A divisor of 0 gives the zero vector.
constexpr LVector operator/(const LVector& v, double divisor)
{
    return divisor == 0.0 ? LVector() : v * (1.0 / divisor);
}

/// The componentwise product. It binds more loosely than + and -, so put it in parentheses.
constexpr LVector operator^(const LVector& a, const LVector& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

constexpr LVector& operator+=(LVector& a, const LVector& b)
{
    return a = a + b;
}

constexpr double Dot(const LVector& a, const LVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr LVector Cross(const LVector& a, const LVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr double SquaredLength(const LVector& v)
{
    return Dot(v, v);
}

inline double Length(const LVector& v)
{
    return std::sqrt(SquaredLength(v));
}

/// The zero vector stays as it is.
inline LVector Normalized(const LVector& v)
{
    return v / Length(v);
}

inline bool IsFinite(const LVector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The vector to p from its foot on the line through p0 along v; zero when v is zero.
constexpr LVector PointLineDistance(const LVector& p0, const LVector& v, const LVector& p)
{
    const double squaredLength = SquaredLength(v);
    return squaredLength == 0.0 ? LVector() : p - (p0 + v * (Dot(p - p0, v) / squaredLength));
}

/// The bounding box of the points added to it; a point at the origin while there are none.
class Box {
public:
    void Add(const LVector& p)
    {
        if (empty)
            low = high = p;
        empty = false;
        low = {p.x < low.x ? p.x : low.x, p.y < low.y ? p.y : low.y, p.z < low.z ? p.z : low.z};
        high = {p.x > high.x ? p.x : high.x, p.y > high.y ? p.y : high.y, p.z > high.z ? p.z : high.z};
    }

    const LVector& Min() const { return low; }
    const LVector& Max() const { return high; }
    LVector Size() const { return high - low; }
    LVector Centre() const { return (high + low) * 0.5; }

private:
    LVector low;
    LVector high;
    bool empty = true;
};

/// An offset and three axes.
struct LMatrix {
    LVector off;
    LVector v1{1.0, 0.0, 0.0};
    LVector v2{0.0, 1.0, 0.0};
    LVector v3{0.0, 0.0, 1.0};
};

/// Applies the matrix's axes without its offset.
constexpr LVector operator^(const LVector& q, const LMatrix& m)
{
    return m.v1 * q.x + m.v2 * q.y + m.v3 * q.z;
}

constexpr LVector operator*(const LMatrix& m, const LVector& q)
{
    return m.off + (q ^ m);
}

/// The one rotation order that this host knows: bank, then pitch, then heading.
constexpr int ROTATION_ORDER_STANDARD = 6;

/// The rotation by heading (about y), pitch (about x) and bank (about z), in radians.
inline LMatrix HPBToMatrix(const LVector& angles, int /*order*/)
{
    const auto turn = [](LVector& a, LVector& b, double angle) {
        const LVector turned = a * std::cos(angle) - b * std::sin(angle);
        b = a * std::sin(angle) + b * std::cos(angle);
        a = turned;
    };
    LMatrix m;
    turn(m.v3, m.v1, angles.x);
    turn(m.v2, m.v3, angles.y);
    turn(m.v1, m.v2, angles.z);
    return m;
}

/// Every polygon has four corner slots, a to d, even a triangle.
constexpr int CORNER_SLOTS = 4;

/// The number of a polygon's corner in the UV corner selection.
constexpr int cornerIndex(int polygon, int slot)
{
    return CORNER_SLOTS * polygon + slot;
}

/// Four point indices. A triangle has c equal to d.
struct CPolygon {
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;

    constexpr int& operator[](int slot) { return slot == 0 ? a : slot == 1 ? b : slot == 2 ? c : d; }
    constexpr int operator[](int slot) const { return slot == 0 ? a : slot == 1 ? b : slot == 2 ? c : d; }
    constexpr bool IsTriangle() const { return c == d; }
    constexpr int CornerCount() const { return IsTriangle() ? 3 : 4; }

    /// The slot itself, or c's in place of a triangle's d.
    constexpr int UsedSlot(int slot) const { return slot < CornerCount() ? slot : slot - 1; }

    /// The point at the far end of the edge that starts in `slot`.
    constexpr int After(int slot) const { return slot + 1 < CornerCount() ? (*this)[slot + 1] : a; }

    bool operator==(const CPolygon&) const = default;
};

/// The UV corners of one polygon. A triangle's d means nothing.
struct UVWStruct {
    LVector a;
    LVector b;
    LVector c;
    LVector d;

    constexpr LVector& operator[](int slot) { return slot == 0 ? a : slot == 1 ? b : slot == 2 ? c : d; }
    constexpr const LVector& operator[](int slot) const
    {
        return slot == 0 ? a : slot == 1 ? b : slot == 2 ? c : d;
    }

    bool operator==(const UVWStruct&) const = default;
};

} // namespace sdk
