// Device contexts and drawing objects over QPainter. Each drawing call opens a painter on the DC's
// target image for its own duration, so any number of DCs may draw on the same window or bitmap.
#include "platform/gdi.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/app.h"
#include "platform/internal/gdi_impl.h"

// Implements GDI device contexts, pens, brushes, fonts and bitmaps on top of QPainter. Drawing
// objects are reference-counted GdiObj records; a CGdiObject wrapper holds one reference and a
// DcState one for each slot an object is selected in, so a deleted object lives on until the last
// DC lets go of it. Stock objects are shared and stay outside the counting. A drawing call opens a
// Painter on the state's target, which applies clipping and origin, then turns the selected
// objects into toolkit pens, brushes and fonts. Blits fetch their source picture before that
// painter is opened.
struct DcState {
    GdiObj* target = nullptr;  // the image drawn on (referenced)
    GdiObj* pen = nullptr;     // selected objects (referenced)
    GdiObj* brush = nullptr;
    GdiObj* font = nullptr;
    GdiObj* bitmap = nullptr;  // memory DCs: the selected bitmap (== target)
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT align = TA_LEFT | TA_TOP;
    // The current position in logical coordinates, that is, before origin is added.
    QPoint pos;
    // Added to logical coordinates by the painter's translation; code that reads pixels or builds
    // clip regions has to add it itself.
    QPoint origin;
    bool hasBaseClip = false;  // the paint region of a CPaintDC (device coordinates)
    QRegion baseClip;
    bool hasClip = false;  // clipping added by the program (device coordinates)
    QRegion clip;
    bool memory = false;
    // Snapshots made by SaveDC, oldest first. Only the live state has entries here, as CopyState
    // clears the list of a snapshot.
    std::vector<DcState*> saved;
};

