#pragma once

#include "host/sdk/index_lists.h"
#include "host/sdk/mesh.h"
#include "host/sdk/spline.h"
#include "host/sdk/user_area.h"
#include "source/uvzarel/ids.h"

#include <array>

namespace uvzarel {

using namespace sdk;

/// The canvas and the tools work in mesh units: UV times this.
constexpr double UV_MESH_SCALE = 1000.0;
constexpr double UV_PER_MESH_UNIT = 0.001;

/// The gesture that the canvas follows.
enum CanvasMode : int {
    CANVAS_PAINT = 0,
    CANVAS_LINE = 1,
    CANVAS_POINT = 2,
    CANVAS_PATH = 3,
    CANVAS_EDGE_PAIR = 4,
    CANVAS_DEFORM = 5,
};

/// A whole pixel: x to the right, y downward.
struct Pixel {
    static constexpr int UNSET = -1;

    int x = UNSET;
    int y = UNSET;

    /// Truncates toward zero, and saturates.
    static Pixel Of(const LVector& position) { return {ToInt(position.x), ToInt(position.y)}; }

    LVector Position() const { return {double(x), double(y)}; }
    /// For a gesture's marker, which is unset while its x is.
    bool IsSet() const { return x != UNSET; }
    bool operator==(const Pixel&) const = default;
};

/// The pixel of every point, in point order. It is rebuilt at each step of a pan but searched at most
/// once per mouse event, so a flat list is faster than any map.
struct PixelIndex {
    std::vector<Pixel> pixels;

    /// The lowest point at that pixel, or NO_INDEX.
    int FirstAt(Pixel pixel) const
    {
        const auto found = std::find(pixels.begin(), pixels.end(), pixel);
        return found == pixels.end() ? NO_INDEX : static_cast<int>(found - pixels.begin());
    }
};

/// The overlay vertices of one picked edge. Those of the second edge follow those of the first.
enum EdgeVertex : int { EDGE_START, EDGE_END, EDGE_MIDDLE, EDGE_TICK, EDGE_VERTEX_COUNT };
constexpr int PAIR_VERTEX_COUNT = 2 * EDGE_VERTEX_COUNT;
constexpr int PAIR_PICK_COUNT = 4;

/// The red value that only the pixels of points have on the background.
constexpr int POINT_RED = 255;

enum OutCode : int { OUT_LEFT = 1, OUT_RIGHT = 2, OUT_ABOVE = 4, OUT_BELOW = 8 };

/// The sides of the rectangle from (0, 0) to (xmax, ymax) beyond which a position lies.
int ComputeOutCode(double x, double y, int xmax, int ymax);

/// The canvas: it shows the UV mesh of the selection and turns gestures into the tools' input.
/// The editor and the tools read and write its fields in place. Point indices are those of the mesh
/// last given to `Polys`.
class Dessin : public GeUserArea {
public:
    static constexpr int DEFAULT_BRUSH_RADIUS = 64;
    static constexpr int DEFAULT_BRUSH_OPACITY = 64;
    static constexpr double DEFAULT_BRUSH_STRENGTH = 0.25;
    static constexpr LVector NO_POSITION{-1.0, -1.0, -1.0};

    bool Init() override;
    bool GetMinSize(int& width, int& height) override;
    void Sized(int width, int height) override;
    void DrawMsg(int x1, int y1, int x2, int y2, const BaseContainer& message) override;
    /// Follows one gesture until the button is released, then sends CMD_CANVAS_APPLY to the window.
    bool InputEvent(const BaseContainer& message) override;
    /// Lets the brush outline follow the mouse.
    int Message(const BaseContainer& message, BaseContainer& result) override;

