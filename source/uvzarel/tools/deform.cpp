// Deforming. The canvas has moved the points already; this brings them back from pixels.
#include "source/uvzarel/editor/editor.h"

namespace uvzarel {

int UVZarelDial::Deforme(LVector* points, int count)
{
    if (count != viewCanvas->pointCount)
        return 0;
    for (int i = 0; i < count; ++i) {
        // A point that the brush did not move is spared the rounding of the way through pixels.
        const LVector& pixel = viewCanvas->pixelPoints[i];
        if (pixel != viewCanvas->UVversPX(points[i]))
            points[i] = viewCanvas->PXversUV(pixel);
    }
    return 1;
}

} // namespace uvzarel
