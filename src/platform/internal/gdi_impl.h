// Toolkit side of the drawing objects: what a GDI handle points at and the state of a device context.
// Included only by platform .cpp files.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi.h"

enum class GdiKind { Pen, Brush, Font, Bitmap };

struct GdiObj {
    GdiKind kind;
    int refs = 1;
    bool stock = false;  // never freed
    // pen / brush
    QColor color;
    int penStyle = PS_SOLID;
    int penWidth = 1;
    bool nullBrush = false;
    // font: the toolkit's font is made from logfont when first asked for. Making one measures it (a
    // positive height is a cell height), and many fonts are made at start for windows not yet shown.
    LOGFONT logfont{};
    const QFont& Font();
    void SetFont(const QFont& f) {
        font = f;
        fontMade = true;
    }
    // bitmap (also the drawing surface of a window)
    QImage image;
    // A window's surface is made when first drawn on: this makes it (see gdi::Pixels).
    std::function<void()> realise;
    // A window's drawing area while the window paints straight into the toolkit's buffer (no image of
    // its own): drawing goes here instead of into image.
    QPaintDevice* device = nullptr;
    // The size of a window's drawing area, known before its image is made.
    std::function<QSize()> extent;
    bool monochrome = false;
    // the permanent wrapper (a CGdiObject that owns this), and the temporary one FromHandle hands out
    CGdiObject* owner = nullptr;
    CGdiObject* temp = nullptr;

    explicit GdiObj(GdiKind k) : kind(k) {}
    ~GdiObj();

  private:
    QFont font;
    bool fontMade = false;
};

namespace gdi {
GdiObj* NewObj(GdiKind k);
void AddRef(GdiObj* o);
void Release(GdiObj* o);
QColor ToQColor(COLORREF c);
COLORREF ToColorRef(QColor c);
QFont MakeQFont(const LOGFONT& lf);
GdiObj* StockObj(int which);
// The default font of controls created without WM_SETFONT and of device contexts.
GdiObj* DefaultFont();
// The font a one-line caption is drawn in so that all of it shows within room pixels: the font itself
// when the text fits; else the narrow face of its family (Liberation Sans Narrow beside Liberation Sans),
// then a smaller size of it (down to two thirds), then condensed (down to half width) as far as needed.
QFont FitTextFont(const QFont& font, const QString& text, int room);
// The lines of a text as Windows' text drawing breaks them: at CR LF, at a lone CR and at a lone LF.
QStringList TextLines(const QString& text);
// The text on one line: each line break (CR LF, CR or LF) becomes one blank.
QString OneLine(const QString& text);
// A device context drawing onto a window's surface (CPaintDC / CClientDC use it).
void BindToSurface(CDC* dc, GdiObj* surface, const QRegion* clip);
QImage* TargetImage(CDC* dc);
// The pixels of a bitmap, a window's surface made first if it has none yet.
QImage& Pixels(GdiObj* o);
// The rectangle a DC's target covers, without making a window's image for it.
QRect Extent(GdiObj* o);
}  // namespace gdi
