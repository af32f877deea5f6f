// The radio-memory transfer between a Ten-Tec or Yaesu radio and a ".cdf" text file: the timer-driven
// steps, and the helpers the reply paths use while a read runs.
#pragma once

#include <string>

// Transfer states (g_memory_transfer_state).
inline constexpr int kMemRead = 1;          // read the next channel
inline constexpr int kMemAskVfoA = 2;       // Ten-Tec: ask for VFO A
inline constexpr int kMemAwaitReplies = 3;  // Ten-Tec: the replies drive the next steps
inline constexpr int kMemWriteLine = 5;     // write the next line of the file
inline constexpr int kMemStore = 6;         // store the written channel
inline constexpr int kMemFinish = 7;        // close and re-initialise
inline constexpr int kMemReadDone = 9;      // Yaesu: read finished
inline constexpr int kMemAwaitYaesu = 10;   // Yaesu: a channel was asked for

// How long a Ten-Tec read waits for each reply before it gives up (ms).
inline constexpr int kMemoryReplyTimeoutMs = 3000;

// The line being built during a read (at most 255 characters) and the Yaesu no-reply flag.
extern std::string g_memline;
extern int g_memnoreply;

// True while a read of the radio's channels waits for the Ten-Tec replies.
bool MemoryReadAwaitingReplies();
// Arms the transfer's step timer.
void ArmMemoryStep(int ms);
// Re-arms the give-up timer of a Ten-Tec read after a reply moved it on.
void ArmMemoryReplyTimeout();
// Shows a progress text on the panel's status label.
void ShowMemoryProgress(const std::string& text);
// The Ten-Tec channel number as the radio and the file count it ("R"/"S" byte and "Memory %03d").
int TenTecChannelNumber(int channel);
// Moves a Ten-Tec read to the next channel: recalls it, or finishes after the last one.
void NextTenTecChannel(const char* trace);
// Writes the finished line with its line end to the file.
void WriteMemoryFileLine(const std::string& line);
// The filter width (Hz) of a Ten-Tec filter code as the radio reports it.
int MemoryFilterWidth(int code);

// ---- Reply-path steps of a read ----

// The VFO A report of a recalled channel (MHz; raw before transverter offsets).
void MemoryChannelReport(double freq, double raw);
// The RX-350 label record (16 label bytes after "T").
void MemoryLabelReply(const char* slot, int len);
// The mode record's first code.
void MemoryModeReply(char code);
// Yaesu "MR" reply.
struct ReplyBuffer;
void SectionMR(const ReplyBuffer& b);
