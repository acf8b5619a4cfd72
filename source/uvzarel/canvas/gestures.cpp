// From a press of the mouse to the tools' input. A gesture polls the host until the release.
#include "host/sdk/dialog.h"
#include "source/uvzarel/canvas/canvas.h"

#include <optional>

namespace uvzarel {
namespace {

// How many pixels the magnet tries.
constexpr int LINE_PROBES = 64;
constexpr int PATH_PROBES = 100;
constexpr int EDGE_PROBES = 200;

/// One poll with the left button held.
struct HeldEvent {
    Pixel mouse;
    bool first = false;
    bool shift = false;
    bool ctrl = false;
};

Pixel MouseOf(const Dessin& canvas, const BaseContainer& state)
{
    // The host reports screen coordinates; everything after this works in the canvas's own pixels.
    Pixel mouse = Pixel::Of({state.GetReal(INPUT_X), state.GetReal(INPUT_Y)});
    canvas.Global2Local(&mouse.x, &mouse.y);
    return mouse;
}

HeldEvent ReadHeldEvent(Dessin& canvas, const BaseContainer& state, bool first)
{
    BaseContainer keys;
    // If the qualifier keys cannot be read, Shift and Ctrl count as released and the gesture goes
    // on.
    const bool known = canvas.GetInputState(DEVICE_KEYBOARD, CHANNEL_QUALIFIERS, keys);
    const int qualifiers = known ? keys.GetLong(INPUT_QUALIFIERS) : 0;
    return {MouseOf(canvas, state), first, (qualifiers & QUALIFIER_SHIFT) != 0,
            (qualifiers & QUALIFIER_CTRL) != 0};
}

Pixel OverlayAt(const Dessin& canvas, int k)
{
    return {canvas.overlayX[k], canvas.overlayY[k]};
}

void SetOverlay(Dessin& canvas, int k, Pixel pixel)
{
    canvas.overlayX[k] = pixel.x;
    canvas.overlayY[k] = pixel.y;
}

// Entries that stay keep their values and new ones are zero. EdgePairStep relies on the first to
// resize at each event without losing an edge, and CompleteEdgePair on the second to tell that an
// edge has not been picked.
void ResizePicks(Dessin& canvas, int vertexCount, int pickCount)
{
    canvas.overlayX.resize(vertexCount);
    canvas.overlayY.resize(vertexCount);
    canvas.pickedPoints.resize(pickCount);
}

void MoveCursor(Dessin& canvas, Pixel pixel)
{
    canvas.cursorX = pixel.x;
    canvas.cursorY = pixel.y;
}

// The order matters: CreerFond draws the wireframe but leaves `composite` blank, and MelangerVide
// then fills it from the background.
void Rebuild(Dessin& canvas)
{
    canvas.CreerFond();
    canvas.MelangerVide();
}

// ---- Pan and zoom ----

/// The mouse, while any button and the hotkey are held.
std::optional<Pixel> PollViewDrag(Dessin& canvas, int hotkey)
{
    BaseContainer left;
    BaseContainer middle;
    BaseContainer right;
    if (!canvas.GetInputState(DEVICE_MOUSE, CHANNEL_LEFT, left) ||
        !canvas.GetInputState(DEVICE_MOUSE, CHANNEL_MIDDLE, middle) ||
        !canvas.GetInputState(DEVICE_MOUSE, CHANNEL_RIGHT, right))
        return std::nullopt;
    const bool held = left.GetLong(INPUT_VALUE) || middle.GetLong(INPUT_VALUE) || right.GetLong(INPUT_VALUE);
    // The position is taken from the left button's state, whichever button is held.
    return held && canvas.IsHotkeyDown(hotkey) ? std::optional(MouseOf(canvas, left)) : std::nullopt;
}

/// Calls `moveView` with the mouse's offset from its start at each step. False when no step ran.
template <class MoveView>
bool DragView(Dessin& canvas, int hotkey, MoveView moveView)
{
    // Without the hotkey or a button this first poll is empty, the loop never runs, and the caller
    // can try another kind of gesture.
    const std::optional<Pixel> start = PollViewDrag(canvas, hotkey);
    for (std::optional<Pixel> mouse = start; mouse; mouse = PollViewDrag(canvas, hotkey)) {
        // The offset is measured from the start of the drag and not from the last step, so
        // rounding does not add up.
        moveView(mouse->Position() - start->Position());
        canvas.Actualiser();
    }
    return start.has_value();
}

bool Pan(Dessin& canvas)
{
    // The captured `pan` is the value at the start of the drag. The pan is applied before the
    // zoom, hence the division: 30 pixels of mouse at zoom 2 change it by 15.
    return DragView(canvas, HOTKEY_VIEW_MOVE, [&canvas, pan = canvas.pan](const LVector& offset) {
        canvas.pan = pan + offset / canvas.zoom;
    });
}

bool Zoom(Dessin& canvas)
{
    constexpr double ZOOM_PER_PIXEL = 0.005;
    constexpr double SMALLEST_ZOOM = 0.1;
    // Dragging 100 pixels to the right adds 0.5 to the zoom held at the start. The lower limit
    // also keeps the division in Pan away from zero.
    return DragView(canvas, HOTKEY_VIEW_SCALE, [&, zoom = canvas.zoom](const LVector& offset) {
        canvas.zoom = std::max(zoom + offset.x * ZOOM_PER_PIXEL, SMALLEST_ZOOM);
    });
}

// ---- Paint and line ----

void PaintStep(Dessin& canvas, const HeldEvent& event)
{
    constexpr double SPACING_PER_RADIUS = 0.140625;
    // With a radius of 64 the spacing is 9, so the next stamp falls once the mouse is more than 9
    // pixels away in x or y. The distance counts from the last stamp, so slow movements add up
    // until one is due.
    const int spacing = ToInt(canvas.brushRadius * SPACING_PER_RADIUS);
    const LVector moved = event.mouse.Position() - canvas.brushPos;
    const bool due = event.first || std::abs(moved.x) > spacing || std::abs(moved.y) > spacing;
    if (due && moved != LVector()) {
        canvas.brushPos = event.mouse.Position();
        canvas.MelangerPinc();
    }
    MoveCursor(canvas, event.mouse);
}

void LineStep(Dessin& canvas, const HeldEvent& event)
{
    Pixel end = event.mouse;
    // Without a hit the end stays at the mouse, so the result needs no test.
    canvas.Aimante(end.x, end.y, LINE_PROBES);
    Pixel& start = canvas.dragStartPx;
    if (!start.IsSet()) {
        // The first event fixes the start; later events move only the end.
        start = end;
    } else if (event.shift) {
        // Shift keeps the longer component and levels the other, after the magnet, so the end may
        // leave the point it snapped to. From (10, 10), an end at (14, 40) becomes (10, 40).
        const LVector line = end.Position() - start.Position();
        if (std::abs(line.y) > std::abs(line.x))
            end.x = start.x;
        else
            end.y = start.y;
    }
    canvas.dragEndPx = end;
}

// ---- Path ----

/// Ten pixels, squared: how near a point must be to the mouse's ray to be offered, and to the mouse
/// to be taken.
constexpr double PATH_REACH = 100.0;

// On a path the three lists run in parallel: entry k of the overlay is the pixel of
// `pickedPoints[k]`, so they must grow and shrink together.
void AppendToPath(Dessin& canvas, Pixel pixel, int point)
{
    canvas.overlayX.push_back(pixel.x);
    canvas.overlayY.push_back(pixel.y);
    canvas.pickedPoints.push_back(point);
}

void StartPath(Dessin& canvas, Pixel mouse)
{
    // The magnet finds a point's pixel but not its index, so the pixel is looked up as well. If
    // either fails the path stays empty, and the next event tries again.
    const bool hit = canvas.Aimante(mouse.x, mouse.y, PATH_PROBES);
    const int point = hit ? canvas.pixelIndex.FirstAt(mouse) : NO_INDEX;
    if (point == NO_INDEX)
        return;
    // This turns the overlay on, and leaves its preview segment above the canvas.
    canvas.dragStartPx.x = 1;
    AppendToPath(canvas, mouse, point);
}

/// The neighbour of `point` nearest to the ray from its pixel through the mouse, or the point itself.
int NeighbourAlongRay(const Dessin& canvas, int point, const LVector& origin, const LVector& mouse)
{
    const LVector direction = Normalized(mouse - origin);
    double nearest = PATH_REACH;
    // The point itself stands for "none near enough"; ExtendPath compares against it.
    int found = point;
    for (const int neighbour : canvas.neighbours[point]) {
        const LVector& p = canvas.pixelPoints[neighbour];
        // Compares the neighbour with the spot on the ray equally far from the origin. With a ray
        // along x from (0, 0), a neighbour at (30, 8) is compared with about (31, 0), which gives
        // 65 and is within reach. One at (-30, 0) is compared with (30, 0) and drops out, so
        // neighbours behind the ray do not count.
        const double distance = SquaredLength(p - (origin + direction * Length(p - origin)));
        if (distance < nearest) {
            nearest = distance;
            found = neighbour;
        }
    }
    return found;
}

void ExtendPath(Dessin& canvas, const LVector& mouse)
{
    constexpr double PREVIEW_BEYOND = 50.0;
    const int length = CountOf(canvas.pickedPoints);
    const Pixel last = OverlayAt(canvas, length - 1);
    // The path goes on from the lowest point at its last pixel, which may differ from the last
    // picked point where several share that pixel.
    const int lastPoint = canvas.pixelIndex.FirstAt(last);
    if (lastPoint == NO_INDEX)
        return;
    const int candidate = NeighbourAlongRay(canvas, lastPoint, last.Position(), mouse);
    if (candidate == lastPoint)
        return;

    const Pixel next = Pixel::Of(canvas.pixelPoints[candidate]);
    canvas.dragStartPx = last;
    // The preview segment appears once the mouse is more than about 7 pixels from the path's end;
    // nearer than that it has no length.
    canvas.dragEndPx = SquaredLength(last.Position() - mouse) > PREVIEW_BEYOND ? next : last;
    // A candidate is only previewed until the mouse comes within 10 pixels of it.
    if (SquaredLength(mouse - canvas.pixelPoints[candidate]) >= PATH_REACH)
        return;
    // Returning to the previous vertex undoes the last step instead of adding one: with A, B, C
    // picked, reaching B again leaves A, B. The length test guards the index.
    const bool stepsBack = length > 1 && next == OverlayAt(canvas, length - 2);
    if (stepsBack)
        ResizePicks(canvas, length - 1, length - 1);
    else
        AppendToPath(canvas, next, candidate);
}

void PathStep(Dessin& canvas, const HeldEvent& event)
{
    if (canvas.pickedPoints.empty())
        StartPath(canvas, event.mouse);
    else
        ExtendPath(canvas, event.mouse.Position());
}

// ---- Edge pair ----

/// The neighbour of `point` whose direction from `origin` points most nearly at the mouse, or NO_INDEX.
int NeighbourToward(const Dessin& canvas, int point, const LVector& origin, const LVector& mouse)
{
    constexpr double TOO_FAR = 99999999.0;
    double nearest = TOO_FAR;
    int found = NO_INDEX;
    for (const int neighbour : canvas.neighbours[point]) {
        // Each neighbour is reduced to a step of one pixel from the origin, so only its direction
        // counts and not the edge's length. With the origin at (0, 0) and the mouse at (10, 0), a
        // neighbour at (50, 0) scores 81 and one at (0, 3) scores 101, so the first wins.
        const double distance =
            SquaredLength(origin + Normalized(canvas.pixelPoints[neighbour] - origin) - mouse);
        if (distance < nearest) {
            nearest = distance;
            found = neighbour;
        }
    }
    return found;
}

void EdgePairStep(Dessin& canvas, const HeldEvent& event)
{
    constexpr double TICK_LENGTH = 5.0;
    canvas.SetDragDestination(DRAG_CURSOR_CROSS);
    ResizePicks(canvas, PAIR_VERTEX_COUNT, PAIR_PICK_COUNT);
    // A miss leaves the marker on the last point hit, so the mouse can move away from it to choose
    // the edge and the side.
    if (Pixel snapped = event.mouse; canvas.Aimante(snapped.x, snapped.y, EDGE_PROBES))
        canvas.dragStartPx = snapped;
    const int from = canvas.dragStartPx.IsSet() ? canvas.pixelIndex.FirstAt(canvas.dragStartPx) : NO_INDEX;
    if (from == NO_INDEX)
        return;

    // The first edge uses overlay vertices 0 to 3 and picks 0 and 1; the second uses vertices 4 to
    // 7 and picks 2 and 3. Hence `base / 2` for the picks.
    const int base = canvas.pairPending ? EDGE_VERTEX_COUNT : 0;
    const LVector mouse = event.mouse.Position();
    const LVector start = canvas.dragStartPx.Position();
    SetOverlay(canvas, base + EDGE_START, canvas.dragStartPx);
    canvas.pickedPoints[base / 2] = from;
    const int to = NeighbourToward(canvas, from, start, mouse);
    if (to == NO_INDEX)
        return;
    canvas.pickedPoints[base / 2 + 1] = to;

    const LVector end = canvas.pixelPoints[to];
    const LVector middle = (end + start) * 0.5;
    // The cross product with the z axis gives a unit vector in the canvas plane, perpendicular to
    // the edge.
    const LVector normal = Normalized(Cross(start - end, {0.0, 0.0, 1.0}));
    // Tries one pixel to either side of the middle and takes the side nearer to the mouse. For an
    // edge from (0, 0) to (10, 0) and a mouse at (5, 8), the tick runs from (5, 0) to (5, 5).
    const bool onNormalSide = SquaredLength(middle + normal - mouse) < SquaredLength(middle - normal - mouse);
    SetOverlay(canvas, base + EDGE_END, Pixel::Of(end));
    SetOverlay(canvas, base + EDGE_MIDDLE, Pixel::Of(middle));
    SetOverlay(canvas, base + EDGE_TICK,
               Pixel::Of(middle + normal * (onNormalSide ? TICK_LENGTH : -TICK_LENGTH)));
}

/// Stores the pair's side hints. False while the second edge has no tick.
bool CompleteEdgePair(Dessin& canvas)
{
    // During the first edge the second edge's vertices are still the zeros from ResizePicks, so
    // the first release finds no tick and the pair stays pending.
    const Pixel secondTick = OverlayAt(canvas, EDGE_VERTEX_COUNT + EDGE_TICK);
    if (secondTick == Pixel{0, 0})
        return false;
    canvas.edgeSideHintA = canvas.PXversUV(OverlayAt(canvas, EDGE_TICK).Position());
    canvas.edgeSideHintB = canvas.PXversUV(secondTick.Position());
    return true;
}

// ---- Deform ----

/// What one event does to the points under the brush, each in proportion to its weight.
struct Deformation {
    LVector anchor; ///< The centre of the brush.
    LVector move;
    LVector pinchCentre;
    double pinch = 0.0; ///< The share of the way to the centre; negative pushes away.
};

void Deform(Dessin& canvas, const std::vector<LVector>& from, const Deformation& deformation)
{
    const double radius = canvas.brushRadius;
    for (int i = 0; i < canvas.pointCount; ++i) {
        // Must be a copy, since `from` can be `pixelPoints` itself. Each point is computed from
        // its own old position alone, so the order of the loop does not matter.
        const LVector p = from[i];
        const double distance = SquaredLength(p - deformation.anchor);
        // Written as a negation so that a NaN distance is skipped too.
        if (!(distance <= radius * radius))
            continue;
        // The curve is read at 1 in the brush's centre and at 0 on its rim. A straight curve from
        // (0, 0) to (1, 1) gives a point halfway out a weight of 0.5. The caller makes sure that
        // `falloff` is not null.
        const double weight = canvas.falloff->GetPoint(1.0 - std::sqrt(distance) / radius).y;
        const double share = weight * deformation.pinch;
        // A share of 0.25 takes the point a quarter of the way to the pinch centre; -0.25 pushes
        // it as far the other way.
        canvas.pixelPoints[i] = canvas.deformKind == DEFORM_MOVE
                                    ? p + deformation.move * weight
                                    : deformation.pinchCentre * share + p * (1.0 - share);
    }
}

/// Nudges the points from where they are, and takes the brush along with the mouse.
void DeformIncrementally(Dessin& canvas, const HeldEvent& event)
{
    constexpr double MOVE_RATE = 0.5;
    constexpr double PINCH_RATE = 0.03;
    constexpr double ANCHOR_SLACK = 16.0;
    const LVector anchor = canvas.dragStartPx.Position();
    const LVector previous = canvas.dragEndPx.Position();
    const LVector offset = previous - anchor;
    // The anchor jumps to the mouse once the offset exceeds 4 pixels. This event still uses the
    // old anchor, which was copied above.
    if (SquaredLength(offset) > ANCHOR_SLACK)
        canvas.dragStartPx = event.mouse;
    // At a strength of 0.25, an offset of 8 pixels moves a point of full weight by 1 pixel per
    // event. Ctrl pulls toward the previous mouse position, and without it points are pushed away.
    Deform(canvas, canvas.pixelPoints,
           {anchor, offset * (canvas.brushStrength * MOVE_RATE), previous,
            canvas.brushStrength * (event.ctrl ? PINCH_RATE : -PINCH_RATE)});
}

/// Places the points anew from where they were at the press, around which the brush stays.
void DeformFromPress(Dessin& canvas, const std::vector<LVector>& snapshot)
{
    constexpr double PINCH_RATE = 1.5;
    const LVector anchor = canvas.dragStartPx.Position();
    const LVector offset = canvas.dragEndPx.Position() - anchor;
    // Starting from the snapshot keeps events from adding up, so an offset of zero gives the
    // pressed shape back. Dragging left pinches inward and right pushes outward: with radius 64
    // and strength 0.25, 64 pixels to the left give a pinch of 0.375.
    Deform(canvas, snapshot,
           {anchor, offset * canvas.brushStrength, anchor,
            -offset.x / canvas.brushRadius * canvas.brushStrength * PINCH_RATE});
}

/// Each event applies the position of the one before it.
void DeformStep(Dessin& canvas, const HeldEvent& event, const std::vector<LVector>& snapshot)
{
    // With both markers on the mouse the test below fails, so the press itself moves nothing.
    if (event.first)
        canvas.dragStartPx = canvas.dragEndPx = event.mouse;
    if (canvas.dragEndPx != event.mouse && canvas.falloff) {
        if (canvas.deformIncremental)
            DeformIncrementally(canvas, event);
        else
            DeformFromPress(canvas, snapshot);
        // The points have moved, so the wireframe must be drawn again before Step shows it.
        Rebuild(canvas);
    }
    canvas.dragEndPx = event.mouse;
    MoveCursor(canvas, event.mouse);
}

// ---- The course of a gesture ----

void Begin(Dessin& canvas)
{
    canvas.brushClip->Init(canvas.brush.get(), canvas.brushAlpha);
    canvas.compositeClip->Init(canvas.composite.get());
    canvas.dragStartPx = canvas.dragEndPx = Pixel();
    // A pending pair keeps the first edge for this gesture. In any other case, a change of mode
    // included, the old picks are dropped.
    if (canvas.canvasMode != CANVAS_EDGE_PAIR || !canvas.pairPending) {
        ResizePicks(canvas, 0, 0);
        canvas.pairPending = 0;
    }
    canvas.edgeSideHintA = canvas.edgeSideHintB = LVector();
    MoveCursor(canvas, Pixel());
}

void Step(Dessin& canvas, const HeldEvent& event, const std::vector<LVector>& snapshot)
{
    switch (canvas.canvasMode) {
    case CANVAS_PAINT:
        PaintStep(canvas, event);
        break;
    case CANVAS_LINE:
        LineStep(canvas, event);
        break;
    case CANVAS_POINT:
        canvas.dragEndPx = event.mouse;
        break;
    case CANVAS_PATH:
        PathStep(canvas, event);
        break;
    case CANVAS_EDGE_PAIR:
        EdgePairStep(canvas, event);
        break;
    case CANVAS_DEFORM:
        DeformStep(canvas, event, snapshot);
        break;
    }
    // InputEvent does not return between steps, so each one has to be shown from here.
    canvas.Redraw(0);
}

void RequestFocus(Dessin& canvas)
{
    canvas.GetDialog()->SendMessage(GadgetPtr(GROUP_VIEW_CANVAS), BaseContainer(MESSAGE_SET_FOCUS));
}

void Release(Dessin& canvas, bool wasHeld)
{
    // The markers are converted before the command below, whose receiver may read them, and reset
    // so that they end with the gesture. An unset marker is converted as well, as the pixel (-1,
    // -1).
    canvas.dragStart = canvas.PXversUV(std::exchange(canvas.dragStartPx, Pixel()).Position());
    canvas.dragEnd = canvas.PXversUV(std::exchange(canvas.dragEndPx, Pixel()).Position());
    // The button came up before any poll saw it held, so there is nothing to apply.
    if (!wasHeld) {
        canvas.MelangerVide();
        canvas.Redraw(0);
    } else if (canvas.canvasMode == CANVAS_PAINT && !canvas.CalculeInf()) {
        // CalculeInf found no point under the paint, so the paint is wiped off and no command is
        // sent.
        Rebuild(canvas);
        canvas.Redraw(0);
    } else if (canvas.canvasMode == CANVAS_EDGE_PAIR && !CompleteEdgePair(canvas)) {
        // Returns before the flag is cleared below, so the next gesture picks the second edge.
        canvas.pairPending = 1;
        return;
    } else {
        canvas.GetDialog()->Command(CMD_CANVAS_APPLY, BaseContainer());
    }
    canvas.pairPending = 0;
    RequestFocus(canvas);
}

} // namespace

bool Dessin::InputEvent(const BaseContainer& /*message*/)
{
    if (!loaded || composite->GetBh() == 0)
        return true;
    Begin(*this);
    // View drags take precedence; once either has run a step, the press is not passed to the tool.
    if (Pan(*this) || Zoom(*this))
        return true;

    // Only a deform needs the positions at the press, so the other modes skip the copy.
    const std::vector<LVector> snapshot = canvasMode == CANVAS_DEFORM ? pixelPoints : std::vector<LVector>();
    bool wasHeld = false;
    // Runs until the release or until the host stops answering. A button value that is neither
    // held nor released just polls again.
    for (BaseContainer state; GetInputState(DEVICE_MOUSE, CHANNEL_LEFT, state);) {
        const int button = state.GetLong(INPUT_VALUE);
        if (button == BUTTON_RELEASED) {
            Release(*this, wasHeld);
            return true;
        }
        if (button == BUTTON_HELD) {
            // `wasHeld` is still false at the first held poll, which marks that event as the first
            // of the gesture.
            Step(*this, ReadHeldEvent(*this, state, !wasHeld), snapshot);
            wasHeld = true;
        }
    }
    // The host can no longer follow the mouse, so the gesture is given up.
    Redraw(0);
    RequestFocus(*this);
    return true;
}

// Probes pixels in a square spiral that starts at (x, y) itself, so the first hit is close to the
// nearest. The first 9 probes cover the 3 by 3 pixels around the start, and 64 cover an 8 by 8
// square. Without a hit, x and y are unchanged.
int Dessin::Aimante(int& x, int& y, int n) const
{
    LVector offset;
    LVector direction(1.0, 0.0);
    int legs = 0;
    int stepsOnLeg = 0;
    for (int k = 0; k < n; ++k) {
        // Probes beyond the left or top border are clamped onto it. Those beyond the right or
        // bottom are not read, and their red stays 0, which is no hit.
        const Pixel probe = Pixel::Of({std::max(0.0, x + offset.x), std::max(0.0, y + offset.y)});
        std::uint16_t red = 0;
        std::uint16_t green = 0;
        std::uint16_t blue = 0;
        if (probe.x < background->GetBw() && probe.y < background->GetBh())
            background->GetPixel(probe.x, probe.y, &red, &green, &blue);
        // Points are recognised by colour in the drawn wireframe, so nothing else on the
        // background may use this red value.
        if (red == POINT_RED) {
            x = probe.x;
            y = probe.y;
            return 1;
        }
        // The legs are 1, 1, 2, 2, 3, 3 ... pixels long, each a quarter turn from the last.
        offset += direction;
        // `legs / 2` makes the leg grow by a pixel after every second turn.
        if (++stepsOnLeg > legs / 2) {
            ++legs;
            stepsOnLeg = 0;
            direction = {-direction.y, direction.x};
        }
    }
    return 0;
}

} // namespace uvzarel