namespace {
// Fonts taller than this many pixels cannot be shown on any screen.
constexpr int kMaxFontPixels = 4096;

// The copied pointers need references of their own. The list of saved states is cleared because
// the live state alone owns those snapshots; a second copy of the pointers would free them twice.
DcState* CopyState(const DcState* s) {
    auto* c = new DcState(*s);
    c->saved.clear();
    for (GdiObj* o : {c->target, c->pen, c->brush, c->font, c->bitmap}) gdi::AddRef(o);
    return c;
}

// Gives back the references of this state and, by recursion, of the snapshots it owns. Null is
// accepted.
void FreeState(DcState* s) {
    if (!s) return;
    for (GdiObj* o : {s->target, s->pen, s->brush, s->font, s->bitmap}) gdi::Release(o);
    for (DcState* sv : s->saved) FreeState(sv);
    delete s;
}

void Replace(GdiObj*& slot, GdiObj* o) {
    // The new object gains its reference before the old one is released, so selecting the object
    // already in the slot cannot delete it in between.
    gdi::AddRef(o);
    gdi::Release(slot);
    slot = o;
}

bool ToolkitReady() { return QGuiApplication::instance() != nullptr; }

// A painter on the DC's target for one drawing call, with the DC's clipping and origin.
struct Painter {
    // Ends painting when the Painter goes out of scope. Qt permits one active painter per image,
    // so a method must not call another drawing method on the same target while its own Painter is
    // open.
    QPainter p;
    bool ok = false;
    // Leaves ok false when there is no state, no target, no pixels or when painting cannot begin;
    // callers test ok before they draw.
    explicit Painter(const DcState* s) {
        if (!s || !s->target) return;
        QPaintDevice* device = s->target->device;
        // A target with its own paint device is drawn on directly. Otherwise the call to Pixels
        // gives a realise hook the chance to run before the image is used.
        if (!device) {
            if (gdi::Pixels(s->target).isNull()) return;
            device = &s->target->image;
        }
        ok = p.begin(device);
        if (!ok) return;
        if (s->hasBaseClip || s->hasClip) {
            // Both regions are in device coordinates. The paint region, or the whole target where
            // there is none, is cut down by the program's clipping, so that clipping can never
            // widen a paint region.
            QRegion r = s->hasBaseClip ? s->baseClip : QRegion(gdi::Extent(s->target));
            if (s->hasClip) r &= s->clip;
            p.setClipRegion(r);
        }
        // Comes after the clip is set: QPainter reads a clip region in the coordinates valid at
        // that moment, and a translation made earlier would shift the region by the origin.
        p.translate(s->origin);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
};

QPen MakePen(const GdiObj* o) {
    if (!o || o->penStyle == PS_NULL) return QPen(Qt::NoPen);
    QPen pen(o->color);
    int w = std::max(1, o->penWidth);
    pen.setWidth(w == 1 ? 0 : w);  // cosmetic one-pixel pen for width 0 and 1
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Dash patterns apply to thin pens only; a pen two or more pixels wide is solid whatever its
    // style. The pattern numbers are alternating dash and gap lengths.
    if (w <= 1) {
        switch (o->penStyle) {
            case PS_DASH:
                pen.setDashPattern({6, 2});
                break;
            case PS_DOT:
                pen.setDashPattern({1, 1});
                break;
            case PS_DASHDOT:
                pen.setDashPattern({6, 2, 1, 2});
                break;
            case PS_DASHDOTDOT:
                pen.setDashPattern({6, 2, 1, 2, 1, 2});
                break;
            default:
                break;
        }
    }
    return pen;
}

QBrush MakeBrush(const GdiObj* o) {
    if (!o || o->nullBrush) return QBrush(Qt::NoBrush);
    return QBrush(o->color);
}

QFont DcFont(const DcState* s) {
    // The system font serves both a DC with no font selected and a missing state, so text can be
    // measured without a DC.
    GdiObj* f = s && s->font ? s->font : gdi::StockObj(SYSTEM_FONT);
    return f->Font();
}

// Degrees counter-clockwise from three o'clock, as QPainter counts them. Screen y grows downwards,
// hence the minus: centre (50,50) and point (50,0) give atan2(50, 0), which is 90.
double AngleOf(double cx, double cy, int x, int y) { return std::atan2(-(y - cy), x - cx) * 180.0 / M_PI; }

// Removes the mnemonic marks: "&File" becomes "File", "A && B" becomes "A & B", and a single '&'
// at the end disappears.
std::string StripPrefix(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

// ---- objects ----

GdiObj::~GdiObj() { delete temp; }

const QFont& GdiObj::Font() {
    // The toolkit font is made at the first use, not on creation, so a font object can be created
    // before the toolkit runs.
    if (!fontMade) SetFont(gdi::MakeQFont(logfont));
    return font;
}

// The wrapper's class follows the kind of the object, which lets the typed FromHandle calls return
// a fitting pointer. The m_temporary mark keeps the wrapper from releasing a reference it does not
// hold.
CGdiObject* MakeTempWrapper(GdiObj* o) {
    CGdiObject* w = nullptr;
    switch (o->kind) {
        case GdiKind::Pen:
            w = new CPen;
            break;
        case GdiKind::Brush:
            w = new CBrush;
            break;
        case GdiKind::Font:
            w = new CFont;
            break;
        case GdiKind::Bitmap:
            w = new CBitmap;
            break;
    }
    w->m_hObject = o;
    w->m_temporary = true;
    return w;
}

GdiObj* gdi::NewObj(GdiKind k) { return new GdiObj(k); }

void gdi::AddRef(GdiObj* o) {
    // Stock objects are not counted, here or in Release, so no number of selections or releases
    // can delete them.
    if (o && !o->stock) ++o->refs;
}

void gdi::Release(GdiObj* o) {
    if (!o || o->stock) return;
    if (--o->refs == 0) delete o;
}

QColor gdi::ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF gdi::ToColorRef(QColor c) { return RGB(c.red(), c.green(), c.blue()); }

// Maps a LOGFONT to one of three installed families and converts its height to a pixel size.
// Width, escapement, orientation and character set have no influence on the result.
QFont gdi::MakeQFont(const LOGFONT& lf) {
    if (!ToolkitReady()) platform::EnsureToolkit();
    // The length is bounded because a name that fills the whole array has no terminating zero.
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    std::string lower;
    for (char c : face) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int pitch = lf.lfPitchAndFamily & 0x3;
    const int family = lf.lfPitchAndFamily & 0xF0;
    QString fam = "Liberation Sans";
    // A fixed pitch decides before any name is looked at. The family bits count only when the face
    // name is empty, so "Arial" with FF_ROMAN stays sans serif, while an empty name with FF_ROMAN
    // becomes Liberation Serif.
    if (pitch == FIXED_PITCH || lower.find("courier") != std::string::npos || lower == "fixedsys" ||
        lower == "terminal" || lower == "consolas" || lower == "lucida console" ||
        (lower.empty() && family == FF_MODERN))
        fam = "DejaVu Sans Mono";
    else if (lower.find("times") != std::string::npos || (lower.empty() && family == FF_ROMAN))
        fam = "Liberation Serif";
    const bool aliased = lf.lfQuality == NONANTIALIASED_QUALITY;
    // Zero or a negative weight means normal; other values are held within 100 to 900.
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 900);
    // The program makes the same few fonts over and over (every paint of many controls): the toolkit's
    // look-up and the cell-height measuring run once per kind, later fonts share the first one's data.
    using Key = std::tuple<QString, bool, int, bool, bool, bool, LONG>;
    static std::map<Key, QFont> made;
    // The key must hold everything that shapes the font below. A property used there but left out
    // here would give a caller an earlier font with the wrong look.
    const Key key{fam,
                  aliased,
                  weight,
                  lf.lfItalic != 0,
                  lf.lfUnderline != 0,
                  lf.lfStrikeOut != 0,
                  std::clamp<LONG>(lf.lfHeight, -kMaxFontPixels, kMaxFontPixels)};
    if (auto it = made.find(key); it != made.end()) return it->second;
    QFont f;
    f.setFamilies({fam});
    f.setStyleStrategy(aliased ? QFont::NoAntialias : QFont::PreferDefault);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    int h = lf.lfHeight;
    h = std::clamp(h, -kMaxFontPixels, kMaxFontPixels);  // no text is taller than a screen
    // A negative height is the em size itself: -11 gives an 11-pixel font.
    if (h < 0) {
        f.setPixelSize(std::max(1, -h));
    } else {
        // A positive height is the cell height (ascent + descent): find the em size that fills it.
        if (h == 0) h = 16;
        f.setPixelSize(h);
        QFontMetrics fm(f);
        int cell = fm.ascent() + fm.descent();
        // Scales by the measured cell: if a 16-pixel font has a cell of 19, then 16 * 16 / 19 is
        // about 13.5 and rounds to 13, whose cell is close to the 16 asked for.
        if (cell > 0) f.setPixelSize(std::max(1, static_cast<int>(std::lround(double(h) * h / cell))));
    }
    made.emplace(key, f);
    return f;
}

// Creates each stock object at its first request and hands out the same one afterwards. An index
// out of range or without a case below gives null.
GdiObj* gdi::StockObj(int which) {
    static GdiObj* objs[20] = {};
    if (which < 0 || which >= 20) return nullptr;
    if (objs[which]) return objs[which];
    GdiObj* o = nullptr;
    // This helper and the next two store the new object in o, which the code after the switch then
    // marks and caches.
    auto brush = [&](COLORREF c, bool null = false) {
        o = new GdiObj(GdiKind::Brush);
        o->color = ToQColor(c);
        o->nullBrush = null;
    };
    auto pen = [&](COLORREF c, int style) {
        o = new GdiObj(GdiKind::Pen);
        o->color = ToQColor(c);
        o->penStyle = style;
    };
    auto font = [&](int height, int weight, BYTE pitch) {
        o = new GdiObj(GdiKind::Font);
        o->logfont.lfHeight = height;
        o->logfont.lfWeight = weight;
        o->logfont.lfPitchAndFamily = pitch;
        std::strcpy(o->logfont.lfFaceName, pitch == FIXED_PITCH ? "Courier New" : "Arial");
    };
    switch (which) {
        case WHITE_BRUSH:
            brush(RGB(255, 255, 255));
            break;
        case LTGRAY_BRUSH:
            brush(RGB(192, 192, 192));
            break;
        case GRAY_BRUSH:
            brush(RGB(128, 128, 128));
            break;
        case DKGRAY_BRUSH:
            brush(RGB(64, 64, 64));
            break;
        case BLACK_BRUSH:
            brush(RGB(0, 0, 0));
            break;
        case NULL_BRUSH:
            brush(0, true);
            break;
        case WHITE_PEN:
            pen(RGB(255, 255, 255), PS_SOLID);
            break;
        case BLACK_PEN:
            pen(RGB(0, 0, 0), PS_SOLID);
            break;
        case NULL_PEN:
            pen(0, PS_NULL);
            break;
        case SYSTEM_FONT:
            font(16, FW_BOLD, VARIABLE_PITCH);
            break;
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            font(-13, FW_NORMAL, FIXED_PITCH);
            break;
        case ANSI_VAR_FONT:
        case DEVICE_DEFAULT_FONT:
        case DEFAULT_GUI_FONT:
            font(-11, FW_NORMAL, VARIABLE_PITCH);
            break;
        // The last slot of the table. CreateCompatibleDC selects this bitmap, and SelectObject
        // returns it when the bitmap selected before no longer exists.
        case 19: {  // the 1x1 monochrome bitmap of a new memory DC
            o = new GdiObj(GdiKind::Bitmap);
            o->image = QImage(1, 1, QImage::Format_RGB32);
            o->image.fill(Qt::black);
            o->monochrome = true;
            break;
        }
        default:
            return nullptr;
    }
    // Set before the object is handed out, so that reference counting and DeleteObject leave it
    // alone from the start.
    o->stock = true;
    objs[which] = o;
    return o;
}

GdiObj* gdi::DefaultFont() { return StockObj(SYSTEM_FONT); }

// Returns the font unchanged if the text fits, is empty or there is no room at all. Otherwise it
// tries a narrower face, then a smaller size, then condensing, and stops at the first step that
// fits. At the lowest stretch of 50 the text may still be wider than room.
QFont gdi::FitTextFont(const QFont& font, const QString& text, int room) {
    if (room <= 0 || text.isEmpty() || QFontMetrics(font).horizontalAdvance(text) <= room) return font;
    QFont fitted = font;
    if (font.families().value(0) == "Liberation Sans") fitted.setFamilies({"Liberation Sans Narrow"});
    auto width = [&] { return QFontMetrics(fitted).horizontalAdvance(text); };
    if (width() <= room) return fitted;
    // Then smaller, in proportion, down to two thirds of the height (and never below 9 pixels) ...
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // Sets the lower end of the search below. For an 18-pixel font, 80 pixels of room and a text
    // 100 wide, this is 12 and the search starts at 18 * 80 / 100 = 14, then tries 13 and 12.
    const int fewest = std::max(9, pixels * 2 / 3);
    for (int px = std::max(fewest, pixels * room / std::max(1, width())); px >= fewest; --px) {
        fitted.setPixelSize(px);
        if (width() <= room || px == fewest) break;
    }
    if (width() <= room) return fitted;
    // ... and only then condensed (the stretch is a percentage of the face's own width).
    int stretch = std::max(50, room * 100 / std::max(1, width()));
    // The computed percentage is an estimate, since glyph widths are rounded; the loop after it
    // lowers the stretch by one until the text fits or 50 is reached.
    fitted.setStretch(stretch);
    while (stretch > 50 && width() > room) fitted.setStretch(--stretch);
    return fitted;
}

CGdiObject::~CGdiObject() {
    // A temporary wrapper is owned by its object and holds no reference, so it has nothing to give
    // back.
    if (!m_temporary) DeleteObject();
}

// Takes over the reference that came with the handle; none is added. Fails for null or when this
// wrapper already holds an object. The first wrapper attached becomes the owner, the one
// FromHandle returns.
BOOL CGdiObject::Attach(HGDIOBJ h) {
    if (m_hObject || !h) return FALSE;
    m_hObject = h;
    if (!h->owner && !h->stock) h->owner = this;
    return TRUE;
}

// Hands the reference back to the caller, who must now delete the object or attach it elsewhere.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h && h->owner == this) h->owner = nullptr;
    m_hObject = nullptr;
    return h;
}

// Gives up the wrapper's reference only. If the object is still selected in a DC it stays alive
// there, and the cleared owner lets SelectObject recognise it as already deleted.
BOOL CGdiObject::DeleteObject() {
    if (!m_hObject || m_temporary) return FALSE;
    GdiObj* o = m_hObject;
    m_hObject = nullptr;
    if (o->owner == this) o->owner = nullptr;
    gdi::Release(o);
    return TRUE;
}

// Returns the program's own wrapper where there is one, else a temporary one that is made once and
// kept in the object. A temporary pointer is valid only as long as the object lives.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
    if (!h) return nullptr;
    if (h->owner) return h->owner;
    if (!h->temp) h->temp = MakeTempWrapper(h);
    return h->temp;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    // Tested before the handle is created: Attach would refuse it, and the new object would be
    // left without an owner. The other creation methods test first for the same reason.
    if (m_hObject) return FALSE;
    return Attach(::CreatePen(style, width, color));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    if (m_hObject) return FALSE;
    return Attach(::CreateSolidBrush(color));
}

