// User areas: the gadgets that a module draws itself.
#pragma once

#include "host/sdk/bitmap.h"
#include "host/sdk/geometry.h"
#include "host/sdk/values.h"

namespace sdk {

class GeDialog;

/// The host's side of an attached user area.
class AreaSurface : public Interface {
public:
    virtual GeDialog* Dialog() const = 0;
    /// The area's pixels, which the host shows after each drawing.
    virtual BaseBitmap& Frame() = 0;
    virtual void CopyToFrame(const BaseBitmap& bitmap, int x, int y, int sourceX, int sourceY, int width,
                             int height) = 0;
    virtual void Redraw() = 0;
    virtual bool Poll(int device, int channel, BaseContainer& state) = 0;
    virtual bool IsHotkeyDown(int hotkey) const = 0;
    virtual void ScreenToLocal(int* x, int* y) const = 0;
};

/// The base of a module's user areas. While it is not attached it has no size and no input, and
/// drawing does nothing.
class GeUserArea : public Interface {
public:
    /// Each opening of the window calls `Init`, `GetMinSize` and `Sized`, in this order.
    virtual bool Init() { return true; }
    virtual bool InitValues() { return true; }
    virtual bool GetMinSize(int& /*width*/, int& /*height*/) { return false; }
    virtual void Sized(int /*width*/, int /*height*/) {}
    virtual void Draw(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) {}
    /// Always asked for the whole area: (0, 0, width, height).
    virtual void DrawMsg(int x1, int y1, int x2, int y2, const BaseContainer& message);
    /// A button went down. The callback follows the drag by polling, with a `Redraw` after each step.
    virtual bool InputEvent(const BaseContainer& /*message*/) { return false; }
    virtual bool CoreMessage(int /*id*/, const BaseContainer& /*message*/) { return true; }
    virtual void Timer(const BaseContainer& /*message*/) {}
    /// Gets every message first; this base passes it on to the callbacks above.
    virtual int Message(const BaseContainer& message, BaseContainer& result);

    GeDialog* GetDialog() const;
    int GetWidth() const;
    int GetHeight() const;
    /// Runs `DrawMsg` at once.
    void Redraw(int flags);

    /// This host always draws off screen.
    void OffScreenOn() {}
    /// Copies without scaling what both rectangles have room for.
    void DrawBitmap(const BaseBitmap* bitmap, int x, int y, int width, int height, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, int mode);
    /// Components run from 0 to 1.
    void DrawSetPen(const LVector& colour);
    void DrawLine(int x1, int y1, int x2, int y2);
    /// Filled, both corners included.
    void DrawRectangle(int x1, int y1, int x2, int y2);

    /// The state of a mouse button or of the qualifier keys. False when the drag cannot go on.
    bool GetInputState(int device, int channel, BaseContainer& state);
    bool IsHotkeyDown(int hotkey) const;
    void Global2Local(int* x, int* y) const;
    void Screen2Local(int* x, int* y) const { Global2Local(x, y); }
    /// This host shows one cursor over a user area, whatever the drag.
    void SetDragDestination(int /*cursor*/) {}

    /// For the host: ties the area to its surface, or to none.
    void Bind(AreaSurface* hostSurface) { surface = hostSurface; }

private:
    AreaSurface* surface = nullptr;
};

} // namespace sdk
