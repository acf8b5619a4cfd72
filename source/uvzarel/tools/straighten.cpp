// Straightening: turning the layout until the drawn line lies along an axis.
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/tools/polygon_math.h"

namespace uvzarel {
namespace {

/// The rotation that takes a unit direction to the nearer axis; at exactly 45 degrees, to the vertical.
LMatrix ToNearerAxis(const LVector& direction)
{
    LMatrix rotation;
    if (std::abs(direction.x) > std::abs(direction.y)) {
        const LVector right = direction.x < 0.0 ? -direction : direction;
        rotation.v1 = {right.x, -right.y};
    } else {
        const LVector down = direction.y < 0.0 ? -direction : direction;
        rotation.v1 = {down.y, down.x};
    }
    rotation.v2 = Turned(rotation.v1);
    return rotation;
}

} // namespace

int UVZarelDial::Rotation(LVector* points, int count)
{
    const LVector line = viewCanvas->dragEnd - viewCanvas->dragStart;
    if (line == LVector())
        return 0;
    const LVector middle = viewCanvas->dragStart + line * 0.5;
    const LMatrix rotation = ToNearerAxis(Normalized(line));
    for (LVector& point : std::span(points, count))
        point = rotation * (point - middle) + middle;
    return 1;
}

} // namespace uvzarel
