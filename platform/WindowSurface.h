#pragma once
// The back buffer of a window. The program draws into it through paint and client contexts, in a
// paint or at any other time (drag outlines, drawing while a calculation pumps messages); the
// widget only shows it. Invalidated areas are collected and painted later, as one paint message.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>

#include "base/DrawDevice.h"
#include "base/Geometry.h"

class CWindowSurface : public QObject {
    Q_OBJECT
public:
    // A see-through surface starts clear and lets the parent show where nothing was drawn.
    explicit CWindowSurface(QWidget* widget, bool seeThrough = false);
    ~CWindowSurface() override;

    QWidget* Widget() const { return m_widget; }
    // Called for a pending paint; it should begin and end a paint. Whatever it does, the area
    // counts as painted afterwards, so an ignored paint does not come back at once.
    void SetPaintHandler(std::function<void()> handler) { m_onPaint = std::move(handler); }

    // Keeps what was drawn at the top left; new area is white until painted.
    void Resize(int width, int height);
    CSize Size() const { return CSize(m_image->width(), m_image->height()); }
    const QImage& Image() const { return *m_image; }

    void Invalidate(const CRect* rect, bool erase);
    void Validate(const CRect* rect);
    bool HasUpdate() const { return !m_invalid.isEmpty(); }
    CRect UpdateBox() const;
    bool EraseWanted() const { return m_erase; }

    bool SeeThrough() const { return m_seeThrough; }
    // Takes the update area for a paint: its box and whether the background is to be erased.
    CRect BeginPaint(bool* erase);

    // A device on the current buffer; contexts that exist at once share it.
    std::shared_ptr<CDrawDevice> Device();
    // Shows what was drawn (after a context ends).
    void Present();
    // Paints now when an update is pending and the widget is visible.
    void PaintNow();
    // Asks for a paint of what is pending (a window that has just become visible).
    void RequestPaint() {
        if (HasUpdate()) SchedulePaint();
    }

    // For the widget's paint event.
    void Show(QPainter& painter, const QRect& area) const;

protected:
    bool event(QEvent* e) override;

private:
    void SchedulePaint();
    QImage NewImage(int width, int height) const;
    QPointer<QWidget> m_widget;
    std::shared_ptr<QImage> m_image;
    std::weak_ptr<CDrawDevice> m_device;
    QRegion m_invalid;
    bool m_erase = false;
    bool m_paintPosted = false;
    bool m_inPaint = false;
    int m_beginPaints = 0;
    bool m_seeThrough = false;
    std::function<void()> m_onPaint;
};
