// The ".rmy" archive: a list-class header, the station count and each station's fields, little-endian.
// The reader checks every tag, length and count against the bytes that are left before it allocates
// or reads, so a damaged or hostile file is refused with a reason and never read past its end.
#include <cstdint>
#include <cstring>

#include "memories/memory_formats.h"

namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
// The list class takes number 1 and the list object 2, so the station class gets 3; the high bit
// marks a class reference, hence 0x8000 | 3.
constexpr std::uint16_t kStationClassRef = 0x8003;  // classes and objects numbered from 1: station class 3
// The fewest bytes a later station can take: class reference, six one-byte text lengths, channel, two
// doubles.
constexpr std::size_t kMinStationBytes = 2 + 6 + 2 + 16;

// Low byte first by shifting, so the result does not depend on the host's byte order: 0x8003 goes
// out as 03 80.
void Put16(std::string* out, std::uint16_t v) {
    out->push_back(static_cast<char>(v & 0xFF));
    out->push_back(static_cast<char>(v >> 8));
}

void Put32(std::string* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutDouble(std::string* out, double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) out->push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// The length takes the shortest of three forms: one byte up to 254, FF and 16 bits up to 65533, FF
// FF FF and 32 bits above that. A 300-character text starts FF 2C 01. A length of 65534 needs the
// long form because ReadText refuses 0xFFFE as a 16-bit length. No terminator is written.
void PutText(std::string* out, const std::string& s) {
    const std::size_t n = s.size();
    if (n < 0xFF) {
        out->push_back(static_cast<char>(n));
    } else if (n < 0xFFFE) {
        out->push_back(static_cast<char>(0xFF));
        Put16(out, static_cast<std::uint16_t>(n));
    } else {
        out->push_back(static_cast<char>(0xFF));
        Put16(out, 0xFFFF);
        Put32(out, static_cast<std::uint32_t>(n));
    }
    out->append(s);
}

// The name's length is a fixed 16 bits here, unlike in PutText: "CObList" with schema 0 gives FF
// FF 00 00 07 00 and then the seven letters.
void PutClass(std::string* out, std::uint16_t schema, const char* name) {
    Put16(out, kNewClassTag);
    Put16(out, schema);
    const std::size_t n = std::strlen(name);
    Put16(out, static_cast<std::uint16_t>(n));
    out->append(name, n);
}

// A cursor over the bytes. Each read checks left() first and on failure returns false with the
// position and the target unchanged, so m_pos never passes the end and left() cannot wrap. It
// keeps a reference, so the string must outlive it.
class Reader {
  public:
    explicit Reader(const std::string& b) : m_b(b) {}
    std::size_t left() const { return m_b.size() - m_pos; }
    std::size_t pos() const { return m_pos; }
    bool u8(std::uint8_t* v) {
        if (left() < 1) return false;
        *v = static_cast<std::uint8_t>(m_b[m_pos++]);
        return true;
    }
    bool u16(std::uint16_t* v) {
        if (left() < 2) return false;
        *v = static_cast<std::uint16_t>(Byte(0) | (Byte(1) << 8));
        m_pos += 2;
        return true;
    }
    bool u32(std::uint32_t* v) {
        if (left() < 4) return false;
        *v = Byte(0) | (Byte(1) << 8) | (Byte(2) << 16) | (static_cast<std::uint32_t>(Byte(3)) << 24);
        m_pos += 4;
        return true;
    }
    bool f64(double* d) {
        if (left() < 8) return false;
        std::uint64_t bits = 0;
        // Widened to 64 bits before the shift, since shifting a 32-bit value by 32 or more is
        // undefined.
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(Byte(i)) << (8 * i);
        std::memcpy(d, &bits, sizeof bits);
        m_pos += 8;
        return true;
    }
    bool bytes(std::size_t n, std::string* s) {
        // Compared with what is left rather than adding n to m_pos, a sum that a huge n could
        // wrap.
        if (left() < n) return false;
        s->assign(m_b, m_pos, n);
        m_pos += n;
        return true;
    }

  private:
    // Does no range check; its callers test left() first. The cast to unsigned stops a byte such
    // as 0x80 from being sign-extended where char is signed.
    std::uint32_t Byte(std::size_t i) const { return static_cast<std::uint8_t>(m_b[m_pos + i]); }
    const std::string& m_b;
    std::size_t m_pos = 0;
};

// Reads a length-prefixed text; *why says what was wrong.
bool ReadText(Reader& r, std::string* s, std::string* why) {
    std::uint8_t b = 0;
    if (!r.u8(&b)) {
        *why = "the file ends inside a text length";
        return false;
    }
    std::uint32_t n = b;
    if (b == 0xFF) {
        std::uint16_t w = 0;
        if (!r.u16(&w)) {
            *why = "the file ends inside a text length";
            return false;
        }
        n = w;
        // PutText never writes this value as a 16-bit length, as it switches to the 32-bit form at
        // 65534.
        if (w == 0xFFFE) {
            *why = "a text has an unknown length tag";
            return false;
        }
        if (w == 0xFFFF) {
            if (!r.u32(&n)) {
                *why = "the file ends inside a text length";
                return false;
            }
        }
    }
    if (n > r.left()) {
        *why = "a text is longer than the rest of the file";
        return false;
    }
    return r.bytes(n, s);
}

// Mirrors PutClass. The three fixed fields are taken before any is judged, so a short file is
// reported as such and not as a bad tag.
bool ReadClassHeader(Reader& r, std::uint16_t wantSchema, const char* wantName, std::string* why) {
    std::uint16_t tag = 0, schema = 0, len = 0;
    if (!r.u16(&tag) || !r.u16(&schema) || !r.u16(&len)) {
        *why = std::string("the file ends inside the class header of ") + wantName;
        return false;
    }
    if (tag != kNewClassTag) {
        *why = std::string("a bad class tag where ") + wantName + " begins";
        return false;
    }
    if (schema != wantSchema) {
        *why = std::string("an unknown version of ") + wantName;
        return false;
    }
    std::string name;
    // The length is compared first, so a wrong one ends the test before its bytes are taken.
    if (len != std::strlen(wantName) || !r.bytes(len, &name) || name != wantName) {
        *why = std::string("the class name is not ") + wantName;
        return false;
    }
    return true;
}

// The order is the file format and must match the writes in WriteStationArchive: the channel sits
// between name and notes, the filter after both frequencies. On failure the station is left partly
// filled and the caller drops it.
bool ReadStationFields(Reader& r, CStation* s, std::string* why) {
    std::uint16_t channel = 0;
    if (!ReadText(r, &s->name, why)) return false;
    if (!r.u16(&channel)) {
        *why = "the file ends inside a channel number";
        return false;
    }
    s->channel = channel;
    if (!ReadText(r, &s->notes, why) || !ReadText(r, &s->country, why) || !ReadText(r, &s->language, why) ||
        !ReadText(r, &s->mode, why))
        return false;
    if (!r.f64(&s->frequency) || !r.f64(&s->split_frequency)) {
        *why = "the file ends inside a frequency";
        return false;
    }
    return ReadText(r, &s->filter, why);
}

}  // namespace

