// The two memory-file formats: the ".rmy" object archive of the whole station list and the ".cdf" text
// lines exchanged with other programs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "memories/memories.h"

using StationList = std::vector<std::unique_ptr<CStation>>;

// The ".rmy" bytes of the list.
std::string WriteStationArchive(const StationList& list);
// Parses ".rmy" bytes into *out (emptied first). On failure *out is empty and *error says why.
bool ReadStationArchive(const std::string& bytes, StationList* out, std::string* error);

// One ".cdf" line of the station, without its line end.
std::string FormatCdfLine(const CStation& s);
// The width field of a filter name: "2.4 kHz" 2400, "16.0 kHz " 16000, "500 Hz" 500, "" empty.
std::string CdfFilterWidth(const std::string& filter);
// The filter-table row an imported width field stands for, by the radio's limits.
int FilterRowForWidthField(const std::string& field);
// The name of filter-table row r ("" outside the table).
std::string FilterRowName(int row);
// A station from one ".cdf" line (fields up to the next comma; missing fields stay empty or 0).
std::unique_ptr<CStation> ParseCdfLine(const std::string& line);
// Splits ".cdf" text into its station lines: lines end at CR, LF or the end; empty lines are skipped;
// a line that reaches 191 characters is the last one taken, cut to those 191.
std::vector<std::string> SplitCdfLines(const std::string& text);
