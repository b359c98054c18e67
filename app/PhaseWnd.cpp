/*
 * Builds the phase view out of child windows, a tab strip, three frames and the link labels, at
 * fixed client pixels, and paints the pictures itself. The phase index travels both ways: gaining
 * focus copies the model's m_currentPhase to the tabs, and OpenComponentDialog copies the selected
 * tab back to the model before a dialog runs. The tabs hold copies of the phase names, so
 * RefreshTabs has to run after the phase list changes. An accepted change ends in the main frame's
 * menus, where saving is enabled and the result commands are withdrawn.
 */
#include "app/PhaseWnd.h"

#include <algorithm>
#include <iterator>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PhaseLinkDialogs.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/PhaseIdentity.h"
#include "platform/Cursors.h"
#include "platform/WindowDC.h"
#include "platform/WindowPaint.h"

namespace {

ComponentDialogRunner g_runner;

// The middle of the frames, where each link is centred.
constexpr int kLinkCentreX = 267;

}  // namespace

void SetComponentDialogRunner(ComponentDialogRunner runner) { g_runner = std::move(runner); }

BEGIN_MESSAGE_MAP(CPhaseWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_SETFOCUS()
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CPhaseWnd::CPhaseWnd()
    : m_pictureRects{CRect(6, 27, 536, 382), CRect(6, 394, 536, 510), CRect(6, 520, 536, 649)},
      m_frameRects{CRect(4, 2, 538, 25), CRect(4, 25, 538, 384), CRect(4, 391, 538, 512), CRect(4, 518, 538, 651)} {
    // Picture i is drawn in m_pictureRects[i]. m_frameRects has one entry more, the tab strip at
    // 0, so the frame around picture i is m_frameRects[i + 1].
    m_pictures[0].LoadBitmap(IDB_LANDFILL);
    m_pictures[1].LoadBitmap(IDB_VERTICAL_PATHWAY);
    m_pictures[2].LoadBitmap(IDB_AQUIFER);
}

BOOL CPhaseWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    // CPhaseFrame asks for WS_BORDER when it creates this window; it is removed here so that the
    // sunken client edge is the only border.
    cs.style &= ~static_cast<LONG>(WS_BORDER);
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadStandardCursor(IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

int CPhaseWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH, m_frameRects[0], this, IDC_TABS)) return -1;
    m_tabs.ShowWindow(SW_SHOW);
    // Replaced by the phases' names once a model is there.
    m_tabs.InsertItem(0, "test");
    const UINT frameIds[3] = {IDC_FRAME, IDC_FRAME, IDC_LAST_FRAME};
    for (int i = 0; i < 3; ++i) {
        // A disabled child takes no mouse input, so moves over the pictures still reach this
        // window's OnMouseMove.
        if (!m_frames[i].Create(nullptr, nullptr, WS_CHILD | WS_DISABLED | WS_DLGFRAME, m_frameRects[i + 1], this,
                                frameIds[i]))
            return -1;
        m_frames[i].ShowWindow(SW_SHOW);
    }

    // All labels exist before the first Create, because a window stays tied to the address of its
    // object. Growing the vector later could move the labels away from their windows.
    m_links.assign(kLinkCount, CLinkLabelWnd());
    CClientDC dc(this);
    for (int i = 0; i < kLinkCount; ++i) {
        CLinkLabelWnd& link = m_links[static_cast<size_t>(i)];
        const PhaseLinkInfo& place = kPhaseLinks[static_cast<size_t>(i)];
        link.m_text = theLanguageTable.GetText(place.textId);
        // The width is that of the translated text, so the label fits any language. A text 101
        // wide runs from 267 - 50 = 217 to 318.
        const int w = dc.GetTextExtent(link.m_text.c_str(), static_cast<int>(link.m_text.size())).cx;
        const CRect rect(kLinkCentreX - w / 2, place.top, kLinkCentreX - w / 2 + w, place.bottom);
        // Identifiers run on from 104, so the eighth link has 111; other children must stay out of
        // that range.
        link.Create(nullptr, nullptr, WS_CHILD, rect, this, IDC_FIRST_LINK + static_cast<UINT>(i));
        link.m_index = i;
        // On the dark pictures: white, and a light yellow when hot that stands out as well.
        if (place.white) {
            link.SetNormalColour(RGB(255, 255, 255));
            link.SetHotColour(RGB(255, 224, 64));
        }
    }
    for (CLinkLabelWnd& link : m_links) link.ShowWindow(SW_SHOW);
    return 0;
}

void CPhaseWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // A minimised window has no client area to draw in.
    if (client.IsRectEmpty()) return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    for (int i = 0; i < 3; ++i) {
        CBitmap& picture = m_pictures[i];
        // A picture that did not load is left out, and the others are still drawn.
        if (!picture.GetSafeHandle()) continue;
        const CRect& r = m_pictureRects[i];
        const CSize size = picture.GetSize();
        CBitmap* old = memory.SelectObject(&picture);
        dc.StretchBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, size.cx, size.cy, SRCCOPY);
        // The bitmap is taken out of the memory DC again, since one still selected can be neither
        // deleted nor selected into another DC.
        memory.SelectObject(old);
    }
    theApp.SetWindowTitles();
}

BOOL CPhaseWnd::OnEraseBkgnd(CDC* pDC) {
    if (!pDC) return FALSE;
    CRect box;
    pDC->GetClipBox(&box);
    // The system owns this brush, so it is put back after use but not deleted.
    CBrush* old = pDC->SelectObject(CBrush::FromHandle(GetSysColorBrush(COLOR_SCROLLBAR)));
    pDC->PatBlt(box.left, box.top, box.Width(), box.Height(), PATCOPY);
    pDC->SelectObject(old);
    return TRUE;
}

// The links are windows of their own, so a move that arrives here means that the pointer is on
// none of them.
void CPhaseWnd::OnMouseMove(UINT, CPoint) { HighlightLink(-1); }

void CPhaseWnd::OnSetFocus(CWnd*) {
    Default();
    CLandfillModel& model = theApp.m_model;
    // An index of -1 would select no tab, so the first phase becomes current before the tabs
    // follow.
    if (model.m_currentPhase == -1) model.m_currentPhase = 0;
    m_tabs.SetCurSel(model.m_currentPhase);
}

BOOL CPhaseWnd::OnHelpInfo(HELPINFO* info) {
    // Help asked for on a menu item opens nothing here, yet it too is reported as handled.
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}

void CPhaseWnd::RefreshTabs() {
    if (!m_tabs.m_hWnd) return;
    // Read before DeleteAllItems, which loses the selection. If no tab was selected this is -1,
    // and the first one is chosen below.
    const int selected = m_tabs.GetCurSel();
    m_tabs.DeleteAllItems();
    const CLandfillModel& model = theApp.m_model;
    for (size_t i = 0; i < model.PhaseListSize(); ++i)
        m_tabs.InsertItem(static_cast<int>(i), model.PhaseIdentity(i).m_name.c_str());
    m_tabs.SetCurSel(selected < 0 ? 0 : selected);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Does not make the link at index hot; it only cools the others and records the index.
void CPhaseWnd::HighlightLink(int index) {
    for (size_t i = 0; i < m_links.size(); ++i)
        if (static_cast<int>(i) != index) m_links[i].ClearHot();
    m_hoveredLink = index;
}

void CPhaseWnd::OpenComponentDialog(int link) {
    CLandfillModel& model = theApp.m_model;
    const int last = static_cast<int>(model.PhaseListSize()) - 1;
    // Every dialog may look at the current phase; without one there is nothing to edit.
    const std::optional<PhaseLink> chosen = PhaseLinkAt(link);
    // The test for an empty list must come before the clamp, whose upper bound would otherwise be
    // -1, below its lower bound of 0.
    if (last < 0 || !chosen) return;
    // With three phases last is 2, and a GetCurSel of -1, no tab selected, becomes 0. This is set
    // before the dialog runs because RunComponentDialog picks its phase by m_currentPhase.
    model.m_currentPhase = std::clamp(m_tabs.GetCurSel(), 0, last);

    const INT_PTR result = g_runner ? g_runner(*chosen, model) : RunComponentDialog(*chosen, model);
    // Both are needed: after Cancel, or after OK on an unmodified model, the menus stay as they
    // are. Otherwise the results no longer belong to the input, so their commands go while saving
    // and printing the model come on.
    if (result == IDOK && model.IsModified()) {
        if (CMainFrame* frame = theApp.MainFrame()) {
            frame->EnableMenuCommand(ID_FILE_SAVE, true);
            frame->EnableMenuCommand(ID_PRINT_MODEL, true);
            frame->EnableMenuCommand(ID_PRINT_RESULTS, false);
            frame->UpdateResultMenus(false);
        }
    }
    // The mouse left the link for the dialog, and no move over the panel will say so.
    HighlightLink(-1);
    if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