BOOL CBrush::CreateStockObject(int index) {
    if (m_hObject) return FALSE;
    GdiObj* o = gdi::StockObj(index);
    if (!o) return FALSE;
    // Set directly, not through Attach; the shared stock object gets no owner. Releasing it later
    // has no effect on it.
    m_hObject = o;
    return TRUE;
}

BOOL CBrush::CreateSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }

COLORREF CBrush::GetColor() const {
    if (!m_hObject || m_hObject->nullBrush) return CLR_INVALID;
    return gdi::ToColorRef(m_hObject->color);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // Copies at most one byte less than the array holds; CreateFontIndirect then sets the last
    // byte to zero, so a longer name is cut off but terminated.
    if (faceName) std::strncpy(lf.lfFaceName, faceName, sizeof lf.lfFaceName - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize10, LPCTSTR faceName, CDC*) {
    LOGFONT lf;
    // Tenths of a point at 96 pixels per inch: 80, meaning 8 points, gives 80 * 96 / 720 = 10.67,
    // rounded to 11. The minus sign makes it an em size, not a cell height.
    lf.lfHeight = -MulDiv(pointSize10, 96, 720);
    lf.lfWeight = FW_NORMAL;
    if (faceName) std::strncpy(lf.lfFaceName, faceName, sizeof lf.lfFaceName - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
    if (m_hObject || !lf) return FALSE;
    GdiObj* o = gdi::NewObj(GdiKind::Font);
    o->logfont = *lf;
    o->logfont.lfFaceName[sizeof o->logfont.lfFaceName - 1] = 0;
    return Attach(o);
}

int CFont::GetLogFont(LOGFONT* lf) const {
    if (!m_hObject || !lf) return 0;
    *lf = m_hObject->logfont;
    return sizeof(LOGFONT);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    if (m_hObject || width < 0 || height < 0) return FALSE;
    GdiObj* o = gdi::NewObj(GdiKind::Bitmap);
    // Width or height 0 is accepted and becomes one pixel, because a QImage without an area would
    // be null and could not be drawn on. The device context passed in has no influence on the
    // format.
    o->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    o->image.fill(Qt::black);
    return Attach(o);
}

// Accepts 1 or 32 bits per pixel. Both are stored as 32-bit pixels; monochrome remembers the
// difference for GetBitmap and for the recolouring in blits. Without bits the picture stays black.
BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
    if (m_hObject || width <= 0 || height <= 0) return FALSE;
    if (bitsPerPixel != 1 && bitsPerPixel != 32) return FALSE;
    GdiObj* o = gdi::NewObj(GdiKind::Bitmap);
    o->image = QImage(width, height, QImage::Format_RGB32);
    o->image.fill(Qt::black);
    o->monochrome = bitsPerPixel == 1;
    if (bits) {
        const auto* b = static_cast<const unsigned char*>(bits);
        if (bitsPerPixel == 1) {
            // Rows of one-bit data are padded to whole 16-bit words: a width of 17 takes (32 / 16)
            // * 2 = 4 bytes a row.
            int stride = ((width + 15) / 16) * 2;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 of
                    // the row, shifted right by 5.
                    bool on = (b[y * stride + x / 8] >> (7 - x % 8)) & 1;
                    o->image.setPixel(x, y, on ? 0xFFFFFFFFu : 0xFF000000u);
                }
        } else {
            // Rows of 32-bit data follow each other without padding. The top byte of a pixel is
            // ignored and replaced by full opacity.
            const auto* p = static_cast<const std::uint32_t*>(bits);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    o->image.setPixel(x, y, 0xFF000000u | (p[y * width + x] & 0xFFFFFF));
        }
    }
    return Attach(o);
}

BOOL CBitmap::LoadFromFile(const std::string& path) {
    if (m_hObject) return FALSE;
    // An unreadable file or unknown format gives a null image; the wrapper then stays empty and
    // can be used for another attempt.
    QImage img(ToQ(path));
    if (img.isNull()) return FALSE;
    GdiObj* o = gdi::NewObj(GdiKind::Bitmap);
    o->image = img.convertToFormat(QImage::Format_RGB32);
    return Attach(o);
}

int CBitmap::GetBitmap(BITMAP* bm) const {
    if (!m_hObject || !bm) return 0;
    bm->bmType = 0;
    // Pixels comes first, as it may run the realise hook; the height on the next line is read from
    // the image after that.
    bm->bmWidth = gdi::Pixels(m_hObject).width();
    bm->bmHeight = m_hObject->image.height();
    bm->bmBitsPixel = m_hObject->monochrome ? 1 : 32;
    bm->bmPlanes = 1;
    // The row size as the bits would be laid out in CreateBitmap: 4 bytes for 17 monochrome
    // pixels, 68 for 17 colour ones.
    bm->bmWidthBytes = m_hObject->monochrome ? ((bm->bmWidth + 15) / 16) * 2 : bm->bmWidth * 4;
    bm->bmBits = nullptr;
    return sizeof(BITMAP);
}

CSize CBitmap::GetSize() const {
    if (!m_hObject) return CSize();
    return CSize(gdi::Pixels(m_hObject).width(), m_hObject->image.height());
}

HGDIOBJ GetStockObject(int index) { return gdi::StockObj(index); }

// Returns a handle without an owner. The caller has to pass it to DeleteObject or attach it to a
// wrapper; the same goes for CreatePen.
HBRUSH CreateSolidBrush(COLORREF c) {
    GdiObj* o = gdi::NewObj(GdiKind::Brush);
    o->color = gdi::ToQColor(c);
    return o;
}

