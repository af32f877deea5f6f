/*
 * Holds the program-wide station list and the flags of lookup, recall and scan; g_stationindexok
 * starts at 0, so FindStationAtFrequency finds nothing until BuildStationIndex has run over a
 * filled list.
 */
#include "memories/memories.h"

std::vector<std::unique_ptr<CStation>> g_station_list;
int g_stationindexok = 0;
int g_skip_next_station_lookup = 0;
std::string g_memory_file_name = "NONAME";
int g_memory_modified = 0;
std::string g_stationtext;
int g_memscan = 0;
int g_memscanresume = 0;
int g_savemem = 0;
std::FILE* g_memory_transfer_file = nullptr;
std::string g_memory_transfer_name;
int g_memory_transfer_state = 0;
int g_memory_transfer_period = 300;
int g_memory_transfer_last = 128;
double g_memory_transfer_freq = 0;
int sweepactive = 0;
int g_sweepsecond = 0;
int g_voice_memory = 0;
int g_voice_action = 0;

CStationWnd g_stationwnd;
