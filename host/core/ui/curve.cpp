/*
 * Keeps a curve as Bézier knots and evaluates it as a height y for a given x. GetPoint finds the
 * segment around t, solves its x cubic for the parameter and puts that into its y cubic. Tangents
 * are stored as offsets from their knot, so HandlePosition adds the knot's position and DragHandle
 * subtracts it again. The search for a segment relies on knots in order of x, which DragHandle
 * keeps.
 */
#include "host/core/ui/curve.h"

#include "host/sdk/index_lists.h"

namespace host {
namespace {

using sdk::LVector;
using sdk::SplineKnot;

/// One coordinate of a Bézier segment, as a polynomial in its parameter.
class Cubic {
public:
    // Turns the four control points into power coefficients. Points 0, 1/3, 2/3 and 1 give c1 = 1
    // and c2 = c3 = 0, so At(s) is s.
    Cubic(double p0, double p1, double p2, double p3)
        : c0(p0), c1(3 * (p1 - p0)), c2(3 * (p0 - 2 * p1 + p2)), c3(p3 - p0 + 3 * (p1 - p2))
    {
    }

    double At(double s) const { return c0 + s * (c1 + s * (c2 + s * c3)); }

    /// Where a rising cubic reaches `value`: Newton's method, kept inside a shrinking bracket.
    double Solve(double value, double guess) const
    {
        // The limit ends the search where rounding keeps the error above the tolerance.
        constexpr int MOST_STEPS = 64;
        constexpr double CLOSE_ENOUGH = 1e-14;
        double low = 0.0;
        double high = 1.0;
        double s = guess;
        for (int step = 0; step < MOST_STEPS; ++step) {
            const double error = At(s) - value;
            if (std::abs(error) < CLOSE_ENOUGH)
                break;
            (error < 0.0 ? low : high) = s;
            s -= error / (c1 + s * (2 * c2 + s * 3 * c3));
            // Where the slope is zero, the Newton step gives infinity or NaN. The negated test
            // catches both, and halving the bracket takes over.
            if (!(s > low && s < high))
                s = (low + high) * 0.5;
        }
        return s;
    }

private:
    double c0;
    double c1;
    double c2;
    double c3;
};

} // namespace

void Curve::MakeLinearSplineBezier(int knotCount)
{
    // Two knots at least keep the spacing from dividing by zero and give GetPoint a first and a
    // last knot.
    knots.resize(std::max(knotCount, 2));
    const double spacing = 1.0 / (sdk::CountOf(knots) - 1);
    // A third of the spacing spreads the control points evenly, so the curve is y = x. Three knots
    // lie at 0, 0.5 and 1.
    const LVector tangent(spacing / 3, spacing / 3);
    for (int i = 0; i < sdk::CountOf(knots); ++i)
        knots[i] = {LVector(i * spacing, i * spacing), -tangent, tangent};
}

SplineKnot* Curve::GetKnot(int index)
{
    // The pointer goes stale when the knots are resized.
    return index >= 0 && index < sdk::CountOf(knots) ? &knots[index] : nullptr;
}

LVector Curve::GetPoint(double t) const
{
    // The strict comparison puts a t that lies on a knot into the segment to its right. So left.x
    // <= t < right.x, and the division below is never by zero.
    const auto right =
        std::find_if(knots.begin(), knots.end(), [t](const SplineKnot& knot) { return t < knot.position.x; });
    // Before the first knot and after the last one the curve is flat.
    if (right == knots.begin())
        return {t, knots.front().position.y};
    if (right == knots.end())
        return {t, knots.back().position.y};

    // With the inner control points between the ends, x never runs backward and t has one point.
    const SplineKnot& left = *(right - 1);
    const LVector p0 = left.position;
    const LVector p1 = p0 + left.rightTangent;
    const LVector p3 = right->position;
    const LVector p2 = p3 + right->leftTangent;
    const Cubic x(p0.x, std::clamp(p1.x, p0.x, p3.x), std::clamp(p2.x, p0.x, p3.x), p3.x);
    return {t, Cubic(p0.y, p1.y, p2.y, p3.y).At(x.Solve(t, (t - p0.x) / (p3.x - p0.x)))};
}

LVector Curve::HandlePosition(int knot, Handle handle) const
{
    const SplineKnot& k = knots[knot];
    if (handle == Handle::Position)
        return k.position;
    return k.position + (handle == Handle::LeftTangent ? k.leftTangent : k.rightTangent);
}

void Curve::DragHandle(int knot, Handle handle, const LVector& target)
{
    SplineKnot& k = knots[knot];
    const double previous = knot > 0 ? knots[knot - 1].position.x : 0.0;
    const double next = knot + 1 < sdk::CountOf(knots) ? knots[knot + 1].position.x : 1.0;
    const auto within = [](const LVector& p, double left, double right) {
        return LVector(std::clamp(p.x, left, right), std::clamp(p.y, 0.0, 1.0));
    };
    if (handle == Handle::Position)
        k.position = within(target, previous, next);
    // A knot takes its tangents along, and they have to stay within reach too.
    const LVector left = handle == Handle::LeftTangent ? target : k.position + k.leftTangent;
    const LVector right = handle == Handle::RightTangent ? target : k.position + k.rightTangent;
    // The first knot's left tangent and the last knot's right one belong to no segment and stay as
    // they are. For a knot at x = 0.4, a left handle pulled to 0.6 stops at 0.4, an x offset of 0.
    if (knot > 0)
        k.leftTangent = within(left, 0.0, k.position.x) - k.position;
    if (knot + 1 < sdk::CountOf(knots))
        k.rightTangent = within(right, k.position.x, 1.0) - k.position;
}

} // namespace host