    /// Mesh units to pixels.
    virtual LVector UVversPX(LVector position);
    /// Pixels to mesh units.
    virtual LVector PXversUV(LVector pixel);
    /// Builds the brush and its outline from `brushRadius` and `brushOpacity`.
    virtual void CreerPinceau();
    /// Draws the wireframe of `pixelPoints` on `background`. `composite` is left blank.
    virtual void CreerFond();
    /// Copies `background` to `composite`, which wipes the paint off.
    virtual void MelangerVide();
    /// Stamps the brush at `brushPos`, and at its mirror image with `symmetry`.
    virtual void MelangerPinc();
    /// Turns the paint into `weights`. 1 when it touches a point.
    virtual int CalculeInf();
    /// Fits and draws again what is loaded.
    virtual void Actualiser();
    /// Fits the mesh to the canvas and places the pivot; with `withPoints`, every point as well.
    virtual void RedimPts(int withPoints);
    /// Loads a mesh, in mesh units and with valid indices. The view stays; the arrays are not kept.
    virtual void Polys(const LVector* points, const CPolygon* polygons, int newPointCount, int polygonCount,
                       LVector halfSize, LVector centre, SplineData* curve);
    /// Unloads the mesh and resets the view.
    virtual void Decharger();
    /// Unloads because the window closes.
    virtual void Vider();

    /// The magnet: moves (x, y) onto the first point among n pixels of a spiral around it. 1 on a hit.
    int Aimante(int& x, int& y, int n) const;

    BaseBitmap* brushAlpha = nullptr; ///< Belongs to `brush`.
    AutoAlloc<BaseBitmap> background; ///< The wireframe.
    AutoAlloc<BaseBitmap> composite;  ///< What is shown: the wireframe and the paint.
    AutoAlloc<BaseBitmap> brush;
    std::vector<LVector> uvPoints;         ///< The loaded points less `uvCentre`.
    std::vector<std::array<int, 2>> edges; ///< Each once, as its lower and higher point, ascending.
    PixelIndex pixelIndex;                 ///< As of the last fit: it does not follow a deform drag.
    IndexLists neighbours;                 ///< The far ends of each point's edges, once per polygon.
    AutoAlloc<GeClipMap> brushClip;
    AutoAlloc<GeClipMap> compositeClip;
    Pixel dragStartPx; ///< The two markers of the gesture under way.
    Pixel dragEndPx;
    LVector uvCentre; ///< The box of the loaded points.
    LVector uvHalfSize;
    LVector screenCentre;
    double scale = 1.0;        ///< Pixels per mesh unit at zoom 1.
    std::vector<int> overlayX; ///< The pixels of the path, or the vertices of the edge pair.
    std::vector<int> overlayY;
    LVector pivotPx;
    int pairPending = 0;        ///< 1 while an edge pair waits for its second edge.
    int cursorX = Pixel::UNSET; ///< The centre of the brush outline.
    int cursorY = Pixel::UNSET;
    std::array<Pixel, 12> brushOutline; ///< Offsets from the cursor.

    std::vector<LVector> pixelPoints; ///< Where each point is drawn. A deform drag moves these.
    int pointCount = 0;
    LVector brushPos = Pixel().Position();    ///< The pixel of the last stamp.
    std::vector<double> weights;              ///< The paint on each point, from 0 to 1.
    int brushRadius = DEFAULT_BRUSH_RADIUS;   ///< In pixels.
    int brushOpacity = DEFAULT_BRUSH_OPACITY; ///< The alpha at the brush's centre, up to 255.
    double brushStrength = DEFAULT_BRUSH_STRENGTH;
    int symmetry = 0;
    CanvasMode canvasMode = CANVAS_PAINT;
    LVector dragStart = NO_POSITION; ///< The two markers at the last release, in mesh units.
    LVector dragEnd = NO_POSITION;
    LVector edgeSideHintA; ///< The side ticks of the two picked edges, in mesh units.
    LVector edgeSideHintB;
    LVector pivot;                 ///< In UV units, unlike every other position.
    std::vector<int> pickedPoints; ///< The path, or the ends of the two picked edges.
    double zoom = 1.0;
    LVector pan; ///< In pixels before the zoom.
    int loaded = 0;
    SplineData* falloff = nullptr; ///< Belongs to the editor's curve gadget; null while there is none.
    int deformKind = DEFORM_MOVE;
    int deformIncremental = 1;
};

} // namespace uvzarel
