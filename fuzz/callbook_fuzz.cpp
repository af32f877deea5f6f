// The call-book library's records through the program's own formatter: any bytes, of any length, as the
// record of a look-up, put into the call-lookup window's result text. The record is copied into a buffer
// of exactly its length, so a read past its end is caught.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/main_win.h"
#include "links/outside_links.h"
#include "memories/memories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;  // the library hands at most 2047 bytes
    std::unique_ptr<char[]> record(new char[size == 0 ? 1 : size]);
    for (std::size_t i = 0; i < size; ++i) record[i] = static_cast<char>(data[i]);
    g_lookupwnd.ClearResult();
    FormatCallbookRecord(record.get(), static_cast<int>(size));
    // The window keeps its result bounded whatever the records hold.
    if (g_lookupwnd.ResultText().size() > CLookupCallWnd::kResultMax) std::abort();
    return 0;
}
