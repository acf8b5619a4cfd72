// Angle-based flattening finds the angles nearest to the surface's own that fit together in the plane;
// a least-squares conformal map then turns them into positions.
//
// Measuring a change of angles by the conformal distortion that it causes makes both steps the same
// kind of problem: one complex unknown for each vertex, and the Hermitian matrix of `ShapeMatrix`.
#include "host/core/flatten.h"

#include "host/core/disjoint_sets.h"
#include "host/sdk/mesh.h"

#include <Eigen/SparseCholesky>
#include <numbers>

namespace host {
namespace {

using namespace sdk;
using std::numbers::pi;

using Layout = std::vector<PlanePoint>;
using Angles = std::array<double, 3>;

/// Slivers and collapsed triangles are opened to this, which keeps the systems solvable.
constexpr double SMALLEST_ANGLE = 1e-3;

constexpr int Next(int corner)
{
    return (corner + 1) % 3;
}

constexpr int Previous(int corner)
{
    return (corner + 2) % 3;
}

// ---- Connectivity ----

/// Side k of triangle t, number 3t + k, runs from corner k to the next.
struct Sides {
    const std::vector<Triangle>& triangles;

    int Count() const { return 3 * CountOf(triangles); }
    int From(int side) const { return triangles[side / 3][side % 3]; }
    int To(int side) const { return triangles[side / 3][Next(side % 3)]; }
};

/// For each side, the one other side on its edge; NO_INDEX on a border and where more than two meet.
std::vector<int> PairSides(const Sides& sides)
{
    std::vector<std::pair<std::int64_t, int>> byEdge;
    byEdge.reserve(sides.Count());
    for (int side = 0; side < sides.Count(); ++side) {
        const std::int64_t low = std::min(sides.From(side), sides.To(side));
        byEdge.emplace_back(low << 32 | std::max(sides.From(side), sides.To(side)), side);
    }
    std::sort(byEdge.begin(), byEdge.end());

    std::vector<int> twins(byEdge.size(), NO_INDEX);
    for (auto begin = byEdge.begin(); begin != byEdge.end();) {
        const auto end =
            std::find_if(begin, byEdge.end(), [&](auto entry) { return entry.first != begin->first; });
        if (end - begin == 2) {
            twins[begin[0].second] = begin[1].second;
            twins[begin[1].second] = begin[0].second;
        }
        begin = end;
    }
    return twins;
}

/// Winds neighbours alike, in the sense that gives the present layout a positive area.
void WindConsistently(Surface& surface)
{
    const Sides sides{surface.triangles};
    const std::vector<int> twins = PairSides(sides);
    std::vector<int> senses(surface.triangles.size());
    for (int seed = 0; seed < CountOf(senses); ++seed) {
        if (senses[seed] != 0)
            continue;
        senses[seed] = 1;
        std::vector<int> patch{seed};
        double area = 0.0;
        for (std::size_t i = 0; i < patch.size(); ++i) {
            const int t = patch[i];
            area += senses[t] * SignedArea(surface.layout, surface.triangles[t]);
            for (int side = 3 * t; side < 3 * t + 3; ++side) {
                const int twin = twins[side];
                if (twin == NO_INDEX || senses[twin / 3] != 0)
                    continue;
                senses[twin / 3] = sides.From(side) == sides.To(twin) ? senses[t] : -senses[t];
                patch.push_back(twin / 3);
            }
        }
        for (const int t : patch)
            senses[t] *= area < 0.0 ? -1 : 1;
    }
    for (int t = 0; t < CountOf(senses); ++t)
        if (senses[t] < 0)
            std::swap(surface.triangles[t][1], surface.triangles[t][2]);
}

/// The edges that do not lie between two triangles of one winding.
struct Border {
    std::vector<int> sidesAt; ///< For each vertex; 0 inside the surface.
    std::vector<int> outline; ///< The vertices of the loop that spans the layout; empty for a closed surface.
    std::vector<std::vector<int>> holes; ///< The other loops that are simple.
};

Border FindBorder(const Surface& surface)
{
    const Sides sides{surface.triangles};
    const std::vector<int> twins = PairSides(sides);
    Border border{std::vector<int>(surface.layout.size()), {}, {}};
    DisjointSets joined(CountOf(surface.layout));
    for (int side = 0; side < sides.Count(); ++side) {
        if (twins[side] != NO_INDEX && sides.From(side) == sides.To(twins[side]))
            continue;
        ++border.sidesAt[sides.From(side)];
        ++border.sidesAt[sides.To(side)];
        joined.Join(sides.From(side), sides.To(side));
    }

    const IndexLists loops = joined.Lists();
    double widest = -1.0;
    for (int i = 0; i < loops.Count(); ++i) {
        if (loops[i].size() < 2)
            continue;
        std::vector<int> loop(loops[i].begin(), loops[i].end());
        Box box;
        for (const int vertex : loop)
            box.Add({surface.layout[vertex].real(), surface.layout[vertex].imag()});
        if (const double width = Length(box.Size()); width > widest) {
            widest = width;
            loop.swap(border.outline);
        }
        if (!loop.empty() &&
            std::all_of(loop.begin(), loop.end(), [&](int v) { return border.sidesAt[v] == 2; }))
            border.holes.push_back(std::move(loop));
    }
    return border;
}

// ---- The shapes of the triangles ----

Angles MeasureAngles(const Surface& surface, const Triangle& triangle)
{
    Angles angles{};
    for (int k = 0; k < 3; ++k) {
        const LVector& corner = surface.positions[triangle[k]];
        const LVector toNext = Normalized(surface.positions[triangle[Next(k)]] - corner);
        const LVector toPrevious = Normalized(surface.positions[triangle[Previous(k)]] - corner);
        // An edge without length counts as standing at right angles to the other.
        const double angle = std::acos(std::clamp(Dot(toNext, toPrevious), -1.0, 1.0));
        angles[k] = angle > SMALLEST_ANGLE ? angle : SMALLEST_ANGLE;
    }
    const double sum = angles[0] + angles[1] + angles[2];
    for (double& angle : angles)
        angle *= pi / sum;
    return angles;
}

/// How readily each triangle gives up its shape: small ones more so, since they cover less.
std::vector<double> MeasureCompliance(const Surface& surface)
{
    constexpr double SMALLEST_AREA_SHARE = 1e-2;
    std::vector<double> areas;
    areas.reserve(surface.triangles.size());
    for (const Triangle& t : surface.triangles)
        areas.push_back(Length(Cross(surface.positions[t[1]] - surface.positions[t[0]],
                                     surface.positions[t[2]] - surface.positions[t[0]])));
    const double mean = std::accumulate(areas.begin(), areas.end(), 0.0) / CountOf(areas);
    for (double& area : areas)
        area = 1.0 / std::max(SMALLEST_AREA_SHARE, area / mean);
    return areas;
}

/// The cotangent Laplacian of a triangle plus i times its area form. Its quadratic form is zero for
/// corners that are similar to the triangle and of its handedness, and positive for any others.
Eigen::Matrix3cd ShapeMatrix(const Angles& angles)
{
    Eigen::Matrix3cd matrix = Eigen::Matrix3cd::Zero();
    for (int k = 0; k < 3; ++k) {
        const double cotangent = 1.0 / std::tan(angles[Previous(k)]);
        matrix(k, k) += cotangent;
        matrix(Next(k), Next(k)) += cotangent;
        matrix(k, Next(k)) = {-cotangent, 1.0};
        matrix(Next(k), k) = {-cotangent, -1.0};
    }
    return matrix;
}

/// The weighted sum of the triangles' shape matrices, over the vertices that have an unknown.
class ShapeSystem {
public:
    /// `vertexUnknowns` gives each vertex its unknown, which several may share, or NO_INDEX.
    ShapeSystem(const std::vector<Triangle>& surfaceTriangles, std::vector<int> vertexUnknowns)
        : triangles(surfaceTriangles), unknowns(std::move(vertexUnknowns)),
          size(*std::max_element(unknowns.begin(), unknowns.end()) + 1)
    {
    }

