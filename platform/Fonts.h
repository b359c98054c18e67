#pragma once
// Fonts of the drawing layer on Qt: faces the program names ("Arial", "MS Sans Serif", "Times New
// Roman", "Courier New") resolve to the metric-compatible Liberation families; a positive height is
// the cell height (ascent plus descent), a negative one the character (em) height, in device pixels.
#include <QFont>
#include <QString>
#include <string>

#include "base/DrawDevice.h"
#include "base/GdiObjects.h"

class QPaintDevice;
class QPainter;

// Registers the Liberation font files with the application, once a GUI application exists, so that
// those families are drawn wherever fontconfig would put another face for "Arial" or for them.
void RegisterProgramFonts();
QString ResolveFaceName(const std::string& face);
// The font the dialog templates were laid out with: Liberation Sans at 11 pixels.
QFont DialogFont();
QFont ResolveFont(const LOGFONT& lf);
// Measured on the given device (null: the default screen metrics).
CSize QtTextExtent(const std::string& text, const LOGFONT& lf, QPaintDevice* device);
TEXTMETRIC QtTextMetrics(const LOGFONT& lf, QPaintDevice* device);
// Text with its cell's top-left at topLeft; the opaque background is the caller's.
void DrawQtText(QPainter& painter, CPoint topLeft, const std::string& text, const TextStyle& style,
                QPaintDevice* device);
