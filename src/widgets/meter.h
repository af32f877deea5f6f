// CMeter: the bar meter (id 137). It shows, on a printed face, one of five readings with a marker line
// and, for some, numbers; the reading shown is always the kind of the last value, peak or scale given:
//   1 forward power (W; second value the reflected power), 2 reflected power, 3 SWR x 100,
//   4 S-meter (256 per S unit, 2304 = S9; receiver B from g_smeterb), 5 ALC.
// It sends no notification.
#pragma once

#include <string>

#include "platform/wnd.h"

// Resource numbers of the printed faces, by kind.
inline constexpr int IDB_METER_S = 2129;
inline constexpr int IDB_METER_SWR = 2131;
inline constexpr int IDB_METER_POWER = 2133;
inline constexpr int IDB_METER_REFLECTED = 2135;
inline constexpr int IDB_METER_ALC = 2137;

class CMeter : public CWnd {
  public:
    CMeter();
    BOOL Create(const RECT& rect, CWnd* parent, UINT id, int sLow, int sHigh);
    void SetValue(int value, int kind, int second);
    void SetPeak(int value, int kind);
    void SetScale(int low, int high, int kind);
    int GetKind() const { return m_kind; }
    int GetSReading() const { return m_s; }
    int GetSPeak() const { return m_speak; }
    int GetPower() const { return m_power; }
    int GetPowerMultiplier() const { return m_powermult; }
    int GetReflected() const { return m_reflected; }
    int GetSwr() const { return m_swr; }
    int GetAlc() const { return m_alc; }
    // The part of the face that is stretched onto the window.
    CSize StretchSource() const { return CSize(m_srcw, m_srch); }

    // The number shown for the kind now shown: watts, reflected watts, "%2.2f : 1" of the SWR, the ALC;
    // empty for the S-meter.
    std::string ReadingText() const;
    // Marker x of the reading of a kind at the present size and scale; 0 for a scale without range.
    int MarkerX(int kind, int value) const;
    // Position of an S reading (before the + 3 of the marker): linear to S9, then the red part.
    int SPosition(int value) const;

  protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;

  private:
    void Changed(int kind);
    int m_s = 10;
    int m_sb = 10;
    int m_slow = 1, m_shigh = 120;
    int m_power = 0;
    int m_powermult = 0;
    int m_powlow = 0, m_powhigh = 120;
    int m_reflected = 0;
    int m_reflow = 0, m_refhigh = 120;
    int m_swr = 0;
    int m_swrlow = 0, m_swrhigh = 120;
    int m_alc = 0;
    int m_alclow = 0, m_alchigh = 100;
    int m_speak = 10;
    CRect m_rect;
    CFont m_font;
    unsigned char m_kind = 4;
    int m_srcw = 424;
    int m_srch = 220;
};

// Draws the printed face of a meter kind (its resource number) into a bitmap of the face's size:
// 424 x 220 (S-meter 440 x 240, SWR 420 x 220). False for an unknown number.
bool LoadMeterFace(CBitmap* bitmap, int resourceId);
