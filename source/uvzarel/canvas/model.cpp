// The canvas's mesh and its view transform.
#include "host/sdk/dialog.h"
#include "host/sdk/plugin.h"
#include "source/uvzarel/canvas/canvas.h"

namespace uvzarel {
namespace {

constexpr int SMALLEST_SIDE = 256;

void ListNeighbours(IndexLists& neighbours, int pointCount, std::span<const CPolygon> polygons)
{
    neighbours.Build(pointCount, [polygons](auto append) {
        for (const CPolygon& f : polygons) {
            append(f.a, f.b);
            append(f.a, f.d);
            append(f.b, f.a);
            append(f.b, f.c);
            append(f.c, f.b);
            append(f.c, f.IsTriangle() ? f.a : f.d);
            if (!f.IsTriangle()) {
                append(f.d, f.a);
                append(f.d, f.c);
            }
        }
    });
}

void ListEdges(std::vector<std::array<int, 2>>& edges, const IndexLists& neighbours)
{
    edges.clear();
    std::vector<int> higher;
    for (int low = 0; low < neighbours.Count(); ++low) {
        higher.clear();
        for (const int other : neighbours[low])
            if (other >= low)
                higher.push_back(other);
        std::sort(higher.begin(), higher.end());
        higher.erase(std::unique(higher.begin(), higher.end()), higher.end());
        for (const int high : higher)
            edges.push_back({low, high});
    }
}

/// The scale at which the mesh's box spans 95 % of the canvas's shorter side.
double FitScale(const LVector& halfSize, int shorterSide)
{
    constexpr double HALF_UV_SQUARE = 500.0;
    constexpr double FILL_PER_MESH_UNIT = 0.00095;
    const double largest = std::max({halfSize.x, halfSize.y, halfSize.z});
    const double scale = HALF_UV_SQUARE / largest * shorterSide * FILL_PER_MESH_UNIT;
    // A mesh without a size is shown at the scale of the whole UV square.
    return std::isfinite(scale) ? scale : shorterSide * FILL_PER_MESH_UNIT;
}

LVector CentredToPixel(const Dessin& canvas, const LVector& centred)
{
    const LVector pixel = (centred * canvas.scale + canvas.pan) * canvas.zoom + canvas.screenCentre;
    return {pixel.x, pixel.y};
}

void ShowText(const Dessin& canvas, int gadget, const String& text)
{
    if (GeDialog* window = canvas.GetDialog())
        window->SetString(gadget, text);
}

void ShowCount(const Dessin& canvas, int gadget, int count)
{
    ShowText(canvas, gadget, LongToString(count) + " " + GeLoadString(gadget));
}

} // namespace

bool Dessin::Init()
{
    dragStartPx = dragEndPx = Pixel();
    uvCentre = screenCentre = pan = LVector();
    scale = zoom = 1.0;
    pairPending = 0;
    cursorX = cursorY = Pixel::UNSET;
    brushRadius = DEFAULT_BRUSH_RADIUS;
    brushOpacity = DEFAULT_BRUSH_OPACITY;
    brushStrength = DEFAULT_BRUSH_STRENGTH;
    symmetry = 0;
    canvasMode = CANVAS_PAINT;
    dragStart = dragEnd = NO_POSITION;
    edgeSideHintA = edgeSideHintB = LVector();
    loaded = 0;
    return true;
}

bool Dessin::GetMinSize(int& width, int& height)
{
    width = height = SMALLEST_SIDE;
    background->Init(width, height, DEPTH_RGB, 0);
    return true;
}

void Dessin::Sized(int /*width*/, int /*height*/)
{
    Actualiser();
}

LVector Dessin::UVversPX(LVector position)
{
    return CentredToPixel(*this, position - uvCentre);
}

LVector Dessin::PXversUV(LVector pixel)
{
    const LVector position = ((pixel - screenCentre) / zoom - pan) / scale + uvCentre;
    return {position.x, position.y};
}

void Dessin::Actualiser()
{
    if (loaded) {
        RedimPts(1);
        CreerFond();
        MelangerVide();
    }
    Redraw(0);
}

void Dessin::RedimPts(int withPoints)
{
    pairPending = 0;
    cursorX = cursorY = Pixel::UNSET;
    screenCentre = LVector(GetWidth() * 0.5, GetHeight() * 0.5);
    scale = FitScale(uvHalfSize, std::min(GetWidth(), GetHeight()));
    pivotPx = CentredToPixel(*this, pivot * UV_MESH_SCALE - uvCentre);
    if (!withPoints)
        return;
    pixelIndex.pixels.resize(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        pixelPoints[i] = CentredToPixel(*this, uvPoints[i]);
        pixelIndex.pixels[i] = Pixel::Of(pixelPoints[i]);
    }
}

void Dessin::Polys(const LVector* points, const CPolygon* polygons, int newPointCount, int polygonCount,
                   LVector halfSize, LVector centre, SplineData* curve)
{
    falloff = curve;
    loaded = 1;
    pointCount = newPointCount;
    uvHalfSize = halfSize;
    uvCentre = centre;
    ListNeighbours(neighbours, pointCount, std::span(polygons, polygonCount));
    ListEdges(edges, neighbours);
    uvPoints.resize(pointCount);
    std::transform(points, points + pointCount, uvPoints.begin(),
                   [&](const LVector& p) { return p - centre; });
    pixelPoints.resize(pointCount);
    weights.assign(pointCount, 0.0);
    ShowCount(*this, VIEW_POINT_COUNT, pointCount);
    ShowCount(*this, VIEW_POLYGON_COUNT, polygonCount);

    RedimPts(1);
    CreerFond();
    CreerPinceau();
    MelangerVide();
    Redraw(0);
}

void Dessin::Decharger()
{
    pixelPoints.clear();
    uvPoints.clear();
    edges.clear();
    pixelIndex = PixelIndex();
    neighbours = IndexLists();
    overlayX.clear();
    overlayY.clear();
    weights.clear();
    pickedPoints.clear();
    zoom = 1.0;
    pointCount = 0;
    pan = LVector();
    cursorX = cursorY = Pixel::UNSET;
    loaded = 0;
    ShowText(*this, VIEW_POINT_COUNT, "");
    ShowText(*this, VIEW_POLYGON_COUNT, "");
    Actualiser();
}

void Dessin::Vider()
{
    Decharger();
}

} // namespace uvzarel