HPEN CreatePen(int style, int width, COLORREF c) {
    GdiObj* o = gdi::NewObj(GdiKind::Pen);
    o->color = gdi::ToQColor(c);
    o->penStyle = style;
    o->penWidth = width;
    return o;
}

BOOL DeleteObject(HGDIOBJ h) {
    if (!h || h->stock) return FALSE;
    // Goes through the owning wrapper so that its handle is cleared too; releasing directly would
    // leave the wrapper pointing at a deleted object.
    if (h->owner) return h->owner->DeleteObject();
    gdi::Release(h);
    return TRUE;
}

// A fixed colour scheme, independent of the desktop's theme. An unknown index gives 0, which
// cannot be told from black.
COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_SCROLLBAR:
            return RGB(200, 200, 200);
        case COLOR_BACKGROUND:
            return RGB(0, 0, 0);
        case COLOR_ACTIVECAPTION:
            return RGB(153, 180, 209);
        case COLOR_INACTIVECAPTION:
            return RGB(191, 205, 219);
        case COLOR_MENU:
            return RGB(240, 240, 240);
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_WINDOWFRAME:
            return RGB(100, 100, 100);
        case COLOR_MENUTEXT:
            return RGB(0, 0, 0);
        case COLOR_WINDOWTEXT:
            return RGB(0, 0, 0);
        case COLOR_CAPTIONTEXT:
            return RGB(0, 0, 0);
        case COLOR_ACTIVEBORDER:
            return RGB(180, 180, 180);
        case COLOR_INACTIVEBORDER:
            return RGB(244, 247, 252);
        case COLOR_APPWORKSPACE:
            return RGB(171, 171, 171);
        case COLOR_HIGHLIGHT:
            return RGB(0, 120, 215);
        case COLOR_HIGHLIGHTTEXT:
            return RGB(255, 255, 255);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        case COLOR_GRAYTEXT:
            return RGB(109, 109, 109);
        case COLOR_BTNTEXT:
            return RGB(0, 0, 0);
        case COLOR_INACTIVECAPTIONTEXT:
            return RGB(0, 0, 0);
        case COLOR_BTNHIGHLIGHT:
            return RGB(255, 255, 255);
        case COLOR_3DDKSHADOW:
            return RGB(105, 105, 105);
        case COLOR_3DLIGHT:
            return RGB(227, 227, 227);
        case COLOR_INFOTEXT:
            return RGB(0, 0, 0);
        case COLOR_INFOBK:
            return RGB(255, 255, 225);
        default:
            return 0;
    }
}

HBRUSH GetSysColorBrush(int index) {
    static GdiObj* brushes[32] = {};
    if (index < 0 || index >= 32) return nullptr;
    if (!brushes[index]) {
        brushes[index] = CreateSolidBrush(GetSysColor(index));
        // Marked as stock because the brush is shared by all callers: DeleteObject refuses it, and
        // selecting it is not counted.
        brushes[index]->stock = true;
    }
    return brushes[index];
}

int GetSystemMetrics(int index) {
    // Used as long as the toolkit is not running or reports no screen.
    QRect screen(0, 0, 1920, 1080);
    if (ToolkitReady())
        if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry();
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
        case SM_CXVIRTUALSCREEN:
            return screen.width();
        case SM_CYSCREEN:
        case SM_CYVIRTUALSCREEN:
            return screen.height();
        case SM_CYFULLSCREEN:
            // The screen height less 23, the caption height reported for SM_CYCAPTION.
            return screen.height() - 23;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return 17;
        case SM_CYCAPTION:
            return 23;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CYMENU:
            return 20;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CMONITORS:
            return 1;
        default:
            return 0;
    }
}

// Computes a * b / c with a 64-bit product and rounds halves away from zero: 7 * 1 / 2 gives 4,
// and -7 * 1 / 2 gives -4. A zero divisor gives -1.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long p = static_cast<long long>(a) * b;
    long long q = p / c;
    long long r = p % c;
    // The sign comes from p and c, not from q, because q may be 0: for -1 / 2 the quotient is 0
    // and still has to become -1.
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(c))) q += ((p < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

// Grows a client rectangle to the window rectangle around it. A client of (0,0,100,100) with a
// sizing frame, a caption and a menu becomes (-4,-47,104,104), as the top takes 4 + 23 + 20. The
// first border style that applies sets the frame, and the edge styles add to it.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = 1;
    if ((style & WS_THICKFRAME) && (style & WS_BORDER)) frame += 0;
    if (exStyle & WS_EX_CLIENTEDGE) frame += 2;
    if (exStyle & WS_EX_STATICEDGE) frame += 1;
    rect->left -= frame;
    rect->right += frame;
    rect->top -= frame;
    rect->bottom += frame;
    // WS_CAPTION consists of two bits that are also used alone as border styles, so both must be
    // set for a caption to count.
    if ((style & WS_CAPTION) == WS_CAPTION) rect->top -= GetSystemMetrics(SM_CYCAPTION);
    if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

// ---- device contexts ----

CDC::CDC() = default;

CDC::~CDC() { DeleteDC(); }

// Makes a memory DC that draws on the shared 1x1 bitmap until a bitmap is selected. Fails when
// this object already has a handle.
BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_hDC) return FALSE;
    m_state = new DcState;
    m_state->memory = true;
    Replace(m_state->bitmap, gdi::StockObj(19));
    // In a memory DC the bitmap slot and the target name the same object, and each holds a
    // reference; SelectObject relies on this when it counts.
    Replace(m_state->target, m_state->bitmap);
    m_hDC = this;
    return TRUE;
}

// Releases the selected objects and the saved states. A second call returns FALSE and does
// nothing, so the destructor may follow an explicit call.
BOOL CDC::DeleteDC() {
    if (!m_state) return FALSE;
    FreeState(m_state);
    m_state = nullptr;
    m_hDC = nullptr;
    return TRUE;
}

QImage& gdi::Pixels(GdiObj* o) {
    // The hook runs at each access, before the image is handed out, so image should be read
    // through this function or after it.
    if (o->realise) o->realise();
    return o->image;
}

// Finds the size without going through Pixels, so asking for the extent does not run the realise
// hook.
QRect gdi::Extent(GdiObj* o) {
    if (o->device) return QRect(0, 0, o->device->width(), o->device->height());
    if (o->extent) return QRect(QPoint(0, 0), o->extent());
    return o->image.rect();
}

// Points the DC at a surface and keeps the pen, font and colours of a state that already exists. A
// null clip leaves the paint region as it was.
void gdi::BindToSurface(CDC* dc, GdiObj* surface, const QRegion* clip) {
    if (!dc->m_state) dc->m_state = new DcState;
    Replace(dc->m_state->target, surface);
    if (clip) {
        dc->m_state->hasBaseClip = true;
        dc->m_state->baseClip = *clip;
    }
    dc->m_hDC = dc;
}

QImage* gdi::TargetImage(CDC* dc) {
    if (!dc || !dc->m_state || !dc->m_state->target) return nullptr;
    return &gdi::Pixels(dc->m_state->target);
}

