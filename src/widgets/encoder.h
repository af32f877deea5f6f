// CEncoder: the round on-screen tuning knob. A press on its upper half is a clockwise step, on its lower
// half a counter-clockwise step; holding repeats the step (150 ms, then every 10 ms). The knob tunes
// nothing itself: it sends WM_ENCODERSTEP (id, 3 or 4) to its owner, and the owner turns the drawn
// marker with Rotate once it has acted. A right click asks for the step choice (WM_ENCODERMENU) unless
// "Left-Right Tuning Knob" (right button turns clockwise) or "PCCW" (right button as left) is on.
#pragma once

#include "platform/cursor.h"
#include "platform/wnd.h"

class CEncoder : public CWnd {
  public:
    CEncoder();
    ~CEncoder() override;

    // Child window of the rectangle (square), stepsPerTurn marker steps per turn, knob colour; returns 1.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id, int stepsPerTurn, COLORREF knobColor);
    // Turns the marker one step: 3 clockwise, 4 counter-clockwise; nothing while inactive.
    void Rotate(int direction);
    void SetActive(int active) { m_active = active; }
    int IsActive() const { return m_active; }
    // 1 upper right, 2 upper left, 3 lower left, 4 lower right, 0 outside.
    int HitQuadrant(int x, int y) const;
    // The marker's dimple for an angle in degrees (0 at the top, growing counter-clockwise).
    CRect MarkerRect(int angle) const;
    int GetAngle() const { return m_angle; }
    int GetDegreesPerStep() const { return m_degperstep; }

  protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

  private:
    void Press(CPoint point);
    void RightPress(CPoint point);
    void Release();
    void StartStepping(short direction);
    void DrawFace();
    void Step(short direction);

    HCURSOR m_rightcursor = nullptr;
    HCURSOR m_leftcursor = nullptr;
    CRect m_rect;
    CBitmap m_facebitmap;
    CDC m_facedc;
    CBitmap* m_oldfacebitmap = nullptr;
    CBrush m_backbrush;
    CBrush m_greybrush1;
    CBrush m_greybrush2;
    CBrush m_knobbrush;
    CPen m_pens[6];
    int m_active = 1;
    int m_id = 0;
    int m_markershown = 1;
    short m_place = 2;
    short m_direction = 3;
    int m_angle = 0;
    UINT m_firstdelay = 150;
    UINT m_repeatperiod = 10;
    int m_degperstep = 45;
};
