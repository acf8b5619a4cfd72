#pragma once

#include "host/core/window.h"

#include <QWidget>

namespace host {

/// Shows a curve gadget's curve, whose knots and tangents can be dragged.
class CurveWidget final : public QWidget {
public:
    CurveWidget(Window& owner, Gadget& shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Grip {
        int knot = 0;
        Curve::Handle handle = Curve::Handle::Position;
    };

    /// The knots, and the tangents that shape the curve.
    std::vector<Grip> Grips() const;
    QRectF Plot() const;
    QPointF ToWidget(const sdk::LVector& point) const;
    QPointF PositionOf(const Grip& grip) const;
    void PaintGrid(QPainter& painter) const;

    Window& hostWindow;
    Gadget& gadget;
    CurveEditor& editor;
    Curve& curve;
    std::optional<Grip> held;
};

} // namespace host