// Returns the object selected before, which the caller normally selects again when done. Null
// means that there is no state, no handle, or a bitmap offered to a DC that is not a memory DC.
HGDIOBJ CDC::SelectObject(HGDIOBJ h) {
    if (!m_state || !h) return nullptr;
    GdiObj** slot = nullptr;
    switch (h->kind) {
        case GdiKind::Pen:
            slot = &m_state->pen;
            break;
        case GdiKind::Brush:
            slot = &m_state->brush;
            break;
        case GdiKind::Font:
            slot = &m_state->font;
            break;
        case GdiKind::Bitmap:
            if (!m_state->memory) return nullptr;
            slot = &m_state->bitmap;
            break;
    }
    // An empty slot stands for the default object, so the caller gets a handle here that can be
    // selected back later.
    GdiObj* old = *slot;
    if (!old) {
        switch (h->kind) {
            case GdiKind::Pen:
                old = gdi::StockObj(BLACK_PEN);
                break;
            case GdiKind::Brush:
                old = gdi::StockObj(WHITE_BRUSH);
                break;
            case GdiKind::Font:
                old = gdi::StockObj(SYSTEM_FONT);
                break;
            case GdiKind::Bitmap:
                old = gdi::StockObj(19);
                break;
        }
    }
    // An object whose wrapper was deleted while it was selected dies now; the caller gets the stock
    // default instead of a dangling handle.
    const int heldHere =
        (*slot == old ? 1 : 0) + (h->kind == GdiKind::Bitmap && m_state->target == old ? 1 : 0);
    // Has to be decided before the Replace calls, as old may be deleted by them. A snapshot from
    // SaveDC or another DC that uses the object raises refs above heldHere, and then the object
    // lives on.
    const bool dies = !old->stock && !old->owner && heldHere > 0 && old->refs == heldHere;
    Replace(*slot, h);
    // Drawing goes to the target, so it has to follow the selected bitmap.
    if (h->kind == GdiKind::Bitmap) Replace(m_state->target, h);
    if (dies) {
        switch (h->kind) {
            case GdiKind::Pen:
                return gdi::StockObj(BLACK_PEN);
            case GdiKind::Brush:
                return gdi::StockObj(WHITE_BRUSH);
            case GdiKind::Font:
                return gdi::StockObj(SYSTEM_FONT);
            case GdiKind::Bitmap:
                return gdi::StockObj(19);
        }
    }
    return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* obj) {
    if (!obj || !obj->m_hObject) return nullptr;
    // Gives back the program's own wrapper for the previous object if it has one, else the
    // temporary wrapper, which must not be kept beyond the object's life.
    return CGdiObject::FromHandle(SelectObject(obj->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int index) {
    GdiObj* o = gdi::StockObj(index);
    if (!o) return nullptr;
    return CGdiObject::FromHandle(SelectObject(o));
}

CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(m_state && m_state->pen ? m_state->pen : gdi::StockObj(BLACK_PEN));
}
CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(m_state && m_state->brush ? m_state->brush : gdi::StockObj(WHITE_BRUSH));
}
CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(m_state && m_state->font ? m_state->font : gdi::StockObj(SYSTEM_FONT));
}
// Returns the target and not the bitmap slot, so a DC bound to a surface reports that surface.
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle(m_state ? m_state->target : nullptr); }

COLORREF CDC::SetTextColor(COLORREF c) {
    if (!m_state) return CLR_INVALID;
    // After the swap c holds the previous colour, which is what the caller gets back to restore
    // later. The other setters work the same way.
    std::swap(m_state->textColor, c);
    return c;
}
COLORREF CDC::GetTextColor() const { return m_state ? m_state->textColor : CLR_INVALID; }
COLORREF CDC::SetBkColor(COLORREF c) {
    if (!m_state) return CLR_INVALID;
    std::swap(m_state->bkColor, c);
    return c;
}
COLORREF CDC::GetBkColor() const { return m_state ? m_state->bkColor : CLR_INVALID; }
int CDC::SetBkMode(int mode) {
    // An unknown mode returns 0 and leaves the current mode unchanged.
    if (!m_state || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    std::swap(m_state->bkMode, mode);
    return mode;
}
int CDC::GetBkMode() const { return m_state ? m_state->bkMode : 0; }
UINT CDC::SetTextAlign(UINT align) {
    if (!m_state) return 0;
    std::swap(m_state->align, align);
    return align;
}
UINT CDC::GetTextAlign() const { return m_state ? m_state->align : 0; }

CPoint CDC::MoveTo(int x, int y) {
    if (!m_state) return CPoint();
    CPoint old(m_state->pos.x(), m_state->pos.y());
    m_state->pos = QPoint(x, y);
    return old;
}

CPoint CDC::GetCurrentPosition() const {
    return m_state ? CPoint(m_state->pos.x(), m_state->pos.y()) : CPoint();
}

BOOL CDC::LineTo(int x, int y) {
    if (!m_state) return FALSE;
    QPoint a = m_state->pos;
    QPoint b(x, y);
    // The position moves even when nothing can be drawn, so a following LineTo still starts in the
    // right place.
    m_state->pos = b;
    Painter pt(m_state);
    if (!pt.ok) return FALSE;
    QPen pen = MakePen(m_state->pen ? m_state->pen : gdi::StockObj(BLACK_PEN));
    if (pen.style() == Qt::NoPen || a == b) return TRUE;
    pt.p.setPen(pen);
    if (pen.style() == Qt::SolidLine && pen.width() <= 1) {
        // GDI leaves out the last pixel whichever way the line runs: walk it ourselves (Bresenham),
        // since the toolkit's end-pixel rule depends on the direction.
        QPolygon points;
        int x0 = a.x(), y0 = a.y();
        // From (0,0) to (3,1) dx is 3, dy is -1 and err starts at 2. The loop collects (0,0),
        // (1,0) and (2,1) and ends on reaching (3,1), which is therefore not drawn.
        const int dx = std::abs(b.x() - x0), sx = x0 < b.x() ? 1 : -1;
        const int dy = -std::abs(b.y() - y0), sy = y0 < b.y() ? 1 : -1;
        int err = dx + dy;
        while (x0 != b.x() || y0 != b.y()) {
            points << QPoint(x0, y0);
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
        pt.p.drawPoints(points);
        return TRUE;
    }
    // A flat-capped wide or styled line leaves out its last pixel, as GDI does.
    pt.p.drawLine(a, b);
    return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
    Painter pt(m_state);
    if (!pt.ok) return FALSE;
    // Right and bottom are exclusive in GDI, while QRect's corners are inclusive: (0,0,10,10)
    // covers pixels 0 to 9. Corners given the wrong way round are put in order.
    QRect rc = QRect(QPoint(l, t), QPoint(r - 1, b - 1)).normalized();
    QPen pen = MakePen(m_state->pen ? m_state->pen : gdi::StockObj(BLACK_PEN));
    QBrush br = MakeBrush(m_state->brush ? m_state->brush : gdi::StockObj(WHITE_BRUSH));
    if (pen.style() == Qt::NoPen) {
        // Without a pen GDI fills one pixel less on the right and bottom.
        pt.p.fillRect(QRect(rc.left(), rc.top(), rc.width() - 1, rc.height() - 1), br);
        return TRUE;
    }
    pt.p.fillRect(rc, br);
    pt.p.setPen(pen);
    pt.p.setBrush(Qt::NoBrush);
    // QPainter draws an outline one pixel beyond the rectangle's width and height, so a 10-pixel
    // box is passed as 9 to put its right edge on pixel 9. The outline comes after the fill, which
    // would otherwise cover it.
    pt.p.drawRect(QRect(rc.left(), rc.top(), rc.width() - 1, rc.height() - 1));
    return TRUE;
}

BOOL CDC::RoundRect(int l, int t, int r, int b, int w, int h) {
    Painter pt(m_state);
    if (!pt.ok) return FALSE;
    pt.p.setPen(MakePen(m_state->pen ? m_state->pen : gdi::StockObj(BLACK_PEN)));
    pt.p.setBrush(MakeBrush(m_state->brush ? m_state->brush : gdi::StockObj(WHITE_BRUSH)));
    // The w and h given are the full axes of the corner ellipse, while the toolkit wants radii,
    // hence the halves. The size is one less so that the outline stays inside r and b.
    pt.p.drawRoundedRect(QRect(l, t, r - l - 1, b - t - 1), w / 2.0, h / 2.0);
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b) {
    Painter pt(m_state);
    if (!pt.ok) return FALSE;
    pt.p.setPen(MakePen(m_state->pen ? m_state->pen : gdi::StockObj(BLACK_PEN)));
    pt.p.setBrush(MakeBrush(m_state->brush ? m_state->brush : gdi::StockObj(WHITE_BRUSH)));
    pt.p.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
    return TRUE;
}

// Turns the two points into the start angle and counter-clockwise span that QPainter takes, in
// sixteenths of a degree. Around centre (50,50), from (100,50) to (50,0) gives start 0 and span
// 1440; the other way round gives start 1440 and span 4320. Two points in the same direction give
// the full circle.
static bool ArcAngles(int l, int t, int r, int b, int x3, int y3, int x4, int y4, int* start16, int* span16) {
    double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    double a3 = AngleOf(cx, cy, x3, y3);
    double a4 = AngleOf(cx, cy, x4, y4);
    double span = a4 - a3;
    while (span <= 0) span += 360;
    *start16 = static_cast<int>(std::lround(a3 * 16));
    *span16 = static_cast<int>(std::lround(span * 16));
    return true;
}

BOOL CDC::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    Painter pt(m_state);
    if (!pt.ok) return FALSE;
    int s = 0, sp = 0;
    ArcAngles(l, t, r, b, x3, y3, x4, y4, &s, &sp);
    pt.p.setPen(MakePen(m_state->pen ? m_state->pen : gdi::StockObj(BLACK_PEN)));
    // Uses the pen only; the inside is not filled, unlike in Pie.
    pt.p.drawArc(QRect(l, t, r - l - 1, b - t - 1), s, sp);
    return TRUE;
}

BOOL CDC::Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    Painter pt(m_state);
    if (!pt.ok) return FALSE;
    int s = 0, sp = 0;
    ArcAngles(l, t, r, b, x3, y3, x4, y4, &s, &sp);
    pt.p.setPen(MakePen(m_state->pen ? m_state->pen : gdi::StockObj(BLACK_PEN)));
    pt.p.setBrush(MakeBrush(m_state->brush ? m_state->brush : gdi::StockObj(WHITE_BRUSH)));
    pt.p.drawPie(QRect(l, t, r - l - 1, b - t - 1), s, sp);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int count) {
    if (!pts || count < 2) return FALSE;
    Painter pt(m_state);
    if (!pt.ok) return FALSE;
    QPolygon poly;
    for (int i = 0; i < count; ++i) poly << QPoint(pts[i].x, pts[i].y);
    pt.p.setPen(MakePen(m_state->pen ? m_state->pen : gdi::StockObj(BLACK_PEN)));
    pt.p.setBrush(MakeBrush(m_state->brush ? m_state->brush : gdi::StockObj(WHITE_BRUSH)));
    // The toolkit joins the last point to the first. With the odd-even rule, areas that the
    // outline encloses twice stay unfilled.
    pt.p.drawPolygon(poly, Qt::OddEvenFill);
    return TRUE;
}

