#include "links/outside_links.h"

int activeTHP = 0;
int g_expertamppc = 0;
