/*
 * Defines the shared band list and one-pixel solid band-plan pens.
 */
#include "core/program_objects.h"

std::vector<std::unique_ptr<CBandObj>> g_band_list;
CPen g_bandplanoutsidepen(PS_SOLID, 1, RGB(128, 0, 0));
CPen g_bandplancwpen(PS_SOLID, 1, RGB(0, 0, 192));
CPen g_bandplanphonepen(PS_SOLID, 1, RGB(0, 128, 0));