// Draws through LineTo, so each segment opens its own painter. The pixel a thin solid segment
// leaves out is the first one of the next, so only the very last pixel stays undrawn. The DC's
// current position is put back afterwards.
BOOL CDC::Polyline(const POINT* pts, int count) {
    if (!pts || count < 2) return FALSE;
    CPoint saved = GetCurrentPosition();
    MoveTo(pts[0].x, pts[0].y);
    for (int i = 1; i < count; ++i) LineTo(pts[i].x, pts[i].y);
    MoveTo(saved.x, saved.y);
    return TRUE;
}

int CDC::FillRect(LPCRECT r, HBRUSH brush) {
    if (!r || !brush) return 0;
    Painter pt(m_state);
    if (!pt.ok) return 0;
    QRect rc(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1));
    // An empty or reversed rectangle counts as success but paints nothing.
    if (r->right <= r->left || r->bottom <= r->top) return 1;
    pt.p.fillRect(rc, MakeBrush(brush));
    return 1;
}

void CDC::FillRect(LPCRECT r, CBrush* brush) {
    if (brush) FillRect(r, brush->m_hObject);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c) {
    // The colour stays set as the DC's background colour after the call, so later opaque text uses
    // it. This also applies to Draw3dRect, which fills through this method.
    SetBkColor(c);
    Painter pt(m_state);
    if (!pt.ok) return;
    QRect rc = QRect(x, y, cx, cy).normalized();
    pt.p.fillRect(rc, gdi::ToQColor(c));
}

void CDC::FillSolidRect(LPCRECT r, COLORREF c) {
    if (r) FillSolidRect(r->left, r->top, r->right - r->left, r->bottom - r->top, c);
}

void CDC::FrameRect(LPCRECT r, CBrush* brush) {
    if (!r || !brush || !brush->m_hObject) return;
    Painter pt(m_state);
    if (!pt.ok) return;
    QBrush b = MakeBrush(brush->m_hObject);
    int w = r->right - r->left, h = r->bottom - r->top;
    if (w <= 0 || h <= 0) return;
    // The four strips are one pixel wide and lie inside the rectangle; the DC's pen plays no part.
    pt.p.fillRect(QRect(r->left, r->top, w, 1), b);
    pt.p.fillRect(QRect(r->left, r->bottom - 1, w, 1), b);
    pt.p.fillRect(QRect(r->left, r->top, 1, h), b);
    pt.p.fillRect(QRect(r->right - 1, r->top, 1, h), b);
}

// The top and left strips stop one pixel short, so the top-right and bottom-left corners take the
// second colour: in a 10x10 box the top line covers x 0 to 8 and the right line is x 9.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
    if (r) Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::DrawFocusRect(LPCRECT r) {
    if (!r) return;
    Painter pt(m_state);
    if (!pt.ok) return;
    // With exclusive-or, drawing the same rectangle a second time restores what was there, which
    // is how a focus mark is removed.
    pt.p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white);
    pen.setWidth(0);
    pen.setDashPattern({1, 1});
    pt.p.setPen(pen);
    pt.p.drawRect(QRect(r->left, r->top, r->right - r->left - 1, r->bottom - r->top - 1));
}

void CDC::InvertRect(LPCRECT r) {
    if (!r) return;
    Painter pt(m_state);
    if (!pt.ok) return;
    // The operation inverts what is already there and ignores the source colour, so the black
    // passed to fillRect has no influence.
    pt.p.setCompositionMode(QPainter::RasterOp_NotDestination);
    pt.p.fillRect(QRect(r->left, r->top, r->right - r->left, r->bottom - r->top), Qt::black);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c) {
    Painter pt(m_state);
    if (!pt.ok) return CLR_INVALID;
    // Drawn as a one-pixel fill, so clipping and origin apply as in the other drawing calls. The
    // return value is the colour asked for, even if clipping kept the pixel out.
    pt.p.fillRect(QRect(x, y, 1, 1), gdi::ToQColor(c));
    return c;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_state || !m_state->target) return CLR_INVALID;
    const QImage& img = gdi::Pixels(m_state->target);
    // The image is read directly without a painter, so the origin has to be added by hand.
    // Clipping is not considered, and a point outside the picture gives CLR_INVALID.
    int px = x + m_state->origin.x(), py = y + m_state->origin.y();
    if (!img.valid(px, py)) return CLR_INVALID;
    return gdi::ToColorRef(QColor::fromRgb(img.pixel(px, py)));
}

// ---- text ----

