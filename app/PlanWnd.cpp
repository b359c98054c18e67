// The plan window's view of the model: zoom, scrolling, size and everything it paints.
#include "app/PlanWnd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/MainFrame.h"
#include "app/MenuText.h"
#include "app/PlanDrawing.h"
#include "app/PlanFrame.h"
#include "app/PlanWndOwner.h"
#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/Cursors.h"
#include "platform/ModalInput.h"
#include "platform/ScrollBars.h"
#include "platform/WinApp.h"
#include "platform/WindowDC.h"

namespace {

// How many plan windows hold the shared phase fills.
int g_phaseBitmapUsers = 0;

// Not owned. The CPlanWnd constructor already reaches the model through this pointer and Owner()
// dereferences it unchecked, so SetOwner must be called before the first plan window is built.
CPlanWndOwner* g_planOwner = nullptr;

// floor(v / 10) x 10 for the status texts.
double DownToTen(double v) { return std::floor(v / 10) * 10; }

// A scroll position of the origin: the percentage of the site to its left (or above it).
int ScrollPercent(double origin, double world) {
    // An origin of 250 m on a 1000 m site gives 25.
    const double p = std::floor(origin / world * 100);
    // Written as a negation so that NaN, the result of 0 / 0 for a site without size, also gives
    // 0.
    if (!(p > 0)) return 0;
    return p < 100 ? static_cast<int>(p) : 100;
}

int Px(double v) {
    constexpr double kLimit = 1 << 28;
    // std::clamp would let NaN through to the cast, where the result is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

BEGIN_MESSAGE_MAP(CPlanWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_PLAN_ZOOM_IN, &CPlanWnd::OnZoomIn)
    ON_COMMAND(ID_PLAN_ZOOM_OUT, &CPlanWnd::OnZoomOut)
    ON_COMMAND(ID_PLAN_SHOW_GRID, &CPlanWnd::OnShowGrid)
    ON_COMMAND(ID_PLAN_SNAP, &CPlanWnd::OnSnap)
    ON_COMMAND(ID_PLAN_ALIGN_SCALE, &CPlanWnd::OnAlignScale)
    ON_COMMAND(ID_PLAN_PLUME_LEGEND, &CPlanWnd::OnPlumeLegend)
    ON_COMMAND(ID_PLAN_REDRAW_PLUME, &CPlanWnd::OnRedrawPlume)
    ON_COMMAND(ID_PLAN_NEW_PHASE, &CPlanWnd::OnNewPhase)
    ON_COMMAND(ID_PLAN_EDIT_RECEPTOR, &CPlanWnd::OnEditReceptorPoint)
    ON_COMMAND(ID_PLAN_CONTAMINANT_PLUME, &CPlanWnd::OnContaminantPlume)
    ON_COMMAND(ID_PLAN_DELETE_PHASE, &CPlanWnd::OnDeletePhase)
    ON_COMMAND(ID_PLAN_EDIT_PHASE, &CPlanWnd::OnEditPhase)
    ON_COMMAND(ID_UNDO_DRAG, &CPlanWnd::OnUndoDrag)
END_MESSAGE_MAP()

CPlanWnd::CPlanWnd() {
    m_background.LoadBitmap(IDB_SITE);
    m_aquiferButtonHotBitmap.LoadBitmap(IDB_AQUIFER_HOT);
    m_aquiferButtonBitmap.LoadBitmap(IDB_AQUIFER);
    m_aquiferButtonMask.LoadBitmap(IDB_AQUIFER_MASK);
    // Only the first window loads the shared fills; the destructor of the last one deletes them.
    if (g_phaseBitmapUsers++ == 0) {
        g_phaseBitmaps[0].LoadBitmap(IDB_PHASE);
        g_phaseBitmaps[1].LoadBitmap(IDB_PHASE_HOT);
    }
    m_phaseMenu.LoadMenu(IDR_PHASE_MENU);
    m_pointMenu.LoadMenu(IDR_POINT_MENU);
    m_planMenu.LoadMenu(IDR_PLAN_MENU);
    // The texts and check marks skip a menu without a handle, so the menus have to be loaded by
    // now.
    SetMenuTexts();
    CheckAlignScale(!m_scaleNotAligned);
    CheckShowGrid(Model().m_showGrid);
    CheckSnap(Model().m_snapToGrid);
}

CPlanWnd::~CPlanWnd() {
    if (--g_phaseBitmapUsers == 0) {
        g_phaseBitmaps[0].DeleteObject();
        g_phaseBitmaps[1].DeleteObject();
    }
}

BOOL CPlanWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~static_cast<LONG>(WS_BORDER);
    // Without CS_DBLCLKS the window would get no double-click messages. The two redraw styles
    // repaint the whole client area after a size change, which the background needs because it is
    // stretched to that area.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadStandardCursor(IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

void CPlanWnd::SetOwner(CPlanWndOwner* owner) { g_planOwner = owner; }

CPlanWndOwner& CPlanWnd::Owner() { return *g_planOwner; }

CLandfillModel& CPlanWnd::Model() { return Owner().Model(); }

CMainFrame* CPlanWnd::MainFrame() { return Owner().MainFrame(); }

void CPlanWnd::SetStatus(int pane, const char* text) {
    if (CMainFrame* frame = MainFrame()) frame->SetStatusText(pane, text);
}

void CPlanWnd::SetMenuTexts() {
    struct Text {
        CMenu* menu;
        UINT command;
        int text;
    };
    const Text texts[] = {
        {&m_phaseMenu, ID_PLAN_EDIT_PHASE, kTextMenuEditPhase},
        {&m_phaseMenu, ID_PLAN_DELETE_PHASE, kTextMenuDeletePhase},
        {&m_pointMenu, ID_PLAN_EDIT_RECEPTOR, kTextMenuEditReceptorPoint},
        {&m_pointMenu, ID_PLAN_CONTAMINANT_PLUME, kTextMenuContaminantConcentrationPlumes},
        {&m_planMenu, ID_PLAN_ZOOM_IN, kTextMenuZoomIn},
        {&m_planMenu, ID_PLAN_ZOOM_OUT, kTextMenuZoomOut},
        {&m_planMenu, ID_PLAN_SHOW_GRID, kTextMenuShow},
        {&m_planMenu, ID_PLAN_SNAP, kTextMenuSnap},
        {&m_planMenu, ID_PLAN_ALIGN_SCALE, kTextMenuAlignScale},
        {&m_planMenu, ID_PLAN_PLUME_LEGEND, kTextMenuPlumeLegend},
        {&m_planMenu, ID_PLAN_REDRAW_PLUME, kTextMenuRedrawPlume},
        {&m_planMenu, ID_PLAN_NEW_PHASE, kTextMenuNewPhase},
    };
    // A menu that did not load has no handle and is skipped.
    for (const Text& t : texts)
        if (t.menu->m_hMenu) SetMenuTextByCommand(t.menu->m_hMenu, t.command, t.text);
}

void CPlanWnd::SetCheck(UINT mainCommand, UINT planCommand, bool check) {
    // The same option appears in the main menu and in the plan's context menu under two command
    // ids; both are set here so that they cannot disagree.
    const UINT state = MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED);
    if (CMenu* main = CMenu::FromHandle(Owner().MainMenu())) main->CheckMenuItem(mainCommand, state);
    if (m_planMenu.m_hMenu) m_planMenu.CheckMenuItem(planCommand, state);
}

void CPlanWnd::CheckAlignScale(bool check) { SetCheck(ID_ALIGN_SCALE, ID_PLAN_ALIGN_SCALE, check); }
void CPlanWnd::CheckShowGrid(bool check) { SetCheck(ID_SHOW_GRID, ID_PLAN_SHOW_GRID, check); }
void CPlanWnd::CheckSnap(bool check) { SetCheck(ID_SNAP, ID_PLAN_SNAP, check); }

void CPlanWnd::UpdateViewState() {
    // The scroll bar calls below can send messages that lead back here or to RefreshGeometry. Both
    // return at once while the flag is set.
    if (m_updatingView) return;
    m_updatingView = true;
    CLandfillModel& m = Model();
    UpdateCommandStates();
    if (m_hWnd) {
        SetScrollPos(SB_HORZ, ScrollPercent(m.m_viewOriginX, m.m_worldWidth), TRUE);
        SetScrollPos(SB_VERT, ScrollPercent(m.m_viewOriginY, m.m_worldHeight), TRUE);
        // The zoom doubles with each step, so scrolling becomes possible at level 4.
        EnableScrollBar(SB_BOTH, m_zoom <= 2 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    }
    // The visible left, bottom, right and top in plan coordinates, and the site's size.
    const std::string area = FormatText(theLanguageTable.GetText(kTextMainViewMM), DownToTen(m.m_viewOriginX),
                                        DownToTen(m.m_worldHeight - m.m_viewOriginY - m.m_viewHeight),
                                        DownToTen(std::min(m.m_viewOriginX + m.m_viewWidth, m.m_worldWidth)),
                                        DownToTen(m.m_worldHeight - m.m_viewOriginY), m.m_worldWidth, m.m_worldHeight);
    // The view origin counts down from the site's top while the text counts up from its bottom: on
    // a 1000 m high site, an origin of 200 and a view height of 500 show as 300 to 800.
    SetStatus(0, area.c_str());
    // Follows the view width just worked out: 400 m or 200 m across gives 100 m cells, 100 m
    // across gives 10 m cells. Painting reads this value, so it must be set before the redraw.
    m.m_gridSpacing = m.m_viewWidth >= 200 ? 100 : 10;
    m_updatingView = false;
}

bool CPlanWnd::FrameActive() const {
    CMainFrame* main = MainFrame();
    const auto* frame = main ? dynamic_cast<const CPlanFrame*>(main->MDIGetActive()) : nullptr;
    // Comparing the address tells this plan from the window of any other plan frame.
    return frame && &frame->m_planWnd == this;
}

void CPlanWnd::UpdateCommandStates() {
    // The context menu acts on this plan whichever frame is active.
    if (m_planMenu.m_hMenu) {
        m_planMenu.EnableMenuItem(ID_PLAN_ZOOM_OUT, MF_BYCOMMAND | (m_zoom > 1 ? MF_ENABLED : MF_GRAYED));
        m_planMenu.EnableMenuItem(ID_PLAN_ZOOM_IN, MF_BYCOMMAND | (m_zoom < kMaxZoom ? MF_ENABLED : MF_GRAYED));
    }
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    // The main menu is shared by the frames, so its view commands are live only while this plan's
    // frame is the active one.
    const bool active = FrameActive();
    frame->EnableMenuCommand(ID_ZOOM_OUT, active && m_zoom > 1);
    frame->EnableMenuCommand(ID_ZOOM_IN, active && m_zoom < kMaxZoom);
    for (UINT id : {ID_SHOW_GRID, ID_SNAP, ID_ALIGN_SCALE}) frame->EnableMenuCommand(id, active);
    frame->EnableMenuCommand(ID_UNDO_DRAG, active && m_undoOffered);
}

void CPlanWnd::OfferUndo(bool offer) {
    // The offer is remembered even when another frame is active, so UpdateCommandStates can enable
    // the command once this frame is activated.
    m_undoOffered = offer;
    if (CMainFrame* frame = MainFrame()) frame->EnableMenuCommand(ID_UNDO_DRAG, offer && FrameActive());
}

void CPlanWnd::UpdateScreenGeometry() {
    CLandfillModel& m = Model();
    // Drawing reuses the boxes kept in the phases and points, so after a change of scale or origin
    // they would appear at their old places until this has run.
    const PlanScale scale = m.GetPlanScale();
    m.UpdatePhaseRects(scale);
    for (CPlanPoint& p : m.m_planPoints) p.UpdateScreenBox(scale);
}

void CPlanWnd::Redraw() {
    // RDW_UPDATENOW paints before the call returns, so callers bring the view state and the screen
    // boxes up to date first.
    if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CPlanWnd::RefreshGeometry() {
    if (m_updatingView) return;
    UpdateViewState();
    UpdateScreenGeometry();
    Redraw();
}

bool CPlanWnd::ZoomIn() {
    if (m_zoom >= kMaxZoom) return false;
    CLandfillModel& m = Model();
    // From the widest level the top-left corner stays; otherwise the centre.
    if (m_zoom > 1) {
        // A quarter of the old view keeps the centre: origin 100 and width 400 have their centre
        // at 300, and so do origin 200 and width 200. The origins must therefore move before the
        // sizes are halved.
        m.m_viewOriginY = std::max(0.0, m.m_viewOriginY + m.m_viewHeight / 4);
        m.m_viewOriginX = std::max(0.0, m.m_viewOriginX + m.m_viewWidth / 4);
    }
    m_zoom *= 2;
    m.m_viewHeight /= 2;
    m.m_viewWidth /= 2;
    // The scale is halved together with the view size, so their quotient, the window's size in
    // pixels, stays the same.
    m.m_metresPerPixelX /= 2;
    m.m_metresPerPixelY /= 2;
    UpdateViewState();
    UpdateScreenGeometry();
    Redraw();
    return true;
}

bool CPlanWnd::ZoomOut() {
    if (m_zoom <= 1) return false;
    CLandfillModel& m = Model();
    m_zoom /= 2;
    // The reverse of ZoomIn, again with the old width: origin 200 and width 200 become origin 100
    // and width 400, centre 300. Near the left or top edge the limit at 0 wins and the centre
    // shifts.
    m.m_viewOriginX = std::max(0.0, m.m_viewOriginX - m.m_viewWidth / 2);
    m.m_viewOriginY = std::max(0.0, m.m_viewOriginY - m.m_viewHeight / 2);
    m.m_viewWidth *= 2;
    m.m_viewHeight *= 2;
    m.m_metresPerPixelX *= 2;
    m.m_metresPerPixelY *= 2;
    UpdateViewState();
    UpdateScreenGeometry();
    Redraw();
    return true;
}

namespace {

// The scroll position after a scroll code on a bar of 0 to 100; -1 for a code that moves nothing.
int ScrolledPosition(UINT code, UINT pos, int current) {
    // The vertical codes have the same values as the horizontal ones, SB_LINEUP being SB_LINELEFT
    // for example, so one switch serves both bars.
    switch (code) {
    case SB_LINELEFT: return std::max(0, current - 2);
    case SB_LINERIGHT: return std::min(100, current + 2);
    case SB_PAGELEFT: return std::max(0, current - 10);
    case SB_PAGERIGHT: return std::min(100, current + 10);
    case SB_LEFT: return 0;
    case SB_RIGHT: return 100;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // The position arrives as 16 bits without a sign. The cast restores it, so 65535 becomes
        // -1 and is ignored.
        const int given = static_cast<short>(pos);
        return given < 0 ? -1 : given;
    }
    default: return -1;
    }
}

}  // namespace

void CPlanWnd::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    const int p = ScrolledPosition(code, pos, GetScrollPos(SB_HORZ));
    if (p < 0) return;
    CLandfillModel& m = Model();
    // Position 25 on a 1000 m site puts the origin at 250 m. The bar's thumb is moved later, by
    // UpdateViewState inside RefreshGeometry.
    m.m_viewOriginX = p * m.m_worldWidth * 0.01;
    RefreshGeometry();
}

void CPlanWnd::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    const int p = ScrolledPosition(code, pos, GetScrollPos(SB_VERT));
    if (p < 0) return;
    CLandfillModel& m = Model();
    m.m_viewOriginY = p * m.m_worldHeight * 0.01;
    RefreshGeometry();
}

