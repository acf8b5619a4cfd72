#pragma once

#include "host/sdk/spline.h"

#include <span>

namespace host {

class Curve final : public sdk::SplineData {
public:
    enum class Handle { Position, LeftTangent, RightTangent };

    Curve() { MakeLinearSplineBezier(2); }

    void MakeLinearSplineBezier(int knotCount) override;
    sdk::SplineKnot* GetKnot(int index) override;
    sdk::LVector GetPoint(double t) const override;

    std::span<const sdk::SplineKnot> Knots() const { return knots; }
    void CopyFrom(const Curve& other) { knots = other.knots; }

    sdk::LVector HandlePosition(int knot, Handle handle) const;
    /// Moves a handle as near to `target` as it may go: inside the unit square, the knots in order,
    /// each tangent on its own side.
    void DragHandle(int knot, Handle handle, const sdk::LVector& target);

private:
    std::vector<sdk::SplineKnot> knots;
};

} // namespace host
