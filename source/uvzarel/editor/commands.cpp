// What the editor does when the user touches a gadget or the host reports a change.
#include "host/sdk/plugin.h"
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/view.h"

namespace uvzarel {
namespace {

void EnableBrushRow(GeDialog& dialog, CanvasMode mode)
{
    for (const int id : {BRUSH_RADIUS, BRUSH_STRENGTH, BRUSH_ICON})
        dialog.Enable(id, mode == CANVAS_PAINT || mode == CANVAS_DEFORM);
    dialog.Enable(BRUSH_SYMMETRY, mode == CANVAS_PAINT);
}

void ShowOptions(GeDialog& dialog, const Tool& tool)
{
    dialog.HideElement(PIN_BORDER, tool.hidesPinBorder);
    dialog.SetLong(TAB_TOOL_OPTIONS, tool.page);
    dialog.LayoutChanged(PAGE_RELAX);
}

void SetToggle(CustomGui* button, bool on)
{
    if (button)
        static_cast<BitmapButtonCustomGui*>(button)->SetToggleState(on);
}

void CopyBrushSettings(const GeDialog& dialog, Dessin& canvas)
{
    dialog.GetBool(BRUSH_SYMMETRY, canvas.symmetry);
    dialog.GetLong(BRUSH_RADIUS, canvas.brushRadius);
    dialog.GetReal(BRUSH_STRENGTH, canvas.brushStrength);
    canvas.brushOpacity = ToInt(canvas.brushStrength * CHANNEL_MAX);
    canvas.CreerPinceau();
    dialog.GetBool(DEFORM_INCREMENTAL, canvas.deformIncremental);
    dialog.GetLong(DEFORM_KIND, canvas.deformKind);
}

} // namespace

bool UVZarelDial::CoreMessage(int id, const BaseContainer& /*message*/)
{
    if (id == CORE_DOCUMENT_CHANGED && VerifVue())
        Recupere();
    return true;
}

bool UVZarelDial::Command(int id, const BaseContainer& /*message*/)
{
    if (!VerifVue())
        return true;
    switch (id) {
    case APPLY_TRANSFORM:
    case COMMAND_OK:
        Applique();
        Recupere();
        break;
    case CMD_VIEW_ACTIVATED:
        if (uvReady)
            Recupere();
        // A reopened canvas is in paint mode until it is told the tool, fetched or not.
        Majface();
        break;
    case AXIS_U:
    case AXIS_V:
        RecupAxe();
        viewCanvas->RedimPts(0);
        viewCanvas->Redraw(0);
        break;
    case SIZE_LOCK:
        keepRatio = 1 - keepRatio;
        Majface();
        break;
    case APPLY_TOOL:
        Lisser(1, 0);
        break;
    case CMD_CANVAS_APPLY:
        Lisser(1, 1);
        break;
    case CURRENT_TOOL:
    case TRANSFER_AUTO:
    case BRUSH_RADIUS:
    case BRUSH_STRENGTH:
    case BRUSH_SYMMETRY:
    case DEFORM_KIND:
    case DEFORM_INCREMENTAL:
        Majface();
        break;
    default:
        if (id >= TOOL_LISSER && id <= TOOL_DEFO) {
            SetLong(CURRENT_TOOL, id);
            Majface();
        }
        break;
    }
    return true;
}

void UVZarelDial::DestroyWindow()
{
    uvReady = 0;
    // The curve dies with this window, and the canvas lives on.
    if (viewCanvas)
        viewCanvas->falloff = nullptr;
}

int UVZarelDial::Message(const BaseContainer& message, BaseContainer& result)
{
    return GeDialog::Message(message, result);
}

void UVZarelDial::Majface()
{
    const Tool& tool = TOOLS[ToolIndex(LongOf(*this, CURRENT_TOOL))];
    CanvasMode mode = tool.mode;
    int hint = MSG_NONE;
    if (tool.id == TOOL_TRANSFERER) {
        const bool automatic = BoolOf(*this, TRANSFER_AUTO);
        mode = automatic ? CANVAS_POINT : CANVAS_EDGE_PAIR;
        hint = automatic ? MSG_PICK_TARGET : MSG_PICK_FOUR_POINTS;
    }
    Alerte(hint);
    SetString(TOOL_INFO, GeLoadString(tool.id));
    EnableBrushRow(*this, mode);
    ShowOptions(*this, tool);

    SetToggle(lockButton, keepRatio != 0);
    for (BitmapButtonCustomGui* button : toolButtons)
        SetToggle(button, false);
    SetToggle(FindCustomGui(tool.id, CUSTOM_BITMAP_BUTTON), true);

    if (VerifVue()) {
        viewCanvas->canvasMode = mode;
        CopyBrushSettings(*this, *viewCanvas);
    }
}

int UVZarelDial::VerifVue()
{
    return viewDialog && viewDialog->IsOpen() ? 1 : 0;
}

void UVZarelDial::Alerte(int stringId)
{
    SetString(MESSAGE_LINE, stringId == MSG_NONE ? String() : GeLoadString(stringId));
}

void UVZarelDial::NettoieVue()
{
    if (VerifVue())
        viewDialog->Command(CMD_VIEW_UNLOAD, BaseContainer());
}

} // namespace uvzarel
