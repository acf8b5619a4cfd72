// The tool driver: builds the welded UV mesh of the selection, and shows it or runs a tool on it.
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/tools/polygon_math.h"

namespace uvzarel {
namespace {

constexpr int SMOOTHING_PASS_COUNT = 10;
constexpr double EQUALISE_DAMPING = 0.8;

/// Allocates a selection into a member for the length of a scope.
class ScopedSelection {
public:
    explicit ScopedSelection(BaseSelect*& member) : selection(member) { selection = BaseSelect::Alloc(); }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
    ~ScopedSelection() { BaseSelect::Free(selection); }

private:
    BaseSelect*& selection;
};

/// What a run needs of the borrowed UV set.
struct UvSet {
    BaseDocument* document;
    PolygonObject& object;
    UVWStruct* uvw;
    const BaseSelect& corners;
    int cornerLimit;
};

/// Slot k of mesh polygon f stands for corner k of record polygonMap[f].
struct UvMesh {
    Owned<PolygonObject> object; ///< Null when the host had no room for it.
    std::vector<int> polygonMap;
    std::vector<int> polygonToMesh; ///< Meaningless for an object polygon that is not in the mesh.

    LVector* Points() const { return object->GetPointW(); }
    const CPolygon* Polygons() const { return object->GetPolygonR(); }
    int PointCount() const { return object->GetPointCount(); }
    int PolygonCount() const { return object->GetPolygonCount(); }
    void Update() const { object->Message(OBJECT_CHANGED, nullptr); }
};

void Weld(const UvMesh& mesh)
{
    ModelingCommandData weld;
    weld.document = GetActiveDocument();
    weld.object = mesh.object.get();
    weld.settings.SetBool(WELD_MERGE_POINTS, true);
    weld.settings.SetBool(WELD_DROP_POINTS, false);
    weld.settings.SetBool(WELD_IN_PLACE, true);
    weld.settings.SetBool(WELD_DROP_POLYGONS, false);
    SendModelingCommand(MODELING_WELD, weld);
    mesh.Update();
}

UvMesh BuildUvMesh(const UvSet& set, const BaseSelect& selectedPolygons)
{
    UvMesh mesh;
    mesh.polygonToMesh.resize(set.object.GetPolygonCount());
    std::iota(mesh.polygonToMesh.begin(), mesh.polygonToMesh.end(), 0);
    mesh.polygonMap.reserve(selectedPolygons.GetCount());
    ForEachSelected(selectedPolygons, set.object.GetPolygonCount(), [&](int polygon) {
        mesh.polygonToMesh[polygon] = CountOf(mesh.polygonMap);
        mesh.polygonMap.push_back(polygon);
    });

    const int count = CountOf(mesh.polygonMap);
    mesh.object.reset(PolygonObject::Alloc(CORNER_SLOTS * count, count));
    if (!mesh.object)
        return mesh;
    const CPolygon* const objectPolygons = set.object.GetPolygonR();
    LVector* const points = mesh.Points();
    CPolygon* const polygons = mesh.object->GetPolygonW();
    for (int f = 0; f < count; ++f) {
        const int polygon = mesh.polygonMap[f];
        for (int slot = 0; slot < CORNER_SLOTS; ++slot) {
            const LVector& uv = set.uvw[polygon][objectPolygons[polygon].UsedSlot(slot)];
            points[cornerIndex(f, slot)] = LVector(uv.x, uv.y) * UV_MESH_SCALE;
            polygons[f][slot] = cornerIndex(f, slot);
        }
    }
    mesh.Update();
    Weld(mesh);
    return mesh;
}

/// Replaces the mesh with what the host's smoothing deformer makes of it.
bool SmoothByHost(UvMesh& mesh, BaseDocument* document, double strength)
{
    Owned<BaseObject> deformer(BaseObject::Alloc(OBJECT_SMOOTHING_DEFORMER));
    if (!deformer)
        return false;
    BaseContainer* const settings = deformer->GetDataInstance();
    settings->SetReal(SMOOTHING_STIFFNESS, 0.0);
    settings->SetReal(SMOOTHING_STRENGTH, strength);
    settings->SetLong(SMOOTHING_PASSES, SMOOTHING_PASS_COUNT);
    deformer->InsertUnder(mesh.object.get());

    ModelingCommandData collapse;
    collapse.document = document;
    collapse.object = mesh.object.get();
    SendModelingCommand(MODELING_COLLAPSE, collapse);
    deformer.reset();
    BaseObject* const smoothed = collapse.result.GetIndex(0);
    if (smoothed)
        mesh.object.reset(static_cast<PolygonObject*>(smoothed));
    return smoothed != nullptr;
}

/// One run of the current tool, from the welded mesh to the UV records.
class ToolRun {
public:
    ToolRun(UVZarelDial& dialog, const Dessin& canvas, const UvSet& uvSet, UvMesh& welded, int brushWanted)
        : editor(dialog), weights(canvas.weights), set(uvSet), uvMesh(welded),
          tool(LongOf(dialog, CURRENT_TOOL)), strength(RealOf(dialog, RELAX_STRENGTH)),
          paintMode(canvas.canvasMode == CANVAS_PAINT), useBrush(paintMode && brushWanted)
    {
    }

