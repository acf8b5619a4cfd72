// The canvas's wireframe, its brush and what it draws over them.
#include "host/sdk/codes.h"
#include "source/uvzarel/canvas/canvas.h"

namespace uvzarel {
namespace {

// The wireframe has no blue, so the blue of a point's pixel is the amount of white paint on it.
constexpr int GROUND_GREY = 64;
constexpr int EDGE_RED = 248;
constexpr int WIRE_GREEN = 178;

constexpr LVector WHITE{1.0, 1.0, 1.0};
constexpr LVector CYAN{0.0, 1.0, 1.0};
constexpr LVector YELLOW{1.0, 1.0, 0.0};
constexpr LVector RED{1.0, 0.0, 0.0};
constexpr LVector BLACK{0.0, 0.0, 0.0};

constexpr int POINT_CROSS_ARM = 5;
constexpr int PIVOT_CROSS_ARM = 10;

bool FitsInPixel(const LVector& p)
{
    return std::abs(p.x) <= INT_MAX && std::abs(p.y) <= INT_MAX;
}

/// Whether a position lies within the canvas's outermost rows and columns.
bool IsInside(const LVector& p, int xmax, int ymax)
{
    return 0 < p.x && 0 < p.y && p.x < xmax && p.y < ymax;
}

/// Where the line through p and q crosses the first side that `code` names.
LVector Crossing(const LVector& p, const LVector& q, int code, int xmax, int ymax)
{
    if (code & OUT_BELOW)
        return {p.x + (q.x - p.x) * (ymax - p.y) / (q.y - p.y), double(ymax)};
    if (code & OUT_ABOVE)
        return {p.x + (p.x - q.x) * p.y / (q.y - p.y), 0.0};
    if (code & OUT_RIGHT)
        return {double(xmax), p.y + (q.y - p.y) * (xmax - p.x) / (q.x - p.x)};
    return {0.0, p.y + (p.y - q.y) * p.x / (q.x - p.x)};
}

/// Cohen-Sutherland clipping. False when nothing of the segment is left.
bool Clip(LVector& p, LVector& q, int xmax, int ymax)
{
    // Four cuts are enough; only rounding, on a line that grazes a corner, could go on for ever.
    constexpr int MOST_CUTS = 8;
    for (int cuts = 0; cuts <= MOST_CUTS; ++cuts) {
        const int codeP = ComputeOutCode(p.x, p.y, xmax, ymax);
        const int codeQ = ComputeOutCode(q.x, q.y, xmax, ymax);
        if ((codeP | codeQ) == 0)
            return true;
        if ((codeP & codeQ) != 0)
            return false;
        (codeP != 0 ? p : q) = Crossing(p, q, codeP != 0 ? codeP : codeQ, xmax, ymax);
    }
    return false;
}

/// Twelve offsets, clockwise from straight above.
std::array<Pixel, 12> OutlineOf(int radius)
{
    constexpr double COS_30_DEGREES = 0.866;
    const int half = radius / 2;
    const int most = ToInt(radius * COS_30_DEGREES);
    std::array<Pixel, 12> outline{{{0, -radius}, {half, -most}, {most, -half}}};
    for (std::size_t k = 3; k < outline.size(); ++k)
        outline[k] = {-outline[k - 3].y, outline[k - 3].x};
    return outline;
}

/// Draws the overlays with positions that may lie anywhere.
class Overlay {
public:
    explicit Overlay(Dessin& target) : canvas(target) {}

    void DrawGesture()
    {
        const Pixel start = canvas.dragStartPx;
        const Pixel end = canvas.dragEndPx;
        const bool marked = start.IsSet() || end.IsSet();
        if (canvas.canvasMode == CANVAS_LINE && marked)
            Line(WHITE, start.Position(), end.Position());
        else if (canvas.canvasMode == CANVAS_POINT && marked)
            Cross(WHITE, end.Position(), POINT_CROSS_ARM);
        else if (canvas.canvasMode == CANVAS_PATH && start.IsSet())
            DrawPath();
        else if (canvas.canvasMode == CANVAS_EDGE_PAIR && start.IsSet() && VertexCount() >= PAIR_VERTEX_COUNT)
            DrawEdgePair();
    }

    void DrawPivot() { Cross(RED, canvas.pivotPx, PIVOT_CROSS_ARM); }

    void DrawBrushOutline()
    {
        const LVector cursor(canvas.cursorX, canvas.cursorY);
        const auto& outline = canvas.brushOutline;
        for (std::size_t k = 0; k < outline.size(); ++k)
            Line(WHITE, cursor + outline[k].Position(),
                 cursor + outline[(k + 1) % outline.size()].Position());
    }

private:
    int VertexCount() const { return std::min(CountOf(canvas.overlayX), CountOf(canvas.overlayY)); }
    LVector Vertex(int k) const { return Pixel{canvas.overlayX[k], canvas.overlayY[k]}.Position(); }

    void Line(const LVector& colour, const LVector& from, const LVector& to)
    {
        canvas.DrawSetPen(colour);
        canvas.DrawLine(ToInt(from.x), ToInt(from.y), ToInt(to.x), ToInt(to.y));
    }

    void Cross(const LVector& colour, const LVector& centre, double arm)
    {
        for (const LVector& reach : {LVector(arm, 0.0), LVector(0.0, arm)})
            Line(colour, centre - reach, centre + reach);
    }

    void DrawPath()
    {
        Line(CYAN, canvas.dragStartPx.Position(), canvas.dragEndPx.Position());
        for (int k = 1; k < VertexCount(); ++k)
            Line(WHITE, Vertex(k - 1), Vertex(k));
    }

