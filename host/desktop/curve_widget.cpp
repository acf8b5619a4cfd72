/*
 * Paints a curve with its knots and tangents, and lets the mouse reshape it. Each paint and each
 * hit test maps the curve's unit square onto the widget anew, so no pixel position is stored. A
 * press picks the grip to hold, moves write straight into the shared curve, and the release tells
 * the host window once.
 */
#include "host/desktop/curve_widget.h"

#include "host/sdk/index_lists.h"

#include <QMouseEvent>
#include <QPainter>

namespace host {
namespace {

using Handle = Curve::Handle;

constexpr QSize SMALLEST_SIZE(220, 72);
constexpr double MARGIN = 6.0;
constexpr double GRIP_RADIUS = 3.5;
constexpr double REACH = 12.0;
constexpr int GRID_CELLS = 4;

} // namespace

// The cast and the dereference need a gadget whose custom part is a CurveEditor that has spline
// data. Both references are kept, so the gadget and its curve must outlive the widget's use of
// them.
CurveWidget::CurveWidget(Window& owner, Gadget& shown)
    : hostWindow(owner), gadget(shown), editor(static_cast<CurveEditor&>(*shown.custom)),
      curve(*editor.GetSplineData())
{
    setMinimumSize(SMALLEST_SIZE);
}

// The outer ends have no tangent: two knots give the right tangent of 0, knot 0, the left tangent
// of 1, knot 1. Tangents come before their knot, which paints the knot on top and settles ties in
// mousePressEvent.
std::vector<CurveWidget::Grip> CurveWidget::Grips() const
{
    const int count = sdk::CountOf(curve.Knots());
    std::vector<Grip> grips;
    for (int knot = 0; knot < count; ++knot) {
        if (knot > 0)
            grips.push_back({knot, Handle::LeftTangent});
        if (knot + 1 < count)
            grips.push_back({knot, Handle::RightTangent});
        grips.push_back({knot, Handle::Position});
    }
    return grips;
}

QRectF CurveWidget::Plot() const
{
    return QRectF(rect()).adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN);
}

// Y is flipped, as widgets count downwards. At 220 x 72 the plot is 208 x 60 from (6, 6), so (0.5,
// 0.25) lands on (110, 51).
QPointF CurveWidget::ToWidget(const sdk::LVector& point) const
{
    const QRectF plot = Plot();
    return {plot.left() + point.x * plot.width(), plot.bottom() - point.y * plot.height()};
}

QPointF CurveWidget::PositionOf(const Grip& grip) const
{
    return ToWidget(curve.HandlePosition(grip.knot, grip.handle));
}

void CurveWidget::PaintGrid(QPainter& painter) const
{
    painter.setPen(palette().mid().color());
    painter.setBrush(palette().base());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().window().color());
    for (int line = 0; line <= GRID_CELLS; ++line) {
        const double at = double(line) / GRID_CELLS;
        if (editor.horizontalGrid)
            painter.drawLine(ToWidget({0.0, at}), ToWidget({1.0, at}));
        if (editor.verticalGrid)
            painter.drawLine(ToWidget({at, 0.0}), ToWidget({at, 1.0}));
    }
}

void CurveWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PaintGrid(painter);
    painter.setRenderHint(QPainter::Antialiasing);

    QPolygonF line;
    // One sample for each pixel column, and one more so that the curve reaches 1.0.
    for (int step = 0; step <= width(); ++step)
        line.append(ToWidget(curve.GetPoint(double(step) / width())));
    painter.setPen(QPen(palette().highlight(), 2.0));
    painter.drawPolyline(line);

    painter.setPen(palette().text().color());
    for (const Grip& grip : Grips()) {
        painter.drawLine(PositionOf({grip.knot}), PositionOf(grip));
        painter.setBrush(grip.handle == Handle::Position ? palette().text() : palette().base());
        painter.drawEllipse(PositionOf(grip), GRIP_RADIUS, GRIP_RADIUS);
    }
}

void CurveWidget::mousePressEvent(QMouseEvent* event)
{
    // A tangent wins a tie, so that one pushed onto its knot can be pulled out again.
    double nearest = REACH;
    for (const Grip& grip : Grips())
        if (const double distance = QLineF(PositionOf(grip), event->position()).length();
            distance < nearest) {
            nearest = distance;
            held = grip;
        }
}

void CurveWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!held)
        return;
    const QRectF plot = Plot();
    const QPointF mouse = event->position();
    // The inverse of ToWidget. A mouse outside the plot gives coordinates below 0 or above 1,
    // which are passed on as they are.
    curve.DragHandle(held->knot, held->handle,
                     {(mouse.x() - plot.left()) / plot.width(), (plot.bottom() - mouse.y()) / plot.height()});
    update();
}

void CurveWidget::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    // The grip is let go before Press runs the dialog's callback. A release with nothing held
    // sends nothing.
    if (std::exchange(held, std::nullopt))
        hostWindow.Press(gadget);
}

} // namespace host
