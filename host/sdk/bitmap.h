// Off-screen pictures. Channels run from 0 to 255, and drawing is clipped to the picture.
#pragma once

#include "host/sdk/values.h"

#include <cstdint>

namespace sdk {

class BaseBitmap : public Interface, public Freeable<BaseBitmap> {
public:
    /// A bitmap without pixels.
    static BaseBitmap* Alloc();

    /// Makes it black and of this size, without an alpha channel. Only DEPTH_RGB is offered.
    virtual bool Init(int width, int height, int depth, int flags) = 0;
    virtual int GetBw() const = 0;
    virtual int GetBh() const = 0;
    virtual void Clear(int r, int g, int b) = 0;
    virtual void SetPen(int r, int g, int b) = 0;
    /// Draws with the pen, both ends included.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void SetPixel(int x, int y, int r, int g, int b) = 0;
    /// A pixel outside the bitmap is black.
    virtual void GetPixel(int x, int y, std::uint16_t* r, std::uint16_t* g, std::uint16_t* b) const = 0;
    /// Adds a transparent alpha channel, which this bitmap owns and keeps at one address.
    virtual BaseBitmap* AddChannel(bool internal, bool straight) = 0;
    virtual void SetAlphaPixel(BaseBitmap* channel, int x, int y, int value) = 0;
    /// Gives the target this bitmap's size, colours and alpha.
    virtual void CopyTo(BaseBitmap* target) const = 0;
};

/// A drawing surface over a bitmap that it does not own. It follows the bitmap through `Init`.
class GeClipMap : public Interface, public Freeable<GeClipMap> {
public:
    static GeClipMap* Alloc();

    virtual void Init(BaseBitmap* bitmap, BaseBitmap* alpha) = 0;
    void Init(BaseBitmap* bitmap) { Init(bitmap, nullptr); }

    /// Blits take effect only between these two.
    virtual void BeginDraw() = 0;
    virtual void EndDraw() = 0;
    /// The pen's colour, which plays no role in a blit.
    virtual void SetColor(int r, int g, int b, int alpha) = 0;
    /// DRAW_MODE_BLEND lays the source over the target by its alpha times `opacity`; others copy.
    virtual void SetDrawMode(int mode, int opacity) = 0;
    virtual void Blit(int x, int y, const GeClipMap& source, int sourceX, int sourceY, int width, int height,
                      int flags) = 0;
};

} // namespace sdk
