// A stand-in for the vendor's call-book library, written for the tests from the entry point's contract:
// LookupCallSign(path, call, capacity, buffer) writes a record of marker-separated fields and returns
// its length, or -1 to -4. The call sign chooses the answer.
#include <cstring>
#include <string>

namespace {
std::string g_lastpath;
}

extern "C" {

__attribute__((visibility("default"))) const char* LastDatabasePath() { return g_lastpath.c_str(); }

__attribute__((visibility("default"))) int LookupCallSign(const char* path, const char* call, int capacity,
                                                          char* buffer) {
    g_lastpath = path ? path : "";
    const std::string c = call ? call : "";
    if (c == "NOPE") return -1;
    if (c == "NODB") return -2;
    if (c == "BADINDEX") return -3;
    if (c == "NOMEM") return -4;
    if (c == "WEIRD") return -7;
    std::string record;
    if (c == "K1ABC") {
        record =
            "K1ABC\xB6"
            "E\xB7"
            "I\xB8JOHN\xB9Q\xBAPUBLIC\xBC"
            "12 MAIN ST\xBFNEWINGTON\xC0"
            "CT\xC1"
            "06111";
    } else if (c == "W2SK") {
        record =
            "W2SK\xB6"
            "G\xB7QC\xB8"
            "ANN\xB9"
            "B\xBASMITH\xBC"
            "1 ELM\xBF"
            "ALBANY\xC0NY\xC1"
            "12201";
    } else if (c == "W3GONE") {
        record =
            "W3GONE\xB6Z\xB7-X\xB8"
            "ED\xB9"
            "F\xBAJONES\xBC"
            "2 OAK\xBFPARIS\xC0TX\xC1"
            "75460";
    } else if (c == "N0AZ") {
        // Mixed case, with z and Z at the ends of the alphabet and the punctuation a field may hold.
        record =
            "N0AZ\xB6T\xB8Liz\xB9M.\xBAVazquez-Ruiz\xBC"
            "9 Zinnia Way\xBF"
            "Azusa\xC0"
            "CA\xC1"
            "91702";
    } else if (c.size() == 6 && c.compare(0, 5, "CLASS") == 0) {
        // "CLASS" and a licence-class letter: a plain record carrying that letter.
        record = std::string("K9XYZ\xB6") + c[5] + "\xB8" + "AL\xB9" + "B\xBA" + "COX\xBC" + "9 PINE\xBF" +
                 "EGAN\xC0" + "MN\xC1" + "55121";
    } else if (c == "HUGE") {
        // Fills every byte it may and claims more than it was allowed.
        record = "HUGE\xB8";
        while (record.size() < static_cast<size_t>(capacity)) record += 'A';
        std::memcpy(buffer, record.data(), static_cast<size_t>(capacity));
        return 5000;
    } else {
        return -1;
    }
    if (static_cast<int>(record.size()) > capacity) return -4;
    std::memcpy(buffer, record.data(), record.size());
    return static_cast<int>(record.size());
}
}
