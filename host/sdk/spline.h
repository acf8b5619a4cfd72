// The curve that a curve gadget edits.
#pragma once

#include "host/sdk/geometry.h"
#include "host/sdk/values.h"

namespace sdk {

struct SplineKnot {
    LVector position;
    LVector leftTangent; ///< From the position.
    LVector rightTangent;
};

/// A Bézier curve through knots of ascending x.
class SplineData : public Interface {
public:
    /// A straight line from (0, 0) to (1, 1) through `knotCount` knots, two at least.
    virtual void MakeLinearSplineBezier(int knotCount) = 0;
    /// A knot to change in place, or null.
    virtual SplineKnot* GetKnot(int index) = 0;
    /// The point of the curve whose x is t. Beyond the end knots the curve is level.
    virtual LVector GetPoint(double t) const = 0;
};

/// A value of one of the host's data types, at its default.
class GeData {
public:
    explicit GeData(int type);

    /// The curve of a DATA_TYPE_SPLINE value, which lives as long as the value; else null.
    SplineData* GetCustomDataType(int type) const;

private:
    std::unique_ptr<SplineData> spline;
};

} // namespace sdk
