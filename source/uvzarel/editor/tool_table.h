// What the editor's panel shows for each tool.
#pragma once

#include "source/uvzarel/canvas/canvas.h"

namespace uvzarel {

struct Tool {
    int id;
    const char* iconName;
    CanvasMode mode;
    int page;
    bool hidesPinBorder;
};

/// In the order of the items of CURRENT_TOOL.
constexpr std::array<Tool, 11> TOOLS{{
    {TOOL_LISSER, "lisser", CANVAS_PAINT, PAGE_RELAX, true},
    {TOOL_PONCER, "poncer", CANVAS_PAINT, PAGE_RELAX, false},
    {TOOL_ABF, "abf", CANVAS_PAINT, PAGE_RELAX, false},
    {TOOL_EGALISER, "egaliser", CANVAS_PAINT, PAGE_RELAX, false},
    {TOOL_ADAPTER, "adapter", CANVAS_PAINT, PAGE_RELAX, false},
    {TOOL_QUADRILLER, "quadriller", CANVAS_PAINT, PAGE_RELAX, true},
    {TOOL_SYMETRIE, "symetrie", CANVAS_LINE, PAGE_EMPTY, false},
    {TOOL_ROTATION, "rotation", CANVAS_LINE, PAGE_EMPTY, false},
    {TOOL_TRANSFERER, "transferer", CANVAS_POINT, PAGE_TRANSFER, false},
    {TOOL_BISTOURI, "bistouri", CANVAS_PATH, PAGE_SCALPEL, false},
    {TOOL_DEFO, "defo", CANVAS_DEFORM, PAGE_DEFORM, false},
}};

/// From left to right.
constexpr std::array<int, TOOLS.size()> TOOL_BAR{
    TOOL_LISSER,     TOOL_PONCER,   TOOL_DEFO,     TOOL_ABF,        TOOL_EGALISER, TOOL_ADAPTER,
    TOOL_QUADRILLER, TOOL_SYMETRIE, TOOL_ROTATION, TOOL_TRANSFERER, TOOL_BISTOURI};

/// A tool's place in TOOLS. Any other id counts as the first tool.
constexpr std::size_t ToolIndex(int id)
{
    for (std::size_t i = 0; i < TOOLS.size(); ++i)
        if (TOOLS[i].id == id)
            return i;
    return 0;
}

} // namespace uvzarel
