// The speed of the loaded module, on generated meshes. The argument is about the number of quads.
#include "host/core/system/files.h"
#include "tests/support/plain_equalise.h"
#include "tests/support/rig.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace fixture;
using benchmark::State;
namespace fs = std::filesystem;

int SideOf(const State& state)
{
    // The root is cut to a whole number: 10'000 gives a side of 100 and 1'000'000 gives 1000, but
    // 100'000 gives 316, which makes 99'856 quads.
    return static_cast<int>(std::sqrt(double(state.range(0))));
}

/// Two curved and noisy islands side by side, which every tool accepts.
Mesh TwoIslands(int side)
{
    Sheet sheet{side / 2, side, {0.0, 0.0}, {0.48, 1.0}, 0.2, 0.1};
    const Mesh left = sheet.Build();
    sheet.origin.x = 0.52;
    ++sheet.seed;
    return Joined(left, sheet.Build());
}

fs::path ScratchFile(const std::string& name)
{
    // Only the file name is replaced, so the file lands beside the module. The same name gives the
    // same path each time.
    return host::BundledModulePath().replace_filename("bench-" + name);
}

/// One step of a drag that never ends, with its redraw.
void Step(State& state, const char* settings, bool pan, bool zoom)
{
    Rig rig(TwoIslands(SideOf(state)));
    rig.Play(settings);
    // The drag asks this for its next pointer state, so each question ends one timed pass and
    // begins the next. The rig is built before the first question and is not timed.
    rig.Window(SUB_ID_VIEW).DragInArea([&, step = 0]() mutable -> std::optional<host::PointerState> {
        if (!state.KeepRunning())
            return std::nullopt;
        const double angle = 0.7 * step++;
        // A circle of radius 20 around (150, 256), starting at (170, 256). A step of 0.7 radians
        // moves the pointer by 2 * 20 * sin(0.35), about 13.7, so no step stands still.
        const host::Position mouse{ToInt(150 + 20 * std::cos(angle)), ToInt(256 + 20 * std::sin(angle))};
        return host::PointerState{.position = mouse, .left = true, .viewMove = pan, .viewScale = zoom};
    });
}

void Fetch(State& state)
{
    Rig rig(TwoIslands(SideOf(state)));
    // The host is idle here, so its Post runs the change and its delivery to the windows before
    // the call returns, and the pass covers both.
    while (state.KeepRunning())
        rig.host.ReportDocumentChange();
}

/// Times `action` with the fetch that follows it, always from the same layout.
template <class Prepare>
void TimeEdit(State& state, Rig& rig, const char* action, Prepare prepare)
{
    rig.Window(SUB_ID_VIEW).Focus();
    while (state.KeepRunning()) {
        state.PauseTiming();
        // Each pass starts from the layout kept in `before`. The report lets the module take it up
        // ahead of `prepare`, which may build on it; all of this stays out of the time.
        rig.document.Commit(rig.before.uvw.data());
        rig.host.ReportDocumentChange();
        prepare();
        state.ResumeTiming();
        rig.Play(action);
    }
    // Only the last pass is checked, since each one begins by undoing the one before. An action
    // that does nothing would otherwise pass for a very fast one.
    if (std::ranges::equal(rig.document.Uvs(), rig.before.uvw))
        state.SkipWithError("the edit changed nothing");
}

void Edit(State& state, const char* settings, const char* action)
{
    Rig rig(TwoIslands(SideOf(state)));
    TimeEdit(state, rig, action, [&] { rig.Play(settings); });
}

/// A cut along a whole row. Its points are too close on the canvas to be walked, so they are handed over.
void Scalpel(State& state)
{
    const int side = SideOf(state);
    Rig rig(TwoIslands(side));
    rig.Click(TOOL_BISTOURI);
    TimeEdit(state, rig, "click 1011", [&] {
        // From the third row on, the weld numbers the points as the sheet does, but for each row's first two.
        std::vector<int>& path = rig.Canvas().pickedPoints;
        // For a side of 100 each island is 50 quads wide, so a row has 51 points. The path starts
        // at 50 * 51 = 2550, in the middle row of the left island, and ends at 2600.
        path.resize(side / 2 + 1);
        std::iota(path.begin(), path.end(), side / 2 * CountOf(path));
        // This turns 2550, 2551, 2552 into 2551, 2550, 2552, which is the order along the row.
        std::swap(path[0], path[1]);
    });
}

void PlainPairLoop(State& state)
{
    const Mesh mesh = TwoIslands(SideOf(state));
    const std::vector<LVector> uvs = PointUvs(mesh);
    while (state.KeepRunning())
        benchmark::DoNotOptimize(PlainEqualise(uvs, mesh.polygons, {}, 0.8, {}));
}