    /// False when the tool refuses; the records are then not to be committed.
    bool Run()
    {
        // Weights of another count were painted on another mesh.
        if (useBrush && CountOf(weights) != uvMesh.PointCount())
            return false;
        if (tool == TOOL_ABF || tool == TOOL_TRANSFERER || tool == TOOL_BISTOURI)
            return RewriteRecords();

        const LVector centre = uvMesh.object->GetMp();
        const LVector halfSize = uvMesh.object->GetRad();
        const std::vector<LVector> before(uvMesh.Points(),
                                          uvMesh.Points() + (useBrush ? uvMesh.PointCount() : 0));
        if (!MovePoints())
            return false;
        uvMesh.Update();
        // Sanding weighs the brush itself, and is meant to shrink.
        if (paintMode && tool != TOOL_PONCER)
            Refit(centre, halfSize, tool != TOOL_QUADRILLER);
        if (useBrush && tool != TOOL_PONCER)
            BlendWith(before);
        WriteBack(PinnedPoints());
        return true;
    }

private:
    bool RewriteRecords()
    {
        if (tool == TOOL_ABF)
            return editor.CommandeUV(uvMesh.PointCount(), strength, uvMesh.polygonToMesh, uvMesh.Polygons(),
                                     useBrush);
        if (tool == TOOL_BISTOURI)
            return editor.Bistouri(uvMesh.object.get(), uvMesh.Polygons(), uvMesh.Points(),
                                   uvMesh.PolygonCount(), uvMesh.polygonMap);
        const CPolygon* const objectPolygons = set.object.GetPolygonR();
        return editor.Transferer(&set.object, uvMesh.object.get(), objectPolygons, objectPolygons,
                                 uvMesh.Polygons(), uvMesh.polygonMap, 0);
    }

    bool MovePoints()
    {
        LVector* const points = uvMesh.Points();
        const int count = uvMesh.PointCount();
        switch (tool) {
        case TOOL_LISSER:
            return SmoothByHost(uvMesh, set.document, strength);
        case TOOL_PONCER:
            return editor.CatmullClark(uvMesh.object.get(), points, count, uvMesh.PolygonCount(), strength,
                                       useBrush);
        case TOOL_EGALISER:
            Equalise(strength * EQUALISE_DAMPING, {});
            return true;
        case TOOL_ADAPTER:
            Equalise(strength, ObjectAreas());
            return true;
        case TOOL_QUADRILLER:
            return editor.Quadriller(uvMesh.object.get());
        case TOOL_SYMETRIE:
            return editor.Symetrie(points, count);
        case TOOL_ROTATION:
            return editor.Rotation(points, count);
        case TOOL_DEFO:
            return editor.Deforme(points, count);
        default:
            return false;
        }
    }

    std::vector<double> ObjectAreas() const
    {
        std::vector<double> areas;
        areas.reserve(uvMesh.polygonMap.size());
        for (const int polygon : uvMesh.polygonMap)
            areas.push_back(WeighedArea(set.object.GetPointR(), set.object.GetPolygonR()[polygon]));
        return areas;
    }

    void Equalise(double by, std::vector<double> areas3D)
    {
        const double avgArea3D = Mean(areas3D);
        editor.Egaliser(uvMesh.Points(), uvMesh.PointCount(), uvMesh.Polygons(), uvMesh.PolygonCount(), by,
                        std::move(areas3D), avgArea3D, useBrush);
    }

    /// Scales and moves the mesh back to the box that it had, by one factor or by one for each axis.
    void Refit(const LVector& centre, const LVector& halfSize, bool uniform)
    {
        const LVector newCentre = uvMesh.object->GetMp();
        const LVector newHalfSize = uvMesh.object->GetRad();
        if (newCentre == centre && newHalfSize == halfSize)
            return;
        const auto ratio = [](double old, double now) { return now == 0.0 ? 1.0 : old / now; };
        LVector factors(ratio(halfSize.x, newHalfSize.x), ratio(halfSize.y, newHalfSize.y), 1.0);
        if (uniform)
            factors.x = factors.y = factors.z = (factors.x + factors.y) * 0.5;
        for (LVector& point : std::span(uvMesh.Points(), uvMesh.PointCount()))
            point = ((point - newCentre) ^ factors) + centre;
    }