    int Size() const { return size; }
    int UnknownOf(int vertex) const { return unknowns[vertex]; }

    std::optional<Eigen::VectorXcd> Solve(const std::vector<Angles>& angles,
                                          const std::vector<double>& weights,
                                          const Eigen::VectorXcd& rightSide)
    {
        if (size == 0)
            return rightSide;
        const Eigen::SparseMatrix<PlanePoint> matrix = Assemble(angles, weights);
        if (!std::exchange(analysed, true))
            solver.analyzePattern(matrix);
        solver.factorize(matrix);
        if (solver.info() != Eigen::Success)
            return std::nullopt;
        Eigen::VectorXcd solution = solver.solve(rightSide);
        return solution.allFinite() ? std::optional(std::move(solution)) : std::nullopt;
    }

private:
    Eigen::SparseMatrix<PlanePoint> Assemble(const std::vector<Angles>& angles,
                                             const std::vector<double>& weights) const
    {
        std::vector<Eigen::Triplet<PlanePoint>> lowerHalf;
        lowerHalf.reserve(6 * triangles.size());
        for (int t = 0; t < CountOf(triangles); ++t) {
            const Eigen::Matrix3cd shape = ShapeMatrix(angles[t]) * weights[t];
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) {
                    const int row = unknowns[triangles[t][j]];
                    const int column = unknowns[triangles[t][k]];
                    if (column != NO_INDEX && row >= column)
                        lowerHalf.emplace_back(row, column, shape(j, k));
                }
        }
        Eigen::SparseMatrix<PlanePoint> matrix(size, size);
        matrix.setFromTriplets(lowerHalf.begin(), lowerHalf.end());
        return matrix;
    }

