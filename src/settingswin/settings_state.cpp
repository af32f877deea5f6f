/*
 * Defines the settings window's shared page state, zero at start.
 */
#include "settingswin/settings_window.h"

int g_settingstune = 0;
int g_txops_page_count = 0;
int g_txops_page_offset = 0;
int g_tx_page_open = 0;
int g_knobpages_flex = 0;