void Unfold(State& state)
{
    Rig rig(Sheet{SideOf(state), SideOf(state), {0.0, 0.0}, {1.0, 1.0}, 0.0, 0.35}.Build());
    TimeEdit(state, rig, "click 1011", [&] { rig.Click(TOOL_ABF); });
    // Read after the loop, so the measuring is not timed and the counters describe the last pass.
    state.counters["stretch"] = MeasureQuality(rig.Now()).stretch;
    state.counters["turned_over"] = MeasureQuality(rig.Now()).turnedOver;
}

void Load(State& state)
{
    const fs::path file = ScratchFile("mesh.obj");
    host::ReplaceFile(file, ToObj(TwoIslands(SideOf(state))));
    while (state.KeepRunning())
        benchmark::DoNotOptimize(host::Document::Load(file).Revision());
    fs::remove(file);
}

/// With every UV changed, and until the file is on the disk.
void Save(State& state)
{
    const fs::path file = ScratchFile("mesh.obj");
    Rig rig(TwoIslands(SideOf(state)));
    rig.Play("set 1010 0.3\nclick 1004");
    while (state.KeepRunning())
        rig.document.Save(file);
    fs::remove(file);
}

/// Of the replay program, from loading to saving. It has to run first, since the system counts this
/// program's own peak toward its child's.
void PeakMemory(State& state)
{
    const fs::path mesh = ScratchFile("mesh.obj");
    const fs::path script = ScratchFile("script.txt");
    host::ReplaceFile(mesh, ToObj(TwoIslands(SideOf(state))));
    host::ReplaceFile(script,
                      "set 1010 0.01\nclick 1004\ndrag 100,200 120,200\nclick 1101\nclick 1011\n"
                      "click 1108\ndrag 400,250\nclick 1104\nclick 1011\nclick 1106\ndrag 256,0 256,500\n"
                      "click 1109\ndrag 100,200 101,200 102,200\nclick 1110\ndrag 100,200 110,200 120,200\n");
    const auto quoted = [](const fs::path& path) { return " '" + path.string() + "'"; };
    // The result replaces the input mesh, so a second pass would start from an edited one; the
    // benchmark is registered for a single iteration.
    const std::string command = quoted(host::BundledModulePath().replace_filename("uvzarel-replay")) +
                                quoted(mesh) + quoted(script) + " -o" + quoted(mesh);
    while (state.KeepRunning())
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("the replay failed");
    // This counts children that have been waited for, which std::system does. The value is that of
    // the largest child, not a sum, and is taken as kilobytes: 500'000 becomes 512 megabytes.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["megabytes"] = double(usage.ru_maxrss) * 1024 / 1e6;
    fs::remove(mesh);
    fs::remove(script);
}

void ThreeSizes(benchmark::internal::Benchmark* run)
{
    run->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void SmallestSize(benchmark::internal::Benchmark* run)
{
    run->Arg(10'000)->UseRealTime()->Unit(benchmark::kMillisecond);
}

// Benchmarks run in the order of their registration, so this one has to stay on top.
BENCHMARK(PeakMemory)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Step, pan, "", true, false)->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Step, zoom, "", false, true)->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Step, paint, "", false, false)->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Step, deform, "click 1110", false, false)->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Step, widest_deform, "click 1110\nset 1014 256", false, false)->Apply(ThreeSizes);
BENCHMARK(Fetch)->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Edit, transform, "set 1005 0.5\nset 1010 0.3", "click 1004")->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Edit, smooth, "click 1100", "click 1011")->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Edit, sand, "click 1101", "click 1011")->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Edit, grid, "click 1104", "click 1011")->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Edit, mirror, "click 1106", "drag 100,100 300,400")->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Edit, straighten, "click 1107", "drag 100,100 300,400")->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Edit, deform, "click 1110", "drag 100,200 110,200 120,200")->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Edit, transfer, "click 1108", "drag 400,250")->Apply(ThreeSizes);
BENCHMARK(Scalpel)->Apply(ThreeSizes);
BENCHMARK(Load)->Apply(ThreeSizes);
BENCHMARK(Save)->Apply(ThreeSizes);
BENCHMARK_CAPTURE(Edit, equalise, "click 1102", "click 1011")->Apply(SmallestSize);
BENCHMARK_CAPTURE(Edit, fit_to_3d, "click 1103", "click 1011")->Apply(SmallestSize);
BENCHMARK(PlainPairLoop)->Apply(SmallestSize);
BENCHMARK(Unfold)->Apply(SmallestSize)->Arg(100'000);

} // namespace

int main(int argc, char** argv)
{
    host::KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows, so whatever is left is a mistake, and a misspelt
    // flag stops the program before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