    const std::vector<Triangle>& triangles;
    std::vector<int> unknowns;
    int size;
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<PlanePoint>> solver;
    bool analysed = false;
};

// ---- Angles that fit together ----

/// Around each inner vertex the angles have to make a full turn, and the ratios of the edge lengths
/// have to multiply to one. A hole is a vertex grown large, and is held to the same two conditions.
class AngleFitter {
public:
    AngleFitter(const Surface& surface, const Border& border)
        : triangles(surface.triangles), compliance(MeasureCompliance(surface)),
          system(surface.triangles, NumberConditions(border, angleSums))
    {
    }

    /// Newton's method, each step the least distortion that meets the linearised conditions.
    void Fit(std::vector<Angles>& angles)
    {
        constexpr int MOST_STEPS = 20;
        constexpr double CLOSE_ENOUGH = 1e-5;
        Eigen::VectorXcd misfit = Misfit(angles);
        for (int step = 0; step < MOST_STEPS && system.Size() > 0; ++step) {
            if (misfit.cwiseAbs().maxCoeff() < CLOSE_ENOUGH)
                return;
            std::vector<double> weights = compliance;
            for (int t = 0; t < CountOf(weights); ++t)
                weights[t] *= std::sin(angles[t][0]) * std::sin(angles[t][1]) * std::sin(angles[t][2]);
            const auto multipliers = system.Solve(angles, weights, misfit);
            if (!multipliers || !Improve(angles, misfit, weights, *multipliers))
                return;
        }
    }

private:
    static std::vector<int> NumberConditions(const Border& border, std::vector<double>& sums)
    {
        std::vector<int> conditions(border.sidesAt.size(), NO_INDEX);
        for (int vertex = 0; vertex < CountOf(conditions); ++vertex)
            if (border.sidesAt[vertex] == 0) {
                conditions[vertex] = CountOf(sums);
                sums.push_back(2 * pi);
            }
        for (const std::vector<int>& hole : border.holes) {
            for (const int vertex : hole)
                conditions[vertex] = CountOf(sums);
            sums.push_back((CountOf(hole) + 2) * pi);
        }
        return conditions;
    }

