#include "memories/memories.h"

std::vector<std::unique_ptr<CStation>> g_station_list;
std::vector<CStation*> g_station_index;
int g_stationindexok = 0;
std::string g_memory_file_name;
int g_memory_modified = 0;
std::string g_stationtext;
int g_memscan = 0;
int g_memscanresume = 0;
int g_savemem = 0;
int g_sweepstate = 0;
double g_sweepkeptvfob = 0;
char g_sweepkeptmodeb = 0;
int g_sweepkeptfilterb = 0;
int sweepactive = 0;
int g_sweepsecond = 0;

CStationWnd g_stationwnd;
