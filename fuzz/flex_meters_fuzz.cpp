// Meter datagrams of a Flex radio's UDP stream, with the VFO slices' meter numbers taken from the input.
#include <cstddef>
#include <cstdint>

#include "net/flex.h"
#include "net/flex_meter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    for (auto& s : slicetbl) s.vexaassign = -1;
    slicetbl[data[0] % kSliceCount].vexaassign = 0;
    slicetbl[data[0] % kSliceCount].meter = data[1];
    slicetbl[(data[0] + 1) % kSliceCount].vexaassign = 1;
    slicetbl[(data[0] + 1) % kSliceCount].meter = data[2];
    ParseF6000Meters(data + 3, static_cast<int>(size - 3));
    return 0;
}
