// The radio's answers while its memory channels are read into a file: the Ten-Tec VFO A, label and mode
// records of the recalled channel, and the Yaesu "MR" channel line.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "platform/strprintf.h"
#include "radio/command/memory_transfer.h"
#include "radio/command/radio_command.h"
#include "radio/reply/reply_buffers.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// Turns the radio's replies into lines of a memory file, one channel at a time. In the Ten-Tec
// chain MemoryChannelReport starts g_memline and each handler adds its part, sends the next query
// and arms the reply timeout again, so a handler that stopped without asking would leave the
// channel to that timeout. A Yaesu line holds the whole channel, so SectionMR writes it at once
// and advances g_savemem itself. Replies outside a running read are ignored.
void Send(const char* text) { SendToRadio(text, static_cast<int>(std::strlen(text))); }

constexpr size_t kMemLineLimit = 255;

}  // namespace

void MemoryChannelReport(double freq, double raw) {
    if (!MemoryReadAwaitingReplies()) {
        WriteTrace("memory channel report not applied");
        return;
    }
    // An empty channel shows as a raw value of 15 within 0.000003. The Argonaut V has no such
    // mark; there a frequency equal to the last one stored counts as empty.
    const bool empty = !tentec::IsArgonautV(g_tentec) ? (raw > 14.999997 && raw < 15.000003)
                                                      : std::fabs(freq - g_memory_transfer_freq) < 3e-6;
    if (empty) {
        NextTenTecChannel("set memstate 2, 1");
        return;
    }
    g_memline = strprintf("Memory %03d,%9.6f", TenTecChannelNumber(g_savemem), freq);
    // Kept for that comparison with the next channel, so it may change only after the test above.
    g_memory_transfer_freq = freq;
    Send(g_tentec == tentec::kRx350 ? "?T\r" : "?M\r");
    ArmMemoryReplyTimeout();
}

void MemoryLabelReply(const char* slot, int len) {
    if (!MemoryReadAwaitingReplies() || g_memline.empty()) return;
    // The label runs to its CR, at most 16 characters; its first character becomes a blank.
    std::string label;
    for (int i = 0; i < len && i < 16 && slot[i] != '\r' && slot[i] != 0; ++i) label += slot[i];
    // The blank separates the label from the channel number.
    if (!label.empty()) label[0] = ' ';
    // With a three-digit number, index 10 is the comma: "Memory 007, 7.030000" and the label "
    // CALL" become "Memory 007 CALL, 7.030000".
    if (g_memline.size() >= 10) g_memline.insert(10, label);
    if (g_memline.size() > kMemLineLimit) g_memline.resize(kMemLineLimit);
    Send("?M\r");
    ArmMemoryReplyTimeout();
}

// Needs the line begun by MemoryChannelReport. An unknown code still adds its comma, so later
// fields keep their place.
void MemoryModeReply(char code) {
    if (!MemoryReadAwaitingReplies() || g_memline.empty()) return;
    switch (code) {
        case '0':
            g_memline += ",AM";
            break;
        case '1':
            g_memline += ",USB";
            break;
        case '2':
            g_memline += ",LSB";
            break;
        case '3':
            g_memline += ",CW";
            break;
        case '4':
            g_memline += ",FM";
            break;
        case '5':
        case '6':
        case '7':
            g_memline += ",SAM";
            break;
        case '8':
            g_memline += ",RTTY";
            break;
        default:
            g_memline += ",";
            break;
    }
    Send("?W\r");
    ArmMemoryReplyTimeout();
}

void SectionMR(const ReplyBuffer& b) {
    // Five characters are the least that hold the channel number at index 2 to 4.
    if (!g_savemem || b.len < 5) return;
    if (g_memory_transfer_state != kMemRead && g_memory_transfer_state != kMemAwaitYaesu) return;
    const bool nine = g_yaesu20 == yaesu20::kFt991Group || g_ftdx101;
    // The frequency starts at index 5 and has eight or nine digits, which moves the mode character
    // along by one.
    const int freqEnd = nine ? 14 : 13;
    const int modeAt = nine ? 21 : 20;
    char text[ReplyBuffer::kCapacity + 1] = {};
    std::memcpy(text, b.text, static_cast<size_t>(b.len));
    const char mode = modeAt < b.len ? text[modeAt] : 0;
    // Ends the text behind the frequency, or strtod would read on into the digits that follow.
    // "MR00507030000" gives channel 5 and 7.030000 MHz.
    if (freqEnd < b.len) text[freqEnd] = 0;
    const double hz = std::strtod(text + 5, nullptr);

    char chan[4] = {text[2], text[3], text[4], 0};
    const int number = std::atoi(chan);
    std::string channel = g_yaesu == yaesu::kFt450 ? std::string(chan) : strprintf("%03d", g_savemem % 1000);
    WriteTrace(strprintf("g_savemem %d, memv %d, tempf %9.6f", g_savemem, number, hz / 1e6));
    // A reply for another channel is written under the channel asked for.
    if (number != g_savemem) channel = strprintf("%03d", g_savemem % 1000);
    std::string line = "Memory " + channel + "," + strprintf("%9.6f", hz / 1e6);
    switch (mode) {
        case '2':
            line += ",USB";
            break;
        case '1':
            line += ",LSB";
            break;
        case '3':
        case '7':
            line += ",CW";
            break;
        case '4':
            line += ",FM";
            break;
        case '6':
        case 'C':
            line += ",RTTY";
            break;
        default:
            line += ",AM";
            break;
    }
    line += ",3000,,";
    WriteMemoryFileLine(line);
    ShowMemoryProgress(strprintf("Reading Mem %d", g_savemem));
    // Reset on each answered channel.
    g_memnoreply = 0;
    ++g_savemem;
    // The last channel is included: with a last of 99, the reply for 99 raises g_savemem to 100
    // and ends the read.
    if (g_savemem > g_memory_transfer_last) {
        g_memory_transfer_state = kMemReadDone;
        ArmMemoryStep(100);
    } else {
        g_memory_transfer_state = kMemRead;
        ArmMemoryStep(g_omni7 ? g_memory_transfer_period : 100);
    }
}
