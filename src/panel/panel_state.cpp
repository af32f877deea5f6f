#include "panel/swl_panel.h"

CSwlPanel* g_swlpanel = nullptr;
int g_dual = 0;
int g_isbside = 0;
