#pragma once
// Drawing of the objects on the site plan, in plan-window pixels: the grid, the phases, the plan
// points and the cells of a plume.
#include "base/GdiObjects.h"

class CDC;
class CLandfillModel;
class CPhase;
class CPlanPoint;

// The phase fills: [0] every phase, [1] the phase under the mouse. The plan window loads them
// while it exists.
extern CBitmap g_phaseBitmaps[2];

inline constexpr COLORREF kGridColour = RGB(119, 119, 119);
inline constexpr COLORREF kPointColour = RGB(0, 0, 255);

// A picture stretched onto the rectangle where its mask is black; elsewhere the plan stays as it
// was (the mask is ANDed on, then the picture, black there, ORed).
void DrawMaskedPicture(CDC& dc, const CRect& rect, CBitmap& picture, CBitmap& mask);

// Grid lines inside the rectangle: vertical ones at multiples of the spacing from the window's
// left edge, horizontal ones in step with the site's top edge.
void DrawPlanGrid(CDC& dc, const CLandfillModel& model, double left, double top, double right, double bottom);

// solid and not overlay: the fill, frame and name; overlay: the grid redrawn over the phase,
// after removing the drag outline when not solid; neither: the drag outline (XOR, so drawing
// it twice removes it).
void DrawPhase(CDC& dc, CLandfillModel& model, CPhase& phase, bool solid, bool overlay);
// The frame and name of a phase alone, over what was drawn on it (a plume).
void DrawPhaseOutline(CDC& dc, CLandfillModel& model, CPhase& phase);
// The same four ways for a plan point: filled blue with the receptor's name, erased to white,
// or its XOR outline, the grid redrawn over it for an overlay.
void DrawPlanPoint(CDC& dc, CLandfillModel& model, CPlanPoint& point, bool solid, bool overlay);

// One plume cell centred on (x, y); black is drawn as a black cross-hatch, and a cell below
// one pixel as the single pixel at its centre.
void DrawPlumeCell(CDC& dc, double x, double y, double width, double height, COLORREF colour);
