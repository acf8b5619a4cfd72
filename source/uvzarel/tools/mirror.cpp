// Mirroring across the drawn line.
#include "source/uvzarel/editor/editor.h"

namespace uvzarel {

// Moves each point by twice its offset from the dragged line, so it lands equally far beyond; a
// drag without length returns 0.
int UVZarelDial::Symetrie(LVector* points, int count)
{
    const LVector start = viewCanvas->dragStart;
    const LVector line = viewCanvas->dragEnd - start;
    if (line == LVector())
        return 0;
    for (LVector& point : std::span(points, count))
        point = point - PointLineDistance(start, line, point) * 2.0;
    return 1;
}

} // namespace uvzarel