    /// What each condition lacks: the angle as the real part, the logarithm of the ratio as the imaginary.
    Eigen::VectorXcd Misfit(const std::vector<Angles>& angles) const
    {
        Eigen::VectorXcd misfit =
            Eigen::Map<const Eigen::VectorXd>(angleSums.data(), system.Size()).cast<PlanePoint>();
        for (int t = 0; t < CountOf(triangles); ++t) {
            Angles logSines{};
            for (int k = 0; k < 3; ++k)
                logSines[k] = std::log(std::sin(angles[t][k]));
            for (int k = 0; k < 3; ++k)
                if (const int condition = system.UnknownOf(triangles[t][k]); condition != NO_INDEX)
                    misfit[condition] -= PlanePoint(angles[t][k], logSines[Next(k)] - logSines[Previous(k)]);
        }
        return misfit;
    }

    /// Takes as much of Newton's step as lessens the misfit. False when none of it does.
    bool Improve(std::vector<Angles>& angles, Eigen::VectorXcd& misfit, const std::vector<double>& weights,
                 const Eigen::VectorXcd& multipliers) const
    {
        constexpr int MOST_HALVINGS = 6;
        for (int halvings = 0; halvings <= MOST_HALVINGS; ++halvings) {
            std::vector<Angles> trial = angles;
            for (int t = 0; t < CountOf(trial); ++t)
                Step(trial[t], triangles[t], std::ldexp(weights[t], -halvings), multipliers);
            Eigen::VectorXcd trialMisfit = Misfit(trial);
            if (trialMisfit.squaredNorm() < misfit.squaredNorm()) {
                angles.swap(trial);
                misfit.swap(trialMisfit);
                return true;
            }
        }
        return false;
    }

    void Step(Angles& angles, const Triangle& triangle, double weight,
              const Eigen::VectorXcd& multipliers) const
    {
        constexpr double LARGEST_LOSS = 0.7;
        Eigen::Vector3cd atCorners = Eigen::Vector3cd::Zero();
        for (int k = 0; k < 3; ++k)
            if (const int condition = system.UnknownOf(triangle[k]); condition != NO_INDEX)
                atCorners[k] = multipliers[condition];
        const Eigen::Vector3d change = weight * (ShapeMatrix(angles) * atCorners).real();
        // No angle may be used up, or the triangle would turn over.
        double share = 1.0;
        for (int k = 0; k < 3; ++k)
            if (change[k] < 0.0)
                share = std::min(share, LARGEST_LOSS * (angles[k] - SMALLEST_ANGLE / 2) / -change[k]);
        for (int k = 0; k < 3; ++k)
            angles[k] += share * change[k];
    }

