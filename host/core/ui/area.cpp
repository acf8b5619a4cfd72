/*
 * Carries sizes, hovering and drags to a user area as messages, and gives it a frame to draw in
 * and a pointer to poll. Messages leave through Send; the user area calls back through the surface
 * that the constructor binds. The frame has no pixels until SetUp or Resize has sized it. During a
 * drag, Poll and Redraw share stepIsOver: Poll fetches a pointer state, and Redraw lets the next
 * one in.
 */
#include "host/core/ui/area.h"

#include "host/sdk/codes.h"

namespace host {

using namespace sdk;

Area::Area(GeUserArea& attached, GeDialog& owner, std::function<void()> onDrawn)
    : userArea(attached), dialog(owner), drawn(std::move(onDrawn))
{
    userArea.Bind(this);
}

Area::~Area()
{
    userArea.Bind(nullptr);
}

BaseContainer Area::Send(const BaseContainer& message)
{
    BaseContainer result;
    userArea.Message(message, result);
    return result;
}

void Area::SendWithSize(int messageId)
{
    BaseContainer message(messageId);
    message.SetLong(KEY_WIDTH, frame.GetBw());
    message.SetLong(KEY_HEIGHT, frame.GetBh());
    Send(message);
}

void Area::SetUp(int width, int height)
{
    Send(BaseContainer(MESSAGE_INIT));
    const BaseContainer least = Send(BaseContainer(MESSAGE_MIN_SIZE));
    minWidth = least.GetLong(KEY_WIDTH);
    minHeight = least.GetLong(KEY_HEIGHT);
    // With a least width of 320, a wanted 200 becomes 320.
    Resize(std::max(width, minWidth), std::max(height, minHeight));
}

void Area::Resize(int width, int height)
{
    // A refused size keeps the old frame, and the user area hears nothing of it.
    if (frame.Init(width, height, DEPTH_RGB, 0))
        SendWithSize(MESSAGE_SIZED);
}

void Area::Hover(Position position)
{
    BaseContainer message(MESSAGE_CURSOR);
    message.SetLong(KEY_CURSOR_X, position.x);
    message.SetLong(KEY_CURSOR_Y, position.y);
    Send(message);
}

void Area::Drag(PointerSource source)
{
    pointerSource = std::move(source);
    // Without this the first Poll would find no state to fetch.
    stepIsOver = true;
    Send(BaseContainer(MESSAGE_INPUT));
    // From here on Poll returns false and no hotkey counts as down.
    pointerSource = nullptr;
    pointer.reset();
}

void Area::CopyToFrame(const BaseBitmap& bitmap, int x, int y, int sourceX, int sourceY, int width,
                       int height)
{
    frame.Paste(static_cast<const Bitmap&>(bitmap), {x, y, sourceX, sourceY, width, height});
}

void Area::Redraw()
{
    SendWithSize(MESSAGE_DRAW);
    stepIsOver = true;
    drawn();
}

bool Area::Poll(int device, int channel, BaseContainer& state)
{
    // Polls within one step all see the same state. When the source gives none, the pointer is
    // empty and Poll returns false.
    if (stepIsOver && pointerSource) {
        pointer = pointerSource();
        stepIsOver = false;
    }
    if (!pointer)
        return false;
    if (device == DEVICE_KEYBOARD) {
        // The qualifiers are filled in for every keyboard channel, but only the qualifier channel
        // returns true.
        state.SetLong(INPUT_QUALIFIERS,
                      (pointer->shift ? QUALIFIER_SHIFT : 0) | (pointer->ctrl ? QUALIFIER_CTRL : 0));
        return channel == CHANNEL_QUALIFIERS;
    }
    const bool held = (channel == CHANNEL_LEFT && pointer->left) ||
                      (channel == CHANNEL_RIGHT && pointer->right) ||
                      (channel == CHANNEL_MIDDLE && pointer->middle);
    state.SetLong(INPUT_VALUE, held ? BUTTON_HELD : BUTTON_RELEASED);
    state.SetReal(INPUT_X, pointer->position.x);
    state.SetReal(INPUT_Y, pointer->position.y);
    return device == DEVICE_MOUSE;
}

bool Area::IsHotkeyDown(int hotkey) const
{
    return pointer && ((hotkey == HOTKEY_VIEW_MOVE && pointer->viewMove) ||
                       (hotkey == HOTKEY_VIEW_SCALE && pointer->viewScale));
}

} // namespace host
