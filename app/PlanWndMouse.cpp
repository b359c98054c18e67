// The plan window under the mouse: status texts, hover, dragging a phase or the receptor with
// its undo, the aquifer button, the context menus and the plan commands.
#include <cmath>

#include "app/MainFrame.h"
#include "app/PlanDrawing.h"
#include "app/PlanWnd.h"
#include "base/TextFormat.h"
#include "dialogs/AquiferDlg.h"
#include "dialogs/PhaseDlg.h"
#include "model/LandfillModel.h"
#include "model/PhaseIdentity.h"
#include "model/PhasePlacement.h"
#include "platform/Cursors.h"
#include "platform/WindowDC.h"

namespace {

// A plume run in progress leaves the plan alone.
bool PlumeRunning(const CLandfillModel& m) { return PlumeRunning(m.m_plumeState); }

// The sign is tested before the cast: the -1 that m_hoverIndex holds when nothing is under the
// mouse would otherwise become a huge size_t.
bool ValidIndex(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

int RunPhaseDialog(CLandfillModel& m) {
    CPhaseDlg dlg(&m, false, nullptr);
    return static_cast<int>(dlg.DoModal());
}

// Its result changes no menu state.
int RunAquiferDialog(CLandfillModel& m) {
    CAquiferDlg dlg(&m, false, nullptr);
    return static_cast<int>(dlg.DoModal());
}

}  // namespace

// The hover is reset together with the drag because its index is a position in the phase list and
// could name another phase, or none, once that list is replaced. m_undoIndex can stay as it is:
// OnUndoDrag does nothing while m_undoKind is kPlanNone.
void CPlanWnd::ForgetDrag() {
    m_dragKind = kPlanNone;
    m_undoKind = kPlanNone;
    m_hoverKind = kPlanNone;
    m_hoverIndex = -1;
    OfferUndo(false);
}

// m_dragKind, set by OnLButtonDown and cleared by OnLButtonUp, decides between moving the dragged
// object and looking for a new one. Hover is not called during a drag, so m_hoverIndex keeps
// naming the object that was pressed.
void CPlanWnd::OnMouseMove(UINT, CPoint point) {
    // UpdateWindow paints before it returns, and messages can be pumped while the plume is drawn.
    // A mouse move that comes in that way is dropped instead of running inside this one.
    if (m_inMouseMove) return;
    m_inMouseMove = true;
    CLandfillModel& m = Model();
    // Kept for OnEditPhase, which is a command and gets no mouse position of its own.
    m_lastMouse[0] = point.x;
    m_lastMouse[1] = point.y;
    double x = m.PixelsToMetresX(point.x) + m.m_viewOriginX;
    // Measured downwards from the top of the site, as pixels are; the status text and the moves
    // use the height above the bottom edge, worked out below.
    double yd = m.PixelsToMetresY(point.y) + m.m_viewOriginY;

    const CRect button = AquiferRect();
    // The button is repainted only when the mouse enters or leaves it, not on each move across it.
    if (button.PtInRect(point) != m_aquiferHot) {
        m_aquiferHot = !m_aquiferHot;
        InvalidateRect(&button, FALSE);
        UpdateWindow();
    }

    if (!PlumeRunning(m)) {
        // The position shown stays on the site and in the view.
        if (x > m.m_worldWidth)
            x = m.m_worldWidth;
        else if (x < m.m_viewOriginX)
            x = m.m_viewOriginX;
        if (yd > m.m_worldHeight)
            yd = m.m_worldHeight;
        else if (yd < m.m_viewOriginY)
            yd = m.m_viewOriginY;
        // Both coordinates go down to a multiple of 10 m, and a drag places the object at these
        // same values. With a site 500 m high, x = 47.3 gives 40, and yd = 123 gives 377 and then
        // 370.
        m_mousePos[0] = std::floor(x / 10) * 10;
        m_mousePos[1] = std::floor((m.m_worldHeight - yd) / 10) * 10;
        SetStatus(1, FormatText("%.0lfm, %.0lfm", m_mousePos[0], m_mousePos[1]).c_str());

        // A press without movement must not shift the object to the rounded mouse position.
        const bool moved = !AtPressPosition(point);
        if (m_dragKind == kPlanPhase) {
            if (moved && ValidIndex(m_hoverIndex, m.PhaseListSize())) {
                if (CMainFrame* frame = MainFrame()) frame->ClearPlumes();
                CClientDC dc(this);
                const size_t i = static_cast<size_t>(m_hoverIndex);
                // The first drawing has to come before MovePhase, while the phase still has its
                // old position; the second one shows it at the new position.
                DrawPhase(dc, m, m.PhaseAt(i), false, true);
                m.MovePhase(i, m_mousePos[0], m_mousePos[1], false, true);
                DrawPhase(dc, m, m.PhaseAt(i), false, false);
            }
        } else if (m_dragKind == kPlanPoint) {
            if (moved && !m.m_planPoints.empty()) {
                CClientDC dc(this);
                CPlanPoint& receptor = m.m_planPoints.front();
                DrawPlanPoint(dc, m, receptor, false, true);
                receptor.MoveTo(m, m_mousePos[0], m_mousePos[1], false, false, true);
                DrawPlanPoint(dc, m, receptor, false, false);
            }
        } else {
            Hover(point);
        }
    }
    // No path between setting the flag and this line returns. An early return added there would
    // have to clear it too, or the window would ignore every later mouse move.
    m_inMouseMove = false;
    Default();
}

// The index is cast unchecked, so the caller must pass a valid one. UpdateWindow makes the change
// visible at once instead of when the message queue runs empty.
void CPlanWnd::SetHighlight(int index, bool on) {
    CLandfillModel& m = Model();
    m.PhaseIdentity(static_cast<size_t>(index)).m_highlighted = on;
    InvalidateRect(&m.PhasePlacement(static_cast<size_t>(index)).m_screenRect, TRUE);
    UpdateWindow();
}

void CPlanWnd::Hover(CPoint point) {
    CLandfillModel& m = Model();
    // Plan points lie over the phases, so they are found first.
    int kind = kPlanNone, found = -1;
    // The kind test in both loop conditions stops the search at the first hit. Of two overlapping
    // objects of one kind the lower index wins, and a point that is hit keeps the phase loop from
    // starting.
    for (size_t i = 0; i < m.m_planPoints.size() && kind == kPlanNone; ++i)
        if (m.m_planPoints[i].HitTest(point.x, point.y)) kind = kPlanPoint, found = static_cast<int>(i);
    for (size_t i = 0; i < m.PhaseListSize() && kind == kPlanNone; ++i)
        if (m.PhasePlacement(i).HitTest(point)) kind = kPlanPhase, found = static_cast<int>(i);

    if (kind == kPlanPoint) {
        if (m_hoverKind != kPlanPoint) {
            SetStatus(2, FormatText("Monitor: %s", m.m_planPoints[static_cast<size_t>(found)].m_name).c_str());
            m_hoverKind = kPlanPoint;
            HCURSOR previous = SetCursor(LoadStandardCursor(IDC_CROSS));
            // The cursor is saved only when none is held. After a context menu has reset
            // m_hoverKind, the mouse can enter a point again while the cross is still set, and
            // saving then would replace the plan's own cursor with the cross.
            if (!m_savedCursor) m_savedCursor = previous;
        }
    } else if (kind == kPlanPhase) {
        // The index is compared as well, so going straight from phase 2 to phase 3 changes the
        // text and the highlight.
        if (m_hoverKind != kPlanPhase || m_hoverIndex != found) {
            SetStatus(2, FormatText("Phase: %s", m.PhaseIdentity(static_cast<size_t>(found)).m_name).c_str());
            m_hoverKind = kPlanPhase;
            SetHighlight(found, true);
        }
    } else {
        SetStatus(2, "");
        m_hoverKind = kPlanNone;
    }
    m_hoverIndex = found;

    // Any other phase still lit goes back to normal: the one left just now, or one that a
    // context menu left lit while it reset the hover.
    for (size_t i = 0; i < m.PhaseListSize(); ++i)
        if (m.PhaseIdentity(i).m_highlighted && !(kind == kPlanPhase && static_cast<int>(i) == found))
            SetHighlight(static_cast<int>(i), false);
    if (kind != kPlanPoint && m_savedCursor) {
        SetCursor(m_savedCursor);
        m_savedCursor = nullptr;
    }
}

// The object pressed is the one Hover found at the last mouse move; there is no hit test here. The
// aquifer button therefore reacts only when neither a point nor a phase is hovered.
void CPlanWnd::OnLButtonDown(UINT, CPoint point) {
    CLandfillModel& m = Model();
    if (PlumeRunning(m)) return;
    if (m_hoverKind == kPlanPhase && ValidIndex(m_hoverIndex, m.PhaseListSize())) {
        m_dragKind = kPlanPhase;
        const size_t i = static_cast<size_t>(m_hoverIndex);
        // Read before the drag changes the position: this is where OnUndoDrag puts the phase back.
        m.PhasePlacement(i).GetPosition(&m_undoPos[0], &m_undoPos[1]);
        CClientDC dc(this);
        DrawPhase(dc, m, m.PhaseAt(i), true, true);
        OfferUndo(true);
    } else if (m_hoverKind == kPlanPoint) {
        // Only the receptor can be dragged.
        if (m_hoverIndex == 0 && !m.m_planPoints.empty()) {
            m_dragKind = kPlanPoint;
            m.m_planPoints.front().GetPosition(m_undoPos[0], m_undoPos[1]);
            CClientDC dc(this);
            DrawPlanPoint(dc, m, m.m_planPoints.front(), true, true);
            OfferUndo(true);
        }
    } else {
        m_dragKind = kPlanNone;
        if (AquiferRect().PtInRect(point)) RunAquiferDialog(m);
    }
    m_downPos[0] = point.x;
    m_downPos[1] = point.y;
}

// Without a drag it returns first, so a click on the empty plan or on the aquifer button leaves
// the last undo record alone.
void CPlanWnd::OnLButtonUp(UINT, CPoint point) {
    if (m_dragKind == kPlanNone) return;
    CLandfillModel& m = Model();
    // The release repeats the move with the first flag set, which the moves during the drag and
    // the undo leave cleared.
    if (!AtPressPosition(point)) {
        if (m_dragKind == kPlanPhase && ValidIndex(m_hoverIndex, m.PhaseListSize()))
            m.MovePhase(static_cast<size_t>(m_hoverIndex), m_mousePos[0], m_mousePos[1], true, true);
        else if (m_dragKind == kPlanPoint && !m.m_planPoints.empty())
            m.m_planPoints.front().MoveTo(m, m_mousePos[0], m_mousePos[1], true, false, true);
    }
    // Copied before m_dragKind is cleared, since the undo needs to know what was dragged.
    m_undoKind = m_dragKind;
    m_undoIndex = m_hoverIndex;
    m_dragKind = kPlanNone;
    // Growing the plan changes its scale: the geometry is recomputed before the redraw.
    RefreshGeometry();
}

// Windows sends this message in place of the second button press. The release after it finds no
// drag and returns at once, so the undo record of an earlier drag survives.
void CPlanWnd::OnLButtonDblClk(UINT, CPoint) {
    // The second press of a double click never starts a drag.
    m_dragKind = kPlanNone;
    Default();
}

// Takes back one drag only: the record is cleared afterwards, so a second call changes nothing. An
// index that the list no longer reaches moves nothing, but the record is dropped all the same.
void CPlanWnd::OnUndoDrag() {
    CLandfillModel& m = Model();
    if (m_undoKind == kPlanPhase && ValidIndex(m_undoIndex, m.PhaseListSize()))
        m.MovePhase(static_cast<size_t>(m_undoIndex), m_undoPos[0], m_undoPos[1], false, true);
    else if (m_undoKind == kPlanPoint && ValidIndex(m_undoIndex, m.m_planPoints.size()))
        m.m_planPoints[static_cast<size_t>(m_undoIndex)].MoveTo(m, m_undoPos[0], m_undoPos[1], false, false, true);
    if (m_undoKind == kPlanNone) return;
    Redraw();
    m_undoKind = kPlanNone;
    OfferUndo(false);
}

void CPlanWnd::OnRButtonDown(UINT, CPoint) {
    if (PlumeRunning(Model())) return;
    BringWindowToTop();
    CPoint cursor;
    // TrackPopupMenu wants screen coordinates, while the point handed to this method is relative
    // to the client area.
    GetCursorPos(&cursor);
    CMenu* menu = nullptr;
    // A plan point other than the receptor, index 0, matches no branch and gets no menu.
    if (m_hoverKind == kPlanNone)
        menu = &m_planMenu;
    else if (m_hoverKind == kPlanPhase)
        menu = &m_phaseMenu;
    else if (m_hoverIndex == 0)
        menu = &m_pointMenu;
    // The legend and the redraw are there only for a plume that is drawn.
    const UINT plume = MF_BYCOMMAND | (Model().m_plumeState == PlumeState::Done ? MF_ENABLED : MF_GRAYED);
    if (m_planMenu.m_hMenu) {
        m_planMenu.EnableMenuItem(ID_PLAN_PLUME_LEGEND, plume);
        m_planMenu.EnableMenuItem(ID_PLAN_REDRAW_PLUME, plume);
    }
    // A popup has to be tracked, not the menu bar that holds it, hence the first submenu.
    if (menu && menu->m_hMenu)
        if (CMenu* popup = menu->GetSubMenu(0)) popup->TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
    // The next mouse move finds the object again.
    m_hoverKind = kPlanNone;
}

// The context menu has reset the hover by the time its command arrives, so the phase is searched
// for again at the last mouse position. The test uses the phase's screen rectangle, and the first
// match in list order is edited.
void CPlanWnd::OnEditPhase() {
    CLandfillModel& m = Model();
    const CPoint at(m_lastMouse[0], m_lastMouse[1]);
    int found = -1;
    for (size_t i = 0; i < m.PhaseListSize() && found < 0; ++i)
        if (m.PhasePlacement(i).m_screenRect.PtInRect(at)) found = static_cast<int>(i);
    if (found < 0) return;
    // Set before the dialog opens, because the dialog is given the model but no index.
    m.m_currentPhase = found;
    if (RunPhaseDialog(m) == IDOK && m.IsModified()) {
        if (CMainFrame* frame = MainFrame()) {
            frame->EnableMenuCommand(ID_FILE_SAVE, true);
            frame->UpdateResultMenus(false);
        }
    }
}

// Hiding the grid also switches off snapping and aligning; showing it again does not bring them
// back.
void CPlanWnd::OnShowGrid() {
    CLandfillModel& m = Model();
    m.m_showGrid = !m.m_showGrid;
    CheckShowGrid(m.m_showGrid);
    if (!m.m_showGrid) {
        // Without a grid there is nothing to snap or align to.
        m_scaleNotAligned = true;
        CheckAlignScale(false);
        m.m_snapToGrid = false;
        CheckSnap(false);
    }
    Redraw();
}

void CPlanWnd::OnSnap() {
    CLandfillModel& m = Model();
    m.m_snapToGrid = !m.m_snapToGrid;
    CheckSnap(m.m_snapToGrid);
    Redraw();
}

void CPlanWnd::OnAlignScale() {
    m_scaleNotAligned = !m_scaleNotAligned;
    // The member holds the opposite of the menu check. It starts false, meaning aligned, so the
    // first use of the command sets it and removes the check.
    CheckAlignScale(!m_scaleNotAligned);
    Redraw();
}

void CPlanWnd::OnPlumeLegend() {
    // This command and the ones below are carried out by the main window; before that exists they
    // do nothing.
    if (CMainFrame* frame = MainFrame()) frame->OnPlumeLegend();
}

void CPlanWnd::OnRedrawPlume() {
    if (CMainFrame* frame = MainFrame()) frame->OnRedrawPlume();
}

void CPlanWnd::OnNewPhase() {
    if (CMainFrame* frame = MainFrame()) frame->OnNewPhase();
}

void CPlanWnd::OnEditReceptorPoint() {
    if (CMainFrame* frame = MainFrame()) frame->OnEditReceptorPoint();
}

void CPlanWnd::OnContaminantPlume() {
    if (CMainFrame* frame = MainFrame()) frame->OnContaminantPlumes();
}

void CPlanWnd::OnDeletePhase() {
    if (CMainFrame* frame = MainFrame()) frame->OnDeletePhase();
}