void CPlanWnd::OnSize(UINT, int cx, int cy) {
    Default();
    CRect client;
    GetClientRect(&client);
    // Stored as left, right, top, bottom, which is not the order of a CRect; AquiferRect
    // rearranges them. A client area of 1000 by 600 gives 400 to 615 across and 492 to 543 down.
    m_aquiferRect[0] = 0.4 * cx;
    m_aquiferRect[1] = 0.4 * cx + 0.215 * cx;
    m_aquiferRect[2] = 0.82 * cy;
    m_aquiferRect[3] = 0.82 * cy + 0.085 * cy;
    m_clientWidth = client.Width();
    m_clientHeight = client.Height();
    CLandfillModel& m = Model();
    // The scale is left alone, so a larger window shows more of the site instead of enlarging it.
    m.m_viewWidth = m.PixelsToMetresX(client.right);
    m.m_viewHeight = m.PixelsToMetresY(client.bottom);
    // The visible area changed with the size.
    UpdateViewState();
}

CRect CPlanWnd::AquiferRect() const {
    return CRect(Px(m_aquiferRect[0]), Px(m_aquiferRect[2]), Px(m_aquiferRect[1]), Px(m_aquiferRect[3]));
}

void CPlanWnd::OnPaint() {
    // Constructed ahead of the test below because it validates the update region; otherwise a
    // nested WM_PAINT would keep coming back.
    CPaintDC dc(this);
    // DrawPlume handles messages, so a second paint can arrive inside the first. It draws nothing
    // and only leaves a note, which the outer paint honours at its end.
    if (m_painting) {
        m_repaintWanted = true;
        return;
    }
    // A minimised window has no client area to draw in.
    if (m_clientWidth <= 0 || m_clientHeight <= 0) return;
    // Set after the early return, so a window without a client area cannot leave the flag standing
    // and block later paints.
    m_painting = true;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CLandfillModel& m = Model();

    if (m_background.GetSafeHandle()) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&m_background);
        const CSize size = m_background.GetSize();
        dc.StretchBlt(0, 0, Px(m_clientWidth), Px(m_clientHeight), &memory, 0, 0, size.cx, size.cy, SRCCOPY);
        memory.SelectObject(old);
    }
    DrawAquiferButton(&dc);
    // Drawn before the phases, whose fills then cover the lines.
    if (m.m_showGrid) DrawPlanGrid(dc, m, 0, 0, m_clientWidth, m_clientHeight);

    // The site's frame: from its top-left to its bottom-right corner.
    const CRect site(Px((0 - m.m_viewOriginX) / m.m_metresPerPixelX),
                     Px((m.m_worldHeight - m.m_worldHeight - m.m_viewOriginY) / m.m_metresPerPixelY),
                     Px((m.m_worldWidth - m.m_viewOriginX) / m.m_metresPerPixelX),
                     Px((m.m_worldHeight - 0 - m.m_viewOriginY) / m.m_metresPerPixelY));
    CBrush black(RGB(0, 0, 0));
    // The edges may lie outside the window: for a site 1000 m wide, an origin of 200 and 2 metres
    // per pixel, the left edge is at -100 and the right one at 400.
    dc.FrameRect(&site, &black);

    for (size_t i = 0; i < m.PhaseListSize(); ++i) DrawPhase(dc, m, m.PhaseAt(i), true, false);
    // Read once, so the background mode set for the plume is also reset if the state changes while
    // the plume is being drawn.
    const bool plume = m.m_plumeState == PlumeState::Done;
    if (plume) {
        DrawPlume(&dc, m);
        // The plume lies under the aquifer button, the outlines and the names, which keep a white
        // ground to be read on any class colour; messages handled while it was drawn may have
        // changed the phases.
        DrawAquiferButton(&dc);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(255, 255, 255));
        for (size_t i = 0; i < m.PhaseListSize(); ++i) DrawPhaseOutline(dc, m, m.PhaseAt(i));
    }
    // The points come after the plume and the phases, so neither can hide them.
    for (size_t i = 0; i < m.m_planPoints.size(); ++i) DrawPlanPoint(dc, m, m.m_planPoints[i], true, false);
    if (plume) dc.SetBkMode(TRANSPARENT);
    if (m_clientWidth > 10) DrawScaleBar(&dc, m);

    dc.SetBkMode(oldMode);
    m_painting = false;
    Owner().SetWindowTitles();
    if (m_repaintWanted) {
        m_repaintWanted = false;
        // Invalidate only marks the window; the new paint comes as a later message, when
        // m_painting is already clear.
        Invalidate(TRUE);
    }
}

