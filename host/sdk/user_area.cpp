/*
 * Turns the host's messages into calls of a user area's virtual callbacks, and the area's drawing
 * and input calls into calls on its bound surface. Message unpacks the id and size, runs the
 * matching callback and writes a minimum size into the result. The rest works through the
 * `surface` pointer that Bind sets; while it is null, sizes are 0, queries fail and drawing is
 * skipped.
 */
#include "host/sdk/user_area.h"

#include "host/sdk/codes.h"

namespace sdk {

void GeUserArea::DrawMsg(int x1, int y1, int x2, int y2, const BaseContainer& /*message*/)
{
    Draw(x1, y1, x2, y2);
}

int GeUserArea::Message(const BaseContainer& message, BaseContainer& result)
{
    int width = message.GetLong(KEY_WIDTH);
    int height = message.GetLong(KEY_HEIGHT);
    switch (message.GetId()) {
    case MESSAGE_INIT:
        // InitValues runs only if Init succeeded.
        return Init() && InitValues();
    case MESSAGE_MIN_SIZE:
        // Both sizes start with what the message carries, or 0, so an override that sets just one
        // leaves the other at that value.
        if (!GetMinSize(width, height))
            return 0;
        result.SetLong(KEY_WIDTH, width);
        result.SetLong(KEY_HEIGHT, height);
        return 1;
    case MESSAGE_SIZED:
        Sized(width, height);
        return 1;
    case MESSAGE_DRAW:
        DrawMsg(0, 0, width, height, message);
        return 1;
    case MESSAGE_INPUT:
        return InputEvent(message);
    default:
        return 0;
    }
}

GeDialog* GeUserArea::GetDialog() const
{
    return surface ? surface->Dialog() : nullptr;
}

int GeUserArea::GetWidth() const
{
    return surface ? surface->Frame().GetBw() : 0;
}

int GeUserArea::GetHeight() const
{
    return surface ? surface->Frame().GetBh() : 0;
}

void GeUserArea::Redraw(int /*flags*/)
{
    if (surface)
        surface->Redraw();
}

void GeUserArea::DrawBitmap(const BaseBitmap* bitmap, int x, int y, int width, int height, int sourceX,
                            int sourceY, int sourceWidth, int sourceHeight, int /*mode*/)
{
    // A 100 by 50 target and a 64 by 64 source copy 64 by 50 pixels.
    if (surface && bitmap)
        surface->CopyToFrame(*bitmap, x, y, sourceX, sourceY, std::min(width, sourceWidth),
                             std::min(height, sourceHeight));
}

void GeUserArea::DrawSetPen(const LVector& colour)
{
    // Adding 0.5 turns ToInt's truncation into rounding to the nearest level.
    const auto channel = [](double component) { return ToInt(component * CHANNEL_MAX + 0.5); };
    if (surface)
        surface->Frame().SetPen(channel(colour.x), channel(colour.y), channel(colour.z));
}

void GeUserArea::DrawLine(int x1, int y1, int x2, int y2)
{
    if (surface)
        surface->Frame().Line(x1, y1, x2, y2);
}

void GeUserArea::DrawRectangle(int x1, int y1, int x2, int y2)
{
    // Rows are clipped to the area: from -5 to 300 in a height of 200 draws rows 0 to 199.
    // Unattached, the height is 0 and the loop never runs.
    for (int y = std::max(y1, 0); y <= std::min(y2, GetHeight() - 1); ++y)
        DrawLine(x1, y, x2, y);
}

bool GeUserArea::GetInputState(int device, int channel, BaseContainer& state)
{
    return surface && surface->Poll(device, channel, state);
}

bool GeUserArea::IsHotkeyDown(int hotkey) const
{
    return surface && surface->IsHotkeyDown(hotkey);
}

void GeUserArea::Global2Local(int* x, int* y) const
{
    if (surface)
        surface->ScreenToLocal(x, y);
}

} // namespace sdk
