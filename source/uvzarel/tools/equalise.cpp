// Equalising: each polygon is scaled toward the area that it should have, and makes room for itself by
// pushing all the others.
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/tools/polygon_math.h"

#include <limits>

namespace uvzarel {
namespace {

/// An object whose polygons are smaller than this on average has no areas to go by.
constexpr double SMALLEST_AVERAGE_3D = 1e-05;
constexpr double PUSH_RATE = 0.125;
constexpr double PUSH_RATE_3D = 0.0625;

/// A polygon with at most this share of the average area has collapsed, and no factor would restore it.
constexpr double COLLAPSED_SHARE = 1e-9;

/// The factor by which each polygon's lengths would have to grow. Without `areas3D` all are to be equal.
std::vector<double> ScaleFactors(const LVector* points, std::span<const CPolygon> polygons,
                                 const std::vector<double>& areas3D, double avgArea3D)
{
    std::vector<double> areas;
    areas.reserve(polygons.size());
    for (const CPolygon& f : polygons)
        areas.push_back(WeighedArea(points, f));
    const double average = Mean(areas);

    std::vector<double> factors(polygons.size(), 1.0);
    for (std::size_t i = 0; i < factors.size(); ++i)
        if (areas[i] > COLLAPSED_SHARE * average)
            factors[i] =
                std::sqrt((areas3D.empty() ? average : areas3D[i] * (average / avgArea3D)) / areas[i]);
    return factors;
}

/// Every polygon draws every other toward itself by its shift, however far away that is. The arrays
/// are flat and each pair is visited once, so that the compiler can vectorise the quadratic loop.
class Pushes {
public:
    explicit Pushes(int count) : x(count), y(count), shift(count), pushX(count), pushY(count) {}

    void Place(int polygon, const LVector& centre, double polygonShift)
    {
        x[polygon] = centre.x;
        y[polygon] = centre.y;
        shift[polygon] = polygonShift;
    }

    void Sum()
    {
        for (int i = 0; i < CountOf(x); ++i)
            PairWithEarlier(i);
    }

    LVector On(int polygon) const { return {pushX[polygon], pushY[polygon]}; }

private:
    void PairWithEarlier(int i)
    {
        // Too small to change any real distance, but it makes the direction between equal centres zero.
        constexpr double TINY = std::numeric_limits<double>::min();
        const double ownX = x[i];
        const double ownY = y[i];
        const double ownShift = shift[i];
        double sumX = 0.0;
        double sumY = 0.0;
#pragma omp simd reduction(+ : sumX, sumY)
        for (int j = 0; j < i; ++j) {
            const double dx = ownX - x[j];
            const double dy = ownY - y[j];
            const double reciprocal = 1.0 / std::sqrt(dx * dx + dy * dy + TINY);
            const double unitX = dx * reciprocal;
            const double unitY = dy * reciprocal;
            pushX[j] += unitX * ownShift;
            pushY[j] += unitY * ownShift;
            sumX += unitX * shift[j];
            sumY += unitY * shift[j];
        }
        pushX[i] -= sumX;
        pushY[i] -= sumY;
    }

    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> shift; ///< Positive for a polygon that shrinks, negative for one that grows.
    std::vector<double> pushX;
    std::vector<double> pushY;
};

} // namespace

void UVZarelDial::Egaliser(LVector* points, int pointCount, const CPolygon* polygons, int polygonCount,
                           double strength, std::vector<double> areas3D, double avgArea3D, int useBrush)
{
    const bool by3D = avgArea3D > SMALLEST_AVERAGE_3D;
    if (!by3D)
        areas3D.clear();
    const double pushStrength = strength * (by3D ? PUSH_RATE_3D : PUSH_RATE);
    const std::vector<double> factors =
        ScaleFactors(points, std::span(polygons, polygonCount), areas3D, avgArea3D);
    const auto weightOf = [&](int point) { return useBrush ? viewCanvas->weights[point] : 1.0; };

    // Each point goes to the mean of where its corners would go.
    std::vector<LVector> sums(pointCount);
    std::vector<int> cornerCounts(pointCount);
    Pushes pushes(polygonCount);
    for (int i = 0; i < polygonCount; ++i) {
        const LVector centre = CentreOf(points, polygons[i]);
        for (int slot = 0; slot < polygons[i].CornerCount(); ++slot) {
            const int point = polygons[i][slot];
            const double share = weightOf(point) * strength;
            const double growth = factors[i] * share + (1.0 - share);
            const LVector target = centre + (points[point] - centre) * growth;
            sums[point] += target;
            ++cornerCounts[point];
            if (slot == 0)
                pushes.Place(i, centre,
                             Length(points[point] - target) * (growth >= 1.0 ? -pushStrength : pushStrength));
        }
    }
    pushes.Sum();
    for (int i = 0; i < polygonCount; ++i)
        for (int slot = 0; slot < polygons[i].CornerCount(); ++slot)
            sums[polygons[i][slot]] += pushes.On(i) * weightOf(polygons[i][slot]);
    for (int point = 0; point < pointCount; ++point)
        if (cornerCounts[point] > 0)
            points[point] = sums[point] / cornerCounts[point];
}

} // namespace uvzarel