// Looks for a place, in screen coordinates, where a window of the given size covers no plan point.
// The middle of the main window is tried first, then the plan's corners from bottom right to top
// left. When every spot is blocked the result is false and topLeft is untouched.
bool CPlanWnd::SpotClearOfPoints(CSize size, CPoint& topLeft) {
    if (!m_hWnd) return false;
    CLandfillModel& m = Model();
    CClientDC dc(this);
    std::vector<CRect> points;
    for (CPlanPoint& p : m.m_planPoints) {
        // The box may not have been worked out yet if nothing has been drawn.
        if (!p.HasScreenBox()) p.UpdateScreenBox(m.GetPlanScale());
        CRect r = p.m_screenBox;
        // The receptor's name stands at its lower right, as DrawPlanPoint puts it.
        if (p.m_index == 0 && !p.m_name.empty()) {
            const CSize text = dc.GetTextExtent(p.m_name.c_str(), static_cast<int>(p.m_name.size()));
            r.right += 2 + text.cx;
            r.bottom += text.cy;
        }
        r.InflateRect(4, 4);
        // The boxes are in client pixels but the candidate spots are in screen pixels, so they are
        // converted before the comparison.
        ClientToScreen(&r);
        points.push_back(r);
    }
    // Room for the title bar the window manager puts above the window.
    constexpr int kTitleBar = 32, kMargin = 16;
    CRect plan;
    GetClientRect(&plan);
    ClientToScreen(&plan);
    std::vector<CPoint> spots;
    if (CMainFrame* frame = MainFrame()) {
        CRect main;
        frame->GetWindowRect(&main);
        const CPoint middle = main.CenterPoint();
        spots.push_back({middle.x - size.cx / 2, middle.y - size.cy / 2});
    }
    const int left = plan.left + kMargin, right = plan.right - kMargin - size.cx;
    // Only the top spots need the extra room for the title bar, which stands above the given
    // position.
    const int top = plan.top + kMargin + kTitleBar, bottom = plan.bottom - kMargin - size.cy;
    for (const CPoint& corner : {CPoint{right, bottom}, CPoint{left, bottom}, CPoint{right, top}, CPoint{left, top}})
        spots.push_back(corner);
    for (const CPoint& spot : spots) {
        // The tested area reaches 32 pixels above the spot, so a point hidden by the title bar
        // alone also rules it out.
        const CRect area(spot.x, spot.y - kTitleBar, spot.x + size.cx, spot.y + size.cy);
        const bool clear = std::none_of(points.begin(), points.end(), [&](const CRect& r) {
            CRect common;
            return common.IntersectRect(area, r);
        });
        if (clear) {
            topLeft = spot;
            return true;
        }
    }
    return false;
}