    const std::vector<Triangle>& triangles;
    std::vector<double> compliance;
    std::vector<double> angleSums;
    ShapeSystem system;
};

// ---- Positions ----

/// Two vertices of the outline that lie far apart, to hold a free layout still.
std::vector<char> PinTwo(const Surface& surface, const Border& border)
{
    const auto farthestFrom = [&](int from) {
        return *std::max_element(border.outline.begin(), border.outline.end(), [&](int a, int b) {
            return norm(surface.layout[a] - surface.layout[from]) <
                   norm(surface.layout[b] - surface.layout[from]);
        });
    };
    std::vector<char> pinned(surface.layout.size());
    const int first = farthestFrom(border.outline.front());
    pinned[first] = pinned[farthestFrom(first)] = 1;
    return pinned;
}

std::vector<char> PinAll(const Border& border)
{
    std::vector<char> pinned;
    for (const int sides : border.sidesAt)
        pinned.push_back(sides > 0 ? 1 : 0);
    return pinned;
}

std::vector<int> NumberFreeVertices(const std::vector<char>& pinned)
{
    std::vector<int> unknowns(pinned.size());
    int count = 0;
    for (int vertex = 0; vertex < CountOf(pinned); ++vertex)
        unknowns[vertex] = pinned[vertex] ? NO_INDEX : count++;
    return unknowns;
}

/// The layout whose triangles are nearest to the given angles, with the pinned vertices where they are.
std::optional<Layout> ConformalMap(const Surface& surface, const std::vector<Angles>& angles,
                                   const std::vector<double>& stiffness, ShapeSystem& system)
{
    Eigen::VectorXcd rightSide = Eigen::VectorXcd::Zero(system.Size());
    for (int t = 0; t < CountOf(surface.triangles); ++t) {
        const Triangle& triangle = surface.triangles[t];
        for (int k = 0; k < 3; ++k) {
            if (system.UnknownOf(triangle[k]) != NO_INDEX)
                continue;
            const Eigen::Vector3cd pull =
                ShapeMatrix(angles[t]).col(k) * stiffness[t] * surface.layout[triangle[k]];
            for (int j = 0; j < 3; ++j)
                if (const int row = system.UnknownOf(triangle[j]); row != NO_INDEX)
                    rightSide[row] -= pull[j];
        }
    }
    const auto solution = system.Solve(angles, stiffness, rightSide);
    if (!solution)
        return std::nullopt;
    Layout layout = surface.layout;
    for (int vertex = 0; vertex < CountOf(layout); ++vertex)
        if (system.UnknownOf(vertex) != NO_INDEX)
            layout[vertex] = (*solution)[system.UnknownOf(vertex)];
    return layout;
}

std::vector<int> FoldedTriangles(const Surface& surface, const Layout& layout)
{
    std::vector<int> folded;
    for (int t = 0; t < CountOf(surface.triangles); ++t)
        if (SignedArea(layout, surface.triangles[t]) <= 0.0)
            folded.push_back(t);
    return folded;
}

/// Solves again and again with the folded triangles made stiffer, and gives the least folded layout.
std::optional<Layout> LayOut(const Surface& surface, const std::vector<Angles>& angles,
                             const std::vector<char>& pinned)
{
    constexpr int PATIENCE = 8;
    constexpr int MOST_ROUNDS = 40;
    constexpr double STIFFENING = 2.0;

    ShapeSystem system(surface.triangles, NumberFreeVertices(pinned));
    std::vector<double> stiffness(surface.triangles.size(), 1.0);
    std::optional<Layout> best;
    std::size_t fewestFolds = SIZE_MAX;
    for (int round = 0, bestRound = 0; round < std::min(MOST_ROUNDS, bestRound + PATIENCE); ++round) {
        std::optional<Layout> layout = ConformalMap(surface, angles, stiffness, system);
        if (!layout)
            break;
        std::vector<int> folded = FoldedTriangles(surface, *layout);
        std::erase_if(folded, [&](int t) {
            const Triangle& triangle = surface.triangles[t];
            return pinned[triangle[0]] && pinned[triangle[1]] && pinned[triangle[2]];
        });
        if (folded.size() < fewestFolds) {
            fewestFolds = folded.size();
            best = std::move(layout);
            bestRound = round;
        }
        if (folded.empty())
            break;
        for (const int t : folded)
            stiffness[t] *= STIFFENING;
    }
    return best;
}

} // namespace

double SignedArea(const Layout& layout, const Triangle& triangle)
{
    const PlanePoint u = layout[triangle[1]] - layout[triangle[0]];
    const PlanePoint v = layout[triangle[2]] - layout[triangle[0]];
    return 0.5 * (u.real() * v.imag() - u.imag() * v.real());
}

std::optional<Layout> Flatten(Surface surface, bool pinBorder)
{
    WindConsistently(surface);
    const Border border = FindBorder(surface);
    if (border.outline.empty())
        return std::nullopt;

    std::vector<Angles> angles;
    angles.reserve(surface.triangles.size());
    for (const Triangle& triangle : surface.triangles)
        angles.push_back(MeasureAngles(surface, triangle));
    // A pinned border decides the layout's shape, so there the surface's own angles are the best aim.
    if (pinBorder)
        return LayOut(surface, angles, PinAll(border));
    AngleFitter(surface, border).Fit(angles);
    return LayOut(surface, angles, PinTwo(surface, border));
}

} // namespace host
