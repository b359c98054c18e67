#pragma once
// The phase view's window: a tab per phase over three cross-section pictures, and eight text
// links on them that open the input dialog of a component for the selected tab's phase or for
// the whole model.
#include <functional>
#include <vector>

#include "app/LinkLabelWnd.h"
#include "app/PhaseLink.h"
#include "base/GdiObjects.h"
#include "platform/Controls.h"
#include "platform/Wnd.h"
#include "resources/PhaseResourceIds.h"

class CLandfillModel;

class CPhaseWnd : public CWnd, public CPhaseWndIds {
public:
    enum : UINT { IDC_TABS = 101, IDC_FRAME = 102, IDC_LAST_FRAME = 103, IDC_FIRST_LINK = 104 };
    static constexpr int kLinkCount = static_cast<int>(kPhaseLinks.size());
    static constexpr UINT kHelpContext = 2000;

    CPhaseWnd();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    BOOL OnHelpInfo(HELPINFO* info);

    // The tabs again from the phase names, keeping the selected index where it still exists.
    void RefreshTabs();
    // Clears every hot link but that one; -1 clears them all.
    void HighlightLink(int index);
    // Runs the link's dialog for the selected tab's phase; an accepted change greys the results.
    void OpenComponentDialog(int link);

    CTabCtrl m_tabs;
    CWnd m_frames[3];
    CBitmap m_pictures[3];
    CRect m_pictureRects[3];
    CRect m_frameRects[4];
    std::vector<CLinkLabelWnd> m_links;
    int m_hoveredLink = -1;

    DECLARE_MESSAGE_MAP()
};

// How a link's dialog is run: RunComponentDialog unless a test put another in its place.
using ComponentDialogRunner = std::function<INT_PTR(PhaseLink link, CLandfillModel& model)>;
// An empty runner puts RunComponentDialog back.
void SetComponentDialogRunner(ComponentDialogRunner runner);