void CPlanWnd::DrawAquiferButton(CDC* dc) {
    CBitmap& picture = m_aquiferHot ? m_aquiferButtonHotBitmap : m_aquiferButtonBitmap;
    DrawMaskedPicture(*dc, AquiferRect(), picture, m_aquiferButtonMask);
}

void CPlanWnd::DrawScaleBar(CDC* dc, const CLandfillModel& m) {
    // The bar is one grid cell long, so its label is the grid spacing.
    const double g = m.m_gridSpacing / m.m_metresPerPixelX;
    // The pixels of 2 m set the reach of the end marks above and below the bar; the tenth marks
    // reach half as far.
    const double t = m.MetresToPixelsY(2);
    const std::string label = FormatText("%dm", static_cast<int>(m.m_gridSpacing));

    // Starts a tenth of the way across, or further left to centre a long bar: in 1000 pixels, a
    // bar of 200 starts at 100 and one of 900 at 50.
    double x0 = std::min((m_clientWidth - g) / 2, m_clientWidth / 10);
    double y0 = m_clientHeight - m_clientHeight / 20;
    // With 40 pixel cells, a start of 100 moves back to 80. The test on g keeps a zero or infinite
    // cell out of the division.
    if (!m_scaleNotAligned && g > 0 && std::isfinite(g)) {
        // On grid lines.
        x0 = std::floor(x0 / g) * g;
        y0 = std::floor(y0 / g) * g;
    }
    const double x1 = x0 + g;

    dc->MoveTo(Px(x0), Px(y0 - g));
    // Continues from the end of the previous stroke, so the upright and the base form one corner
    // at x0, y0.
    dc->LineTo(Px(x0), Px(y0));
    dc->LineTo(Px(x1), Px(y0));
    const CSize labelSize = dc->GetTextExtent(label.c_str(), static_cast<int>(label.size()));
    dc->TextOut(Px((x0 + x1) / 2) - labelSize.cx / 2, Px(y0 + t / 2), label.c_str(), static_cast<int>(label.size()));
    dc->MoveTo(Px(x0), Px(y0 - t));
    dc->LineTo(Px(x0), Px(y0 + t));
    dc->MoveTo(Px(x1), Px(y0 - t));
    dc->LineTo(Px(x1), Px(y0 + t));

    const CSize hash = dc->GetTextExtent("#", 1);
    dc->TextOut(Px(x0 - hash.cx), Px(y0 - g - hash.cy), "y", 1);
    // A bar without a positive length, or with NaN for one, gets no tenth marks.
    if (x1 > 0 && x0 < x1) {
        // Tenths; the count is bounded so that a step lost in rounding cannot keep going.
        double x = x0;
        for (int tick = 0; tick <= 10; ++tick) {
            x += g / 10;
            dc->MoveTo(Px(x), Px(y0 - t / 2));
            dc->LineTo(Px(x), Px(y0 + t / 2));
            // Tested after drawing, so the mark that reaches x1 is still made.
            if (!(x < x1)) break;
        }
    }
    dc->TextOut(Px(x1 + hash.cx / 4.0), Px(y0 - hash.cy), "x", 1);
}

