// The reply buffers of one read of ";"-protocol text: one buffer per reply key, each with its length.
// k2parse fills a CatReplyBuffers value and ProcessReplyBuffers reads that same value, so a parse nested
// inside a pass (a network feed, a message box's loop) works on buffers of its own and never clears the
// ones another pass is reading.
#pragma once

#include <cstring>

// The buffers, by the reply key they hold (the key in lower case and "buf"; "sub" for a sub receiver).
enum ReplyKey {
    smbuf,
    subsbuf,
    ifbuf,
    fullifbuf,
    co0buf,
    co1buf,
    co2buf,
    co3buf,
    fabuf,
    faechobuf,
    sbbuf,
    swbuf,
    fibuf,
    cwbuf,
    dtbuf,
    fcbuf,
    fbbuf,
    fbechobuf,
    frbuf,
    ftbuf,
    stbuf,
    aibuf,
    k3buf,
    idbuf,
    anbuf,
    subanbuf,
    lkbuf,
    kybuf,
    dsbuf,
    dbbuf,
    flbuf,
    vxbuf,
    agbuf,
    subagbuf,
    mgbuf,
    mobuf,
    rgbuf,
    subrgbuf,
    bcbuf,
    kpbuf,
    csbuf,
    nrbuf,
    ntbuf,
    bpbuf,
    nabuf,
    subnabuf,
    vgbuf,
    vtbuf,
    shbuf,
    subshbuf,
    slbuf,
    isbuf,
    icbuf,
    acbuf,
    atbuf,
    apbuf,
    plbuf,
    prbuf,
    mxbuf,
    ptbuf,
    exbuf,
    vdbuf,
    sdbuf,
    bibuf,
    mlbuf,
    txbuf,
    tmbuf,
    arbuf,
    subarbuf,
    rxbuf,
    rmbuf,
    rubuf,
    rdbuf,
    pabuf,
    subpabuf,
    pcbuf,
    rabuf,
    subrabuf,
    cpbuf,
    mdbuf,
    submdbuf,
    ombuf,
    subombuf,
    mrbuf,
    pbbuf,
    lmbuf,
    bgbuf,
    ksbuf,
    gtbuf,
    gcbuf,
    subgcbuf,
    sqbuf,
    nbbuf,
    nlbuf,
    subnlbuf,
    fwbuf,
    subfwbuf,
    bwbuf,
    tqbuf,
    errbuf,
    zzfhbuf,
    zzmubuf,
    zzrsbuf,
    zzflbuf,
    zznrbuf,
    zzarbuf,
    zzasbuf,
    zznabuf,
    zznbbuf,
    zznlbuf,
    zznmbuf,
    zznsbuf,
    zzmdbuf,
    zzpabuf,
    zzfmbuf,
    zzfibuf,
    zzclbuf,
    zzctbuf,
    zzcpbuf,
    zzvgbuf,
    zzvebuf,
    zzthbuf,
    zztlbuf,
    zzifbuf,
    zztxbuf,
    zzsm1buf,
    zzsmbuf,
    zztsbuf,
    zzrvbuf,
    zzsobuf,
    zzsqbuf,
    zzkybuf,
    kReplyKeyCount
};

// One reply: its bytes from the first letter to the ";" (cut to the capacity) and a terminating zero.
struct ReplyBuffer {
    static constexpr int kCapacity = 64;
    int len = 0;
    char text[kCapacity + 1] = {};
    bool empty() const { return len == 0; }
};

struct CatReplyBuffers {
    ReplyBuffer buf[kReplyKeyCount];
    ReplyBuffer& operator[](ReplyKey k) { return buf[k]; }
    const ReplyBuffer& operator[](ReplyKey k) const { return buf[k]; }
    void Clear() {
        for (auto& b : buf) {
            b.len = 0;
            b.text[0] = 0;
        }
    }
};

// The IF buffer's capacity: the longest status word the radios send.
inline constexpr int kIfBufferBytes = 40;

// Files every complete reply of text (len bytes, followed by at least ten zero bytes) into out, and copies
// the incomplete tail into carry (room for 512 bytes). Returns the tail's length, 0 when it is over 100.
// flag 1: the text is the radio's own (a display reply is decoded at once, a K3 status report is kept);
// 0: a logging program's or the second receiver's text.
int k2parse(const char* text, int len, char* carry, int flag, CatReplyBuffers& out);
// The sections of the main window's reply processing (CMainWin::ProcessReplyBuffers), in their order.
void ProcessCatReplies(const CatReplyBuffers& buffers);
// The K3 status reply section (IC).
void SectionIC(const ReplyBuffer& b);