    void BlendWith(const std::vector<LVector>& before)
    {
        LVector* const points = uvMesh.Points();
        for (int i = 0; i < CountOf(before); ++i)
            points[i] = Blend(before[i], points[i], weights[i]);
    }

    /// One flag for each point, set where it must not be written back.
    std::vector<int> PinnedPoints()
    {
        const bool relaxes = tool >= TOOL_LISSER && tool <= TOOL_ADAPTER;
        std::vector<int> borderFlags(uvMesh.PointCount());
        std::vector<int> borderList;
        if (relaxes && BoolOf(editor, PIN_BORDER))
            editor.ChercheTour(uvMesh.object.get(), uvMesh.PolygonCount(), uvMesh.PointCount(),
                               uvMesh.Polygons(), borderList, borderFlags);
        return borderFlags;
    }

    void WriteBack(const std::vector<int>& pinned)
    {
        // The way to mesh units and back rounds, which a coordinate that did not move is spared.
        const auto toUv = [](double coordinate, double old) {
            return coordinate == old * UV_MESH_SCALE ? old : coordinate * UV_PER_MESH_UNIT;
        };
        const LVector* const points = uvMesh.Points();
        const CPolygon* const polygons = uvMesh.Polygons();
        const CPolygon* const objectPolygons = set.object.GetPolygonR();
        ForEachSelected(set.corners, set.cornerLimit, [&](int index) {
            const int polygon = index / CORNER_SLOTS;
            const int slot = index % CORNER_SLOTS;
            const int point = polygons[uvMesh.polygonToMesh[polygon]][objectPolygons[polygon].UsedSlot(slot)];
            LVector& corner = set.uvw[polygon][slot];
            if (!pinned[point])
                corner = {toUv(points[point].x, corner.x), toUv(points[point].y, corner.y)};
        });
    }

    UVZarelDial& editor;
    const std::vector<double>& weights;
    const UvSet& set;
    UvMesh& uvMesh;
    int tool;
    double strength;
    bool paintMode; ///< The tools of the other modes are neither refitted nor brushed.
    bool useBrush;
};

} // namespace

void UVZarelDial::Lisser(int apply, int useBrush)
{
    {
        const Loan loan(*this);
        if (!loan)
            return;
        const UvSet set{document, *static_cast<PolygonObject*>(polyObject), uvw, *uvPointSel, uvPointCount};
        const ScopedSelection selectedPolygons(workPolySel);
        UvMesh uvMesh = workPolySel && PointAPol(workPolySel) ? BuildUvMesh(set, *workPolySel) : UvMesh();

        if (uvMesh.object && !apply) {
            viewCanvas->Polys(uvMesh.Points(), uvMesh.Polygons(), uvMesh.PointCount(), uvMesh.PolygonCount(),
                              uvMesh.object->GetRad(), uvMesh.object->GetMp(),
                              falloffGui ? falloffGui->GetSplineData() : nullptr);
        } else if (uvMesh.object && ToolRun(*this, *viewCanvas, set, uvMesh, useBrush).Run() &&
                   loan.IsSound()) {
            Alerte(MSG_NONE);
            loan.Commit();
        }
    }
    // Even after a refusal: the fetch that follows wipes the gesture off the canvas.
    if (apply)
        EventAdd(0);
}

void UVZarelDial::ChercheTour(PolygonObject* mesh, int polygonCount, int pointCount, const CPolygon* polygons,
                              std::vector<int>& borderList, std::vector<int>& borderFlags)
{
    Neighbor adjacency;
    adjacency.Init(pointCount, mesh->GetPolygonR(), polygonCount, nullptr);
    for (int i = 0; i < polygonCount; ++i) {
        const CPolygon& f = polygons[i];
        for (int slot = 0; slot < f.CornerCount(); ++slot)
            if (adjacency.GetNeighbor(f[slot], f.After(slot), i) == NO_INDEX)
                borderFlags[f[slot]] = borderFlags[f.After(slot)] = 1;
    }
    borderList.clear();
    for (int point = 0; point < pointCount; ++point)
        if (borderFlags[point])
            borderList.push_back(point);
}

} // namespace uvzarel