bool CPlanWnd::DrawPlume(CDC* dc, const CLandfillModel& m) {
    // True means the drawing ran to its end, even with nothing to show; false means the plume was
    // dropped on the way.
    if (m.m_plumeGrid.empty()) return true;
    const size_t columns = m.m_plumeGrid.size();
    const size_t rows = m.m_plumeGrid.front().size();

    const double c = m.m_plumeCellSize;
    const double x0 = (m.m_plumeOrigin[0] - m.m_viewOriginX) / m.m_metresPerPixelX;
    // Rows count upwards from the plume's origin while pixels count downwards, so y falls as the
    // row number rises.
    const double y0 = (m.m_worldHeight - m.m_plumeOrigin[1] - m.m_viewOriginY) / m.m_metresPerPixelY;
    const double cw = m.MetresToPixelsX(c), ch = m.MetresToPixelsY(c);
    const double W = m.MetresToPixelsX(m.m_viewWidth), H = m.MetresToPixelsY(m.m_viewHeight);

    // The first column and row inside the view; the skips are bounded by the grid's size.
    size_t i = 0;
    double x = x0;
    // With a start of -25 and cells 10 wide, x goes through -15 and -5 to 5, and drawing begins at
    // column 3. A cell whose centre is left of the window is skipped even if part of it would
    // show.
    while (i < columns && x < 0) {
        x += cw;
        ++i;
    }
    size_t firstRow = 0;
    double firstY = y0;
    while (firstRow < rows && firstY > H) {
        firstY -= ch;
        ++firstRow;
    }
    if (x > W) return true;

    // The drawing handles messages as it goes, but no input: a command or a close run from
    // inside the paint would pull the window or the grid from under it.
    ModalInputScope noInput(nullptr);
    for (; i < columns && x <= W; ++i, x += cw) {
        double y = firstY;
        for (size_t j = firstRow; j < rows && y >= 0; ++j, y -= ch) {
            // Checked before each cell, because the messages handled after the previous one may
            // have cleared the plume.
            if (m.m_plumeState == PlumeState::None) return false;
            // A message handled after the last cell may have started a run that rebuilt the grid.
            if (i < m.m_plumeGrid.size() && j < m.m_plumeGrid[i].size()) {
                const int cls = m.m_plumeGrid[i][j];
                // A class outside the colour table leaves its cell unpainted, and the test also
                // protects the index.
                if (cls >= 0 && cls < CLandfillModel::kPlumeClassCount)
                    DrawPlumeCell(*dc, x, y, cw, ch, m.m_plumeColours[static_cast<size_t>(cls)]);
            }
            // Keeps the program responding during a long drawing. Paint messages for this window
            // that arrive here are put off by m_painting in OnPaint.
            PumpMessages();
        }
    }
    return true;
}