BOOL CDC::TextOut(int x, int y, const char* text, int count) {
    if (!text || count < 0) return FALSE;
    return TextOut(x, y, std::string(text, static_cast<size_t>(count)));
}

BOOL CDC::TextOut(int x, int y, const std::string& text) {
    if (!m_state) return FALSE;
    QFont f = DcFont(m_state);
    QFontMetrics fm(f);
    QString s = ToQ(text);
    int w = fm.horizontalAdvance(s);
    int h = fm.ascent() + fm.descent();
    UINT a = m_state->align;
    // With TA_UPDATECP the text starts at the current position, and the x and y passed in are
    // ignored.
    if (a & TA_UPDATECP) {
        x = m_state->pos.x();
        y = m_state->pos.y();
    }
    int left = x;
    // The alignment is a two-bit field in which TA_CENTER includes the bit of TA_RIGHT. The whole
    // field is compared, since testing a single bit would take centred text for right-aligned. The
    // vertical flags below work likewise.
    if ((a & TA_CENTER) == TA_CENTER)
        left = x - w / 2;
    else if ((a & TA_CENTER) == TA_RIGHT)
        left = x - w;
    int top = y;
    if ((a & TA_BASELINE) == TA_BASELINE)
        top = y - fm.ascent();
    else if ((a & TA_BASELINE) == TA_BOTTOM)
        top = y - h;
    // Left-aligned text moves the position right by its width, right-aligned text moves it left,
    // and centred text leaves it in place.
    if (a & TA_UPDATECP) {
        if ((a & TA_CENTER) == TA_LEFT) m_state->pos.setX(x + w);
        if ((a & TA_CENTER) == TA_RIGHT) m_state->pos.setX(x - w);
    }
    Painter pt(m_state);
    if (!pt.ok) return FALSE;
    if (m_state->bkMode == OPAQUE) pt.p.fillRect(QRect(left, top, w, h), gdi::ToQColor(m_state->bkColor));
    pt.p.setFont(f);
    pt.p.setPen(gdi::ToQColor(m_state->textColor));
    // drawText expects the baseline, so the ascent is added to the top edge.
    pt.p.drawText(QPoint(left, top + fm.ascent()), s);
    return TRUE;
}

// Splits at CR, LF or CR LF. The result has at least one entry, even for empty text, and a final
// break adds an empty line: "a\r\nb\n" gives "a", "b" and "".
QStringList gdi::TextLines(const QString& text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF is one break
    }
    lines.push_back(line);
    return lines;
}

QString gdi::OneLine(const QString& text) { return TextLines(text).join(' '); }

int CDC::DrawText(const char* text, int count, LPRECT rect, UINT format) {
    if (!text) return 0;
    // A negative count means that the text ends at its terminating zero.
    size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    return DrawText(std::string(text, n), rect, format);
}

// Splits the text into lines, then either measures them for DT_CALCRECT or draws them. Mnemonic
// marks are removed unless DT_NOPREFIX is set, and no underline is drawn for them.
int CDC::DrawText(const std::string& text, LPRECT rect, UINT format) {
    if (!m_state || !rect) return 0;
    QFont f = DcFont(m_state);
    QFontMetrics fm(f);
    std::string t = (format & DT_NOPREFIX) ? text : StripPrefix(text);
    const int lh = fm.ascent() + fm.descent();
    const int width = rect->right - rect->left;
    std::vector<QString> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(gdi::OneLine(ToQ(t)));
    } else {
        const QStringList raw = gdi::TextLines(ToQ(t));
        for (const QString& para : raw) {
            if (!(format & DT_WORDBREAK)) {
                lines.push_back(para);
                continue;
            }
            QStringList words = para.split(' ');
            QString line;
            for (const QString& wd : words) {
                QString cand = line.isEmpty() ? wd : line + ' ' + wd;
                // A line is filled until the next word would pass the width. A word wider than the
                // rectangle gets a line of its own and is not broken, as the test needs a line
                // that already has text.
                if (!line.isEmpty() && fm.horizontalAdvance(cand) > width) {
                    lines.push_back(line);
                    line = wd;
                } else {
                    line = cand;
                }
            }
            lines.push_back(line);
        }
    }
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
        lines[0] = fm.elidedText(lines[0], Qt::ElideRight, std::max(0, width));
    int maxw = 0;
    for (const QString& l : lines) maxw = std::max(maxw, fm.horizontalAdvance(l));
    const int total = lh * static_cast<int>(lines.size());
    // Only measures. With word breaking the given width is kept and just the bottom changes;
    // otherwise the right edge moves to the widest line. Nothing is painted.
    if (format & DT_CALCRECT) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) rect->right = rect->left + maxw;
        rect->bottom = rect->top + total;
        return total;
    }
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        // Vertical placement works for single lines only: in a rectangle 20 high with a 16-pixel
        // line, y starts 2 below the top. Other text starts at the top.
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lh) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lh;
    }
    Painter pt(m_state);
    if (!pt.ok) return 0;
    if (!(format & DT_NOCLIP)) {
        QRect clip(rect->left, rect->top, width, rect->bottom - rect->top);
        // Where the DC already clips, the rectangle is intersected with that region; replacing it
        // would let text paint outside the paint region.
        pt.p.setClipRect(clip, pt.p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    pt.p.setFont(f);
    for (const QString& l : lines) {
        int lw = fm.horizontalAdvance(l);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - lw) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - lw;
        // The background is filled behind each line's own width, not across the whole rectangle.
        if (m_state->bkMode == OPAQUE) pt.p.fillRect(QRect(x, y, lw, lh), gdi::ToQColor(m_state->bkColor));
        pt.p.setPen(gdi::ToQColor(m_state->textColor));
        pt.p.drawText(QPoint(x, y + fm.ascent()), l);
        y += lh;
    }
    // The distance from the rectangle's top to the end of the text, including the offset of
    // centred or bottom-aligned text: 2 + 16 = 18 in the case above.
    return y - rect->top;
}

CSize CDC::GetTextExtent(const char* text, int count) const {
    if (!text || count < 0) return CSize();
    return GetTextExtent(std::string(text, static_cast<size_t>(count)));
}

CSize CDC::GetTextExtent(const std::string& text) const {
    // Works without a DC state too, measuring with the system font then.
    QFontMetrics fm(DcFont(m_state));
    return CSize(fm.horizontalAdvance(ToQ(text)), fm.ascent() + fm.descent());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm) return FALSE;
    QFont f = DcFont(m_state);
    QFontMetrics fm(f);
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    tm->tmHeight = fm.ascent() + fm.descent();
    // The part of the cell height beyond the em size: a 13-pixel font with a cell of 16 reports 3.
    tm->tmInternalLeading = std::max(0, tm->tmHeight - f.pixelSize());
    tm->tmExternalLeading = std::max(0, fm.leading());
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    tm->tmWeight = f.weight();
    tm->tmItalic = f.italic() ? 1 : 0;
    tm->tmPitchAndFamily = f.fixedPitch() ? 0 : 1;  // GDI's bit 0 set means variable pitch
    return TRUE;
}

// ---- blits ----

