/*
 * Lays out and runs the window around the canvas: the drawing area on top, and below it a bar with
 * two buttons and two count fields. The buttons act on the canvas directly, while an apply command
 * is passed on to the editor. Gaining focus tells the editor once that the view is active;
 * `focusSynced` holds back repeats until the layout is built again or the window is destroyed.
 */
#include "source/uvzarel/view.h"

#include "host/sdk/plugin.h"
#include "source/uvzarel/editor/editor.h"

namespace uvzarel {
namespace {

constexpr int COUNT_TEXT_WIDTH = 150;

// The editor may be null or closed; the command is then dropped.
void TellIfOpen(UVZarelDial* editor, int command, const BaseContainer& message)
{
    if (editor && editor->IsOpen())
        editor->Command(command, message);
}

} // namespace

bool UVZarelVue::CreateLayout()
{
    if (!GeDialog::CreateLayout())
        return false;
    SetTitle(GeLoadString(STR_VIEW_TITLE));

    GroupBegin(GROUP_VIEW_CANVAS, LAYOUT_WIDE_AND_TALL, 1, 1, "", 0);
    canvasGadget = AddUserArea(VIEW_CANVAS, LAYOUT_WIDE_AND_TALL, 0, 0);
    AttachUserArea(canvas, canvasGadget, AREA_TAKES_FOCUS);
    GroupEnd();

    GroupBegin(GROUP_VIEW_BAR, LAYOUT_WIDE, 4, 1, "", 0);
    // Each button's id is also the id of its label string.
    for (const int button : {VIEW_REFRESH, VIEW_RESET})
        AddButton(button, LAYOUT_FILL_WIDTH, 0, 0, GeLoadString(button));
    for (const int count : {VIEW_POINT_COUNT, VIEW_POLYGON_COUNT})
        AddStaticText(count, LAYOUT_FILL_WIDTH, COUNT_TEXT_WIDTH, 0, "", TEXT_FRAMED);
    GroupEnd();

    focusSynced = 0;
    return true;
}

bool UVZarelVue::Command(int id, const BaseContainer& message)
{
    switch (id) {
    case CMD_CANVAS_APPLY:
        TellIfOpen(editor, id, message);
        break;
    case VIEW_REFRESH:
        EventAdd(0);
        canvas.Actualiser();
        break;
    case VIEW_RESET:
        canvas.pan = LVector();
        canvas.zoom = 1.0;
        canvas.Actualiser();
        break;
    case CMD_VIEW_UNLOAD:
        canvas.Decharger();
        break;
    default:
        break;
    }
    // Unknown ids count as handled too.
    return true;
}

void UVZarelVue::DestroyWindow()
{
    canvas.Vider();
    focusSynced = 0;
}

int UVZarelVue::Message(const BaseContainer& message, BaseContainer& result)
{
    const int id = message.GetId();
    if (id == MESSAGE_FOCUS_GAINED && !focusSynced) {
        TellIfOpen(editor, CMD_VIEW_ACTIVATED, BaseContainer());
        focusSynced = 1;
    }
    // The canvas is redrawn on losing focus as well as on gaining it, and the message still goes
    // on to the base class.
    if (id == MESSAGE_FOCUS_GAINED || id == MESSAGE_FOCUS_LOST)
        canvas.Redraw(0);
    return GeDialog::Message(message, result);
}

} // namespace uvzarel
