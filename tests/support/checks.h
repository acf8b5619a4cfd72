// Assertions and scratch files that the tests share.
#pragma once

#include "host/sdk/index_lists.h"
#include "tests/support/meshes.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sdk {

// GoogleTest finds this through the namespace of the argument, so it must stay beside LVector in
// sdk for failures to show coordinates.
inline void PrintTo(const LVector& v, std::ostream* out)
{
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace sdk

namespace fixture {

using sdk::CountOf;

// An absolute distance, suited to coordinates of about 1; large ones need a tolerance of their
// own.
constexpr double EXACT_ENOUGH = 1e-10;

inline testing::AssertionResult Near(const LVector& actual, const LVector& expected,
                                     double tolerance = EXACT_ENOUGH)
{
    // A NaN distance fails this comparison, so broken coordinates count as a mismatch and not as a
    // match.
    if (Length(actual - expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << testing::PrintToString(actual) << " is not " << testing::PrintToString(expected) << ": off by "
           << Length(actual - expected);
}

/// Whether every corner lies where `expected(polygon, slot)` says.
template <class Expected>
testing::AssertionResult CornersAre(const Mesh& mesh, Expected expected, double tolerance = EXACT_ENOUGH)
{
    // Stops at the first corner that is off. A triangle's fourth slot is not compared, whatever it
    // holds.
    for (int i = 0; i < CountOf(mesh.polygons); ++i)
        for (int slot = 0; slot < mesh.polygons[i].CornerCount(); ++slot)
            if (auto result = Near(mesh.uvw[i][slot], expected(i, slot), tolerance); !result)
                return result << ", at polygon " << i << ", slot " << slot;
    return testing::AssertionSuccess();
}

// Polygons are matched by number, so `expected` needs at least as many as `mesh`; further ones are
// ignored.
inline testing::AssertionResult SameUvs(const Mesh& mesh, const Mesh& expected,
                                        double tolerance = EXACT_ENOUGH)
{
    return CornersAre(
        mesh, [&](int polygon, int slot) { return expected.uvw[polygon][slot]; }, tolerance);
}

/// Whether every corner lies at its object point's entry of `uvs`.
inline testing::AssertionResult PointsAre(const Mesh& mesh, const std::vector<LVector>& uvs)
{
    return CornersAre(mesh, [&](int polygon, int slot) { return uvs[mesh.polygons[polygon][slot]]; });
}

inline sdk::Box BoxOf(const std::vector<LVector>& points)
{
    sdk::Box box;
    for (const LVector& point : points)
        box.Add(point);
    return box;
}

/// The text of the exception that `action` throws; empty when it throws none.
template <class Action>
std::string FailureOf(Action action)
{
    try {
        // Exceptions of other types pass through and fail the test by themselves.
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

/// An empty folder for the length of a test.
class ScratchFolder {
public:
    ScratchFolder() { std::filesystem::create_directories(path); }
    // A copy would remove the same folder a second time, while the other object may still be using
    // it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        // With an error code, a failed removal does not throw out of the destructor, which would
        // end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    // The process number keeps test programs that run at once apart. Two objects in one process
    // share the folder, and the first to go removes it for both.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("uvzarel-test-" + std::to_string(getpid()));
};

} // namespace fixture
