#pragma once
// The small picture of a distribution type's shape in the distribution dialog.
#include <vector>

#include "model/Distribution.h"
#include "platform/Wnd.h"

class CDistributionPreviewWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kControlId = 1234;

    CDistributionPreviewWnd() = default;

    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);
    void SetType(DistributionType type);
    // Draws the shape through a context of its own, at once.
    void Draw();
    void OnPaint();

    DistributionType m_type = SINGLE;
};

// The filled outline drawn for a preview type in a client rectangle.
std::vector<CPoint> PreviewPolygon(DistributionType type, const CRect& client);