// The picture a blit draws from, and in *from the part of it drawn. A part within the picture is drawn
// from the picture itself, shared and not copied (a meter face is blitted at every paint). A blit within
// one picture copies the part: shared, the whole picture would be copied when it is written.
static QImage SourceImage(CDC* src, const CDC* dst, int sx, int sy, int sw, int sh, QRect* from) {
    QImage* img = gdi::TargetImage(src);
    if (!img) return QImage();
    // The source DC's origin shifts the wanted part, just as the destination's origin shifts the
    // drawing.
    QPoint so = src->m_state->origin;
    const QRect want(sx + so.x(), sy + so.y(), sw, sh);
    const bool recolour =
        src->m_state->target->monochrome && dst->m_state && !dst->m_state->target->monochrome;
    // True for a blit of a part of a picture onto the same picture. Such a part is copied below,
    // so overlapping areas are read as they were before the blit.
    const bool within = dst->m_state && dst->m_state->target == src->m_state->target && want != img->rect();
    if (!recolour && !within && img->rect().contains(want)) {
        *from = want;
        return *img;
    }
    // Beyond the picture's edge a copy holds black, as the window system's blit gives.
    QImage part = img->copy(want);
    if (recolour) {
        // Monochrome into colour: white becomes the destination's background colour, black its text colour.
        QRgb fg = gdi::ToQColor(dst->m_state->textColor).rgb();
        // The two colours come from the destination DC, so the caller sets them there before the
        // blit. Grey values above 127 count as white.
        QRgb bg = gdi::ToQColor(dst->m_state->bkColor).rgb();
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                part.setPixel(x, y, qGray(part.pixel(x, y)) > 127 ? bg : fg);
    }
    *from = part.rect();
    return part;
}

// Returns false for an operation it does not know; the blits then fail without drawing.
static bool SetRop(QPainter& p, DWORD rop) {
    switch (rop) {
        case SRCCOPY:
            p.setCompositionMode(QPainter::CompositionMode_Source);
            return true;
        case SRCAND:
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            return true;
        case SRCPAINT:
            p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            return true;
        case SRCINVERT:
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            return true;
        case NOTSRCCOPY:
            p.setCompositionMode(QPainter::RasterOp_NotSource);
            return true;
        default:
            return false;
    }
}

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) {
    Painter pt(m_state);
    if (!pt.ok) return FALSE;
    // A negative width or height is turned into the matching positive rectangle before filling.
    QRect rc = QRect(x, y, w, h).normalized();
    switch (rop) {
        case BLACKNESS:
            pt.p.fillRect(rc, Qt::black);
            return TRUE;
        case WHITENESS:
            pt.p.fillRect(rc, Qt::white);
            return TRUE;
        case DSTINVERT:
            pt.p.setCompositionMode(QPainter::RasterOp_NotDestination);
            pt.p.fillRect(rc, Qt::black);
            return TRUE;
        case PATCOPY:
            // The only operation here that uses the selected brush; the others need no colour from
            // the DC.
            pt.p.fillRect(rc, MakeBrush(m_state->brush ? m_state->brush : gdi::StockObj(WHITE_BRUSH)));
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    // These operations need no source, so they are handled before src is tested and work with a
    // null src.
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY)
        return PatBlt(x, y, w, h, rop);
    if (!src || !src->m_state || w <= 0 || h <= 0) return FALSE;
    QRect from;
    // Fetched before the painter opens, because source and destination may be the same picture.
    QImage part = SourceImage(src, this, sx, sy, w, h, &from);
    Painter pt(m_state);
    if (!pt.ok || part.isNull()) return FALSE;
    if (!SetRop(pt.p, rop)) return FALSE;
    pt.p.drawImage(QPoint(x, y), part, from);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
    // A negative destination size is allowed and mirrors the picture; the source size must be
    // positive.
    if (!src || !src->m_state || w == 0 || h == 0 || sw <= 0 || sh <= 0) return FALSE;
    QRect from;
    QImage part = SourceImage(src, this, sx, sy, sw, sh, &from);
    Painter pt(m_state);
    if (!pt.ok || part.isNull()) return FALSE;
    if (!SetRop(pt.p, rop)) return FALSE;
    if (w < 0 || h < 0)
        pt.p.drawImage(QRect(x, y, w, h).normalized(), part.copy(from).mirrored(w < 0, h < 0));
    else
        pt.p.drawImage(QRect(x, y, w, h), part, from);
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            // The resolution CreatePointFont also assumes; both have to change together, or point
            // sizes would no longer agree with the reported value.
            return 96;
        case HORZRES:
            return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES:
            return GetSystemMetrics(SM_CYSCREEN);
        case BITSPIXEL:
            return 32;
        default:
            return 0;
    }
}

// Returns the level of the new snapshot, counted from 1, which RestoreDC accepts; 0 means there is
// no state.
int CDC::SaveDC() {
    if (!m_state) return 0;
    m_state->saved.push_back(CopyState(m_state));
    return static_cast<int>(m_state->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    if (!m_state || m_state->saved.empty()) return FALSE;
    int n = static_cast<int>(m_state->saved.size());
    // Negative values count back from the newest snapshot: with three saved, -1 is level 3 and -2
    // is level 2. Positive values name the level directly.
    int level = saved < 0 ? n + 1 + saved : saved;
    if (level < 1 || level > n) return FALSE;
    DcState* s = m_state->saved[level - 1];
    // Snapshots newer than the restored one are dropped. The restored one leaves the list too, so
    // each level can be used once.
    for (int i = level; i < n; ++i) FreeState(m_state->saved[i]);
    m_state->saved.resize(level - 1);
    // Moved aside because the assignment below overwrites the whole live state, including its
    // list; the older snapshots are put back afterwards.
    std::vector<DcState*> rest = std::move(m_state->saved);
    for (GdiObj* o : {m_state->target, m_state->pen, m_state->brush, m_state->font, m_state->bitmap})
        gdi::Release(o);
    *static_cast<DcState*>(m_state) = *s;
    m_state->saved = std::move(rest);
    // The live state has taken over the references of s. It is therefore deleted directly and not
    // through FreeState, which must not release them.
    s->target = s->pen = s->brush = s->font = s->bitmap = nullptr;
    delete s;
    return TRUE;
}

int CDC::IntersectClipRect(int l, int t, int r, int b) {
    if (!m_state) return 0;
    // Stored in device coordinates, so a later change of the origin does not move the clip.
    QRegion add(QRect(QPoint(l, t), QPoint(r - 1, b - 1)).translated(m_state->origin));
    m_state->clip = m_state->hasClip ? (m_state->clip & add) : add;
    m_state->hasClip = true;
    // Returns 1 if nothing is left to draw on, else 2, whatever the region's shape.
    return m_state->clip.isEmpty() ? 1 : 2;
}

int CDC::ExcludeClipRect(int l, int t, int r, int b) {
    if (!m_state || !m_state->target) return 0;
    // Without program clipping the whole target is the starting region, since an area can only be
    // taken out of something that exists.
    QRegion base = m_state->hasClip ? m_state->clip : QRegion(gdi::Extent(m_state->target));
    m_state->clip = base - QRegion(QRect(QPoint(l, t), QPoint(r - 1, b - 1)).translated(m_state->origin));
    m_state->hasClip = true;
    return m_state->clip.isEmpty() ? 1 : 2;
}

// Removes only the program's clipping. The paint region in baseClip stays, so drawing remains
// limited to it.
int CDC::SelectClipRgn(std::nullptr_t) {
    if (!m_state) return 0;
    m_state->hasClip = false;
    m_state->clip = QRegion();
    return 2;
}

// Moves later drawing only; clip regions already set keep their place. Returns the previous origin
// so the caller can restore it.
CPoint CDC::SetViewportOrg(int x, int y) {
    if (!m_state) return CPoint();
    CPoint old(m_state->origin.x(), m_state->origin.y());
    m_state->origin = QPoint(x, y);
    return old;
}

CPoint CDC::GetViewportOrg() const {
    return m_state ? CPoint(m_state->origin.x(), m_state->origin.y()) : CPoint();
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    CPoint o = GetViewportOrg();
    return SetViewportOrg(o.x + dx, o.y + dy);
}
