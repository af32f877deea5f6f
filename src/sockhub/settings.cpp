// "sockhub.ini": read once at start, every key written back at exit.
#include <cstdlib>

#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "sockhub/sockhub.h"

int g_fromtvnport = 27100;
int g_totvnport = 27200;
int g_tciport = 40001;
std::string g_tciip = "127.0.0.1";
std::string g_mainpcip = "127.0.0.1";
std::uint32_t g_mainpcaddr = 0;
std::string g_inipath;
std::string g_location;
bool g_maximized = true;

namespace {
constexpr char kStatus[] = "OPERATING STATUS";

// A port setting; a value that is not a port is traced and replaced by the default.
int ReadPort(const char* key, int defaultPort) {
    std::string text = platform::GetProfileText(kStatus, key, std::to_string(defaultPort), g_inipath);
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || v < 1 || v > 65535) {
        WriteLog(strprintf("%s \"%s\" is not a port, using %d", key, text.c_str(), defaultPort));
        return defaultPort;
    }
    return static_cast<int>(v);
}
}  // namespace

void LoadSettings() {
    std::string dir = platform::CurrentDir();
    g_inipath = dir + (dir.empty() || dir.back() != '/' ? "/" : "") + "sockhub.ini";
    g_fromtvnport = ReadPort("FROM TVN PORT", 27100);
    g_totvnport = ReadPort("TO TVN PORT", 27200);
    g_tciport = ReadPort("TCI PORT", 40001);
    g_tciip = platform::GetProfileText(kStatus, "TCI IP", "127.0.0.1", g_inipath, 64);
    g_mainpcip = platform::GetProfileText(kStatus, "MAIN PC IP", "127.0.0.1", g_inipath, 128);
    // The datagrams go over IPv4: "::1" is this computer, reached at its IPv4 loopback address.
    std::uint32_t addr = 0;
    if (ParsePeerAddress(g_mainpcip, &addr)) {
        g_mainpcaddr = addr;
    } else {
        g_mainpcaddr = 0;
        WriteLog(strprintf("MAIN PC IP \"%s\" is not an IPv4 address", g_mainpcip.c_str()));
    }
}

void SaveSettings() {
    if (g_inipath.empty()) return;
    platform::ProfileBatch batch(g_inipath);
    WritePrivateProfileStringA("MAIN WINDOW", "LOCATION", g_location.c_str(), g_inipath.c_str());
    WritePrivateProfileStringA("MAIN WINDOW", "MAXIMIZE", g_maximized ? "TRUE" : "FALSE", g_inipath.c_str());
    WritePrivateProfileStringA(kStatus, "VERSION", kTitleText, g_inipath.c_str());
    WritePrivateProfileStringA(kStatus, "TO TVN PORT", strprintf("%d", g_totvnport).c_str(),
                               g_inipath.c_str());
    WritePrivateProfileStringA(kStatus, "FROM TVN PORT", strprintf("%d", g_fromtvnport).c_str(),
                               g_inipath.c_str());
    WritePrivateProfileStringA(kStatus, "TCI PORT", strprintf("%d", g_tciport).c_str(), g_inipath.c_str());
    WritePrivateProfileStringA(kStatus, "TCI IP", g_tciip.c_str(), g_inipath.c_str());
    WritePrivateProfileStringA(kStatus, "MAIN PC IP", g_mainpcip.c_str(), g_inipath.c_str());
    if (!batch.Commit()) WriteLog("could not write " + g_inipath);
}

// Every 127.x.y.z address is this computer (the rule rigdesk follows as well).
bool IsLocalBridge() { return IsThisComputer(g_mainpcaddr); }