    void DrawEdgePair()
    {
        constexpr std::array<int, 2> BASES{0, EDGE_VERTEX_COUNT};
        for (const int base : BASES)
            Line(CYAN, Vertex(base + EDGE_START), Vertex(base + EDGE_END));
        for (const int base : BASES)
            Line(WHITE, Vertex(base + EDGE_MIDDLE), Vertex(base + EDGE_TICK));
        canvas.DrawSetPen(YELLOW);
        for (const int base : BASES) {
            const LVector start = Vertex(base + EDGE_START);
            canvas.DrawRectangle(ToInt(start.x - 1), ToInt(start.y - 1), ToInt(start.x + 1),
                                 ToInt(start.y + 1));
        }
    }

    Dessin& canvas;
};

} // namespace

int ComputeOutCode(double x, double y, int xmax, int ymax)
{
    const int horizontal = x < 0 ? OUT_LEFT : x > xmax ? OUT_RIGHT : 0;
    const int vertical = y < 0 ? OUT_ABOVE : y > ymax ? OUT_BELOW : 0;
    return horizontal | vertical;
}

void Dessin::CreerFond()
{
    composite->Init(GetWidth(), GetHeight(), DEPTH_RGB, 0);
    background->Init(GetWidth(), GetHeight(), DEPTH_RGB, 0);
    background->Clear(GROUND_GREY, GROUND_GREY, GROUND_GREY);
    background->SetPen(EDGE_RED, WIRE_GREEN, 0);

    const int xmax = GetWidth() - 1;
    const int ymax = GetHeight() - 1;
    for (const auto& [low, high] : edges) {
        LVector p = pixelPoints[low];
        LVector q = pixelPoints[high];
        if (FitsInPixel(p) && FitsInPixel(q) && Clip(p, q, xmax, ymax))
            background->Line(ToInt(p.x), ToInt(p.y), ToInt(q.x), ToInt(q.y));
    }
    for (const LVector& p : pixelPoints)
        if (IsInside(p, xmax, ymax))
            background->SetPixel(ToInt(p.x), ToInt(p.y), POINT_RED, WIRE_GREEN, 0);
}

void Dessin::CreerPinceau()
{
    // Not quite pi: a more exact value would change how the alphas truncate.
    constexpr double HALF_TURN = 3.14159265;
    const int diameter = 2 * brushRadius;
    brush->Init(diameter, diameter, DEPTH_RGB, 0);
    brush->Clear(CHANNEL_MAX, CHANNEL_MAX, CHANNEL_MAX);
    brushAlpha = brush->AddChannel(true, false);

    std::vector<double> profile(diameter);
    for (int i = 0; i < diameter; ++i)
        profile[i] = std::sin(i * HALF_TURN / diameter);
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            const double height = profile[y] * profile[x];
            brush->SetAlphaPixel(brushAlpha, x, y, ToInt(height * height * brushOpacity));
        }
    brushOutline = OutlineOf(brushRadius);
}

void Dessin::MelangerVide()
{
    background->CopyTo(composite.get());
}

void Dessin::MelangerPinc()
{
    const int width = brush->GetBw();
    const int height = brush->GetBh();
    const auto stamp = [&](double x) {
        compositeClip->Blit(ToInt(x - width * 0.5), ToInt(brushPos.y - height * 0.5), *brushClip, 0, 0, width,
                            height, 0);
    };
    compositeClip->BeginDraw();
    compositeClip->SetColor(0, 0, 0, 0);
    compositeClip->SetDrawMode(DRAW_MODE_BLEND, CHANNEL_MAX);
    stamp(brushPos.x);
    if (symmetry)
        stamp(2 * pivotPx.x - brushPos.x);
    compositeClip->EndDraw();
}

int Dessin::CalculeInf()
{
    const int xmax = GetWidth() - 1;
    const int ymax = GetHeight() - 1;
    int touched = 0;
    for (int point = 0; point < CountOf(pixelIndex.pixels); ++point) {
        const Pixel pixel = pixelIndex.pixels[point];
        if (!IsInside(pixel.Position(), xmax, ymax))
            continue;
        std::uint16_t red = 0;
        std::uint16_t green = 0;
        std::uint16_t blue = 0;
        composite->GetPixel(pixel.x, pixel.y, &red, &green, &blue);
        weights[point] = blue * (1.0 / CHANNEL_MAX);
        if (blue != 0)
            touched = 1;
    }
    return touched;
}

void Dessin::DrawMsg(int x1, int y1, int x2, int y2, const BaseContainer& /*message*/)
{
    OffScreenOn();
    if (!loaded || composite->GetBh() == 0) {
        DrawSetPen(BLACK);
        DrawRectangle(x1, y1, x2, y2);
        return;
    }
    DrawBitmap(composite.get(), x1, y1, x2, y2, 0, 0, x2, y2, 0);
    Overlay overlay(*this);
    overlay.DrawGesture();
    overlay.DrawPivot();
    if (x1 < cursorX && cursorX < x2 && y1 < cursorY && cursorY < y2)
        overlay.DrawBrushOutline();
}

int Dessin::Message(const BaseContainer& message, BaseContainer& result)
{
    if (loaded && message.GetId() == MESSAGE_CURSOR) {
        if (canvasMode == CANVAS_PAINT || canvasMode == CANVAS_DEFORM) {
            cursorX = message.GetLong(KEY_CURSOR_X);
            cursorY = message.GetLong(KEY_CURSOR_Y);
            Screen2Local(&cursorX, &cursorY);
            Redraw(0);
        } else {
            cursorX = cursorY = Pixel::UNSET;
        }
    }
    return GeUserArea::Message(message, result);
}

} // namespace uvzarel
