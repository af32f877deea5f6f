// Filter tables and the filter commands of every radio family: the active table the panel and the
// reply path index, the look-ups between tables, and the builders that turn a filter index, a pass-band
// shift or a low/high cut into the radio's commands.
#pragma once

#include <string>

#include "radio/command/radio_command.h"

// A source table: its rows (row 0 empty) and the number of rows after row 0.
struct FilterTableRef {
    const FilterRow* rows;
    int count;
};

// The family tables, by the name the load chain and the tests use.
enum class FilterTableId {
    Main,
    OmniVII,
    XK2000,
    Argonaut,
    Rx400,
    Kachina,
    Ts850,
    Ts990,
    Ts890,
    Kenwood,
    Yaesu,
    Ft450,
    Ft2000,
    K3,
    Flex,
    Rx340,
};
FilterTableRef FilterTable(FilterTableId id);

// Width-to-code tables of the newer Yaesu radios: rows of a width in Hz and a code.
struct YaesuWidthRow {
    int width;
    int code;
};
struct YaesuWidthTable {
    const YaesuWidthRow* rows;
    int count;
};
YaesuWidthTable YaesuSsbWidths();
YaesuWidthTable YaesuCwWidthsFtdx10();  // FTdx-10 and FTdx-101
YaesuWidthTable YaesuCwWidthsFt991();   // the other FT-991 group models

// The TS-870 slope tables (indexed from 0).
struct SlopeTable {
    const int* values;
    int count;
};
SlopeTable Ts870LowCutSsb();
SlopeTable Ts870LowCutAm();
SlopeTable Ts870HighCutSsb();
SlopeTable Ts870HighCutAm();

// Copies the family's table over the active table and sets its row count, from the model selectors.
void SelectActiveFilterTable();

// Filter state beside g_rxfilter and g_rxfilterb.
extern int g_radiofilter;       // filter index as the radio last reported it
extern int g_radiofilterb;      // ... for VFO B
extern int g_locut, g_hicut;    // low-cut and high-cut index of VFO A
extern int g_locutb, g_hicutb;  // ... of VFO B
extern int g_lastpubfilter;     // filter index last published to the panadapter; 5000 forces the next
extern int g_lastlocutsent, g_lasthicutsent;
extern int g_lastrx340filter;  // RX-340 filter index last sent
extern int g_rx340followup;    // RX-340 follow-up count after a move into the narrow filters
extern int g_jupiteroption;    // the Jupiter's option as the radio reports it
extern int g_freqhold;         // Jupiter: hold value set after a filter command

// Table look-ups. Rows outside the active table give 0 (no row) or a width of 0.
int FilterRowByCode(int row);
int FilterRowByWidth(int row);
int FindFilterByCode(int code);
int GetFilterWidth(int index);
int ParseFilterNameHz(const std::string& text);
// Width in Hz and code byte of a row of the active table (0 outside it).
int ActiveFilterWidth(int row);
int ActiveFilterCode(int row);
std::string ActiveFilterName(int row);

// Builders. vfo 0 is VFO A (main), 1 VFO B (sub).
void SetFilterVFOB(int index);
void SetTxFilter(int index);
void setyaesufilter(int index, int vfo);
void SendSlShFilter(int index, int vfo);
void SendPbtShift();
void SetFilterEdgesByIndex(int vfo, int index);
void PublishFilterState();
void SetRxLowCut(int index, int vfo);
int ClampIfShift(int shift);
void SetIfShift();