std::string WriteStationArchive(const StationList& list) {
    std::string out;
    PutClass(&out, 0, "CObList");
    const std::size_t n = list.size();
    // 0xFFFF announces a 32-bit count, so a list of exactly 65535 stations already needs the long
    // form.
    if (n < 0xFFFF) {
        Put16(&out, static_cast<std::uint16_t>(n));
    } else {
        Put16(&out, 0xFFFF);
        Put32(&out, static_cast<std::uint32_t>(n));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const CStation& s = *list[i];
        // The station class is named in full only here, so an empty list never names it and its
        // archive is 15 bytes: 13 of list-class header and the zero count.
        if (i == 0)
            PutClass(&out, 2, "CStation");
        else
            Put16(&out, kStationClassRef);
        PutText(&out, s.name);
        Put16(&out, s.channel);
        PutText(&out, s.notes);
        PutText(&out, s.country);
        PutText(&out, s.language);
        PutText(&out, s.mode);
        PutDouble(&out, s.frequency);
        PutDouble(&out, s.split_frequency);
        PutText(&out, s.filter);
    }
    return out;
}

bool ReadStationArchive(const std::string& bytes, StationList* out, std::string* error) {
    out->clear();
    Reader r(bytes);
    std::string why;
    // Stations already read are dropped too, so a caller never sees half a list; error may be
    // null.
    auto fail = [&](const std::string& reason) {
        out->clear();
        if (error) *error = reason;
        return false;
    };
    if (!ReadClassHeader(r, 0, "CObList", &why)) return fail(why);
    std::uint16_t c16 = 0;
    if (!r.u16(&c16)) return fail("the file ends inside the station count");
    std::uint32_t count = c16;
    if (c16 == 0xFFFF && !r.u32(&count)) return fail("the file ends inside the station count");
    // Every station takes at least kMinStationBytes, so a count the rest of the file cannot hold is refused
    // before anything is allocated for it.
    if (count > r.left() / kMinStationBytes)
        return fail("the station count is larger than the file can hold");
    out->reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i == 0) {
            if (!ReadClassHeader(r, 2, "CStation", &why)) return fail(why);
        } else {
            std::uint16_t ref = 0;
            if (!r.u16(&ref)) return fail("the file ends before station " + std::to_string(i + 1));
            if (ref != kStationClassRef) return fail("a bad class tag at station " + std::to_string(i + 1));
        }
        auto s = std::make_unique<CStation>();
        if (!ReadStationFields(r, s.get(), &why))
            return fail(why + " (station " + std::to_string(i + 1) + ")");
        out->push_back(std::move(s));
    }
    return true;
}
