// The ".rmy" archive: the documented byte vectors, round trips across the length and count encodings,
// and files that must be refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "memories/memory_formats.h"
#include "memory_test_data.h"

namespace {

using memtest::Hex;
using memtest::kWwvHex;

// Notes and country stay unset, and the 72-byte example holds a single zero length byte for each.
// A text of another length would move offset 72, where the tests expect the second station to
// begin.
std::unique_ptr<CStation> Wwv() {
    auto s = std::make_unique<CStation>();
    s->name = "WWV";
    s->channel = 0;
    s->language = "English";
    s->mode = "AM";
    s->frequency = 10.0;
    s->split_frequency = 0;
    s->filter = "6.0 kHz";
    return s;
}

// The reader's verdict goes to `ok`, which must not be null, while `why` may be. The reader gets a
// local string in either case, so leaving out `why` changes nothing in how the archive is read.
StationList Read(const std::string& bytes, bool* ok, std::string* why = nullptr) {
    StationList list;
    std::string w;
    *ok = ReadStationArchive(bytes, &list, &w);
    if (why) *why = w;
    return list;
}

}  // namespace

TEST(RmyArchive, OneStationIsTheDocumentedSeventyTwoBytes) {
    StationList list;
    list.push_back(Wwv());
    const std::string bytes = WriteStationArchive(list);
    EXPECT_EQ(bytes.size(), 72u);
    EXPECT_EQ(bytes, Hex(kWwvHex));

    bool ok = false;
    // Reading starts from the documented bytes and not from the ones just written, so an error
    // shared by writer and reader can't cancel out.
    StationList back = Read(Hex(kWwvHex), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->name, "WWV");
    EXPECT_EQ(back[0]->notes, "");
    EXPECT_EQ(back[0]->country, "");
    EXPECT_EQ(back[0]->language, "English");
    EXPECT_EQ(back[0]->mode, "AM");
    // Doubles are compared exactly because the archive holds all eight bytes of each: 10.0 is 00
    // 00 00 00 00 00 24 40.
    EXPECT_EQ(back[0]->frequency, 10.0);
    EXPECT_EQ(back[0]->split_frequency, 0.0);
    EXPECT_EQ(back[0]->filter, "6.0 kHz");
}

TEST(RmyArchive, EmptyListIsFifteenBytesAndLoadsEmpty) {
    const std::string bytes = WriteStationArchive({});
    // Six bytes of tag, schema and name length, seven of name and two of count make 15, which is
    // also the offset of the first station in a filled list.
    EXPECT_EQ(bytes, Hex("ff ff 00 00 07 00") + "CObList" + Hex("00 00"));
    bool ok = false;
    EXPECT_TRUE(Read(bytes, &ok).empty());
    EXPECT_TRUE(ok);
}

TEST(RmyArchive, LaterStationsReferToTheStationClass) {
    StationList list;
    list.push_back(Wwv());
    list.push_back(Wwv());
    list[1]->name = "CHU";
    list[1]->split_frequency = 7.2;
    list[1]->channel = 513;
    const std::string bytes = WriteStationArchive(list);
    // The second station starts right after the first one's 72 - 15 = 57 bytes: the 16-bit reference 0x8003.
    ASSERT_GT(bytes.size(), 74u);
    EXPECT_EQ(bytes.substr(13, 2), Hex("02 00"));
    // The first station spells out its class in 14 bytes (tag, schema, name length, name) before
    // 43 bytes of fields. The second needs two bytes instead of those 14, stored low byte first,
    // so 0x8003 appears as 03 80.
    EXPECT_EQ(bytes.substr(72, 2), Hex("03 80"));
    bool ok = false;
    StationList back = Read(bytes, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1]->name, "CHU");
    EXPECT_EQ(back[1]->channel, 513);
    EXPECT_EQ(back[1]->split_frequency, 7.2);
    // Writing the loaded list again must give the same bytes, which covers the fields not compared
    // one by one.
    EXPECT_EQ(WriteStationArchive(back), bytes);
}

TEST(RmyArchive, TextLengthPrefixesAcrossTheirBoundaries) {
    // A length up to 254 takes one byte. From 255 on, ff announces 16 bits, and ff ff ff announces
    // 32 bits. The 16-bit form ends at 65533, because fffe in that place is a tag the reader
    // refuses: 65534 is written as ff, ffff, then 0000fffe low byte first.
    const struct {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, Hex("00")},
        {254, Hex("fe")},
        {255, Hex("ff ff 00")},
        {65533, Hex("ff fd ff")},
        {65534, Hex("ff ff ff fe ff 00 00")},
        {65535, Hex("ff ff ff ff ff 00 00")},
        {70000, Hex("ff ff ff 70 11 01 00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        StationList list;
        list.push_back(Wwv());
        list[0]->notes = std::string(c.length, 'n');
        const std::string bytes = WriteStationArchive(list);
        // name "WWV" (4 bytes) and channel (2) come before the notes at offset 29.
        EXPECT_EQ(bytes.substr(29 + 4 + 2, c.prefix.size()), c.prefix);
        bool ok = false;
        StationList back = Read(bytes, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(back[0]->notes.size(), c.length);
        EXPECT_EQ(WriteStationArchive(back), bytes);
    }
}

TEST(RmyArchive, StationCountAcrossItsBoundary) {
    // The count is 16 bits wide up to 65534; ffff in that place means that 32 bits follow. So
    // 65535 becomes ff ff ff ff 00 00, while 65534 still fits the short form, unlike a text
    // length.
    const struct {
        std::size_t count;
        std::string encoded;
    } cases[] = {{65534, Hex("fe ff")}, {65535, Hex("ff ff ff ff 00 00")}, {65536, Hex("ff ff 00 00 01 00")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        StationList list;
        for (std::size_t i = 0; i < c.count; ++i) list.push_back(std::make_unique<CStation>());
        const std::string bytes = WriteStationArchive(list);
        EXPECT_EQ(bytes.substr(13, c.encoded.size()), c.encoded);
        bool ok = false;
        StationList back = Read(bytes, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(back.size(), c.count);
    }
}

TEST(RmyArchive, EveryTruncationIsRefused) {
    StationList list;
    list.push_back(Wwv());
    list.push_back(Wwv());
    list[1]->notes = std::string(300, 'x');  // a three-byte length prefix inside the cut range
    const std::string bytes = WriteStationArchive(list);
    // The cuts include n = 72, where the first station is complete but the count promises two:
    // even then the list must come back empty rather than half filled.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        bool ok = true;
        std::string why;
        StationList back = Read(bytes.substr(0, n), &ok, &why);
        EXPECT_FALSE(ok) << "cut at " << n;
        EXPECT_TRUE(back.empty());
        EXPECT_FALSE(why.empty());
    }
}

TEST(RmyArchive, BadTagsLengthsAndCountsAreRefused) {
    const std::string good = Hex(kWwvHex);
    // Overwrites bytes in place, so the file keeps its 72 bytes and what follows the patch keeps
    // its offset. Cases that insert a longer field splice with substr instead.
    auto patch = [&](std::size_t at, const std::string& bytes) {
        std::string b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    const std::string station2 = WriteStationArchive([] {
        StationList l;
        l.push_back(Wwv());
        l.push_back(Wwv());
        return l;
    }());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"list tag", patch(0, Hex("fe ff"))},
        {"list schema", patch(2, Hex("01 00"))},
        {"list name length", patch(4, Hex("08 00"))},
        {"list name", patch(6, "CObLisx")},
        {"station tag", patch(15, Hex("03 80"))},
        {"station schema 1", patch(17, Hex("01 00"))},
        {"station schema 3", patch(17, Hex("03 00"))},
        {"station name", patch(21, "CStatioN")},
        {"count beyond the file", patch(13, Hex("02 00"))},
        {"huge 32-bit count", good.substr(0, 13) + Hex("ff ff ff ff ff ff") + good.substr(15)},
        {"text length beyond the file", patch(29, Hex("fe"))},
        {"16-bit text length beyond the file", patch(29, Hex("ff 00 10"))},
        {"32-bit text length beyond the file",
         good.substr(0, 29) + Hex("ff ff ff ff ff ff ff") + good.substr(30)},
        {"unknown text length tag", good.substr(0, 29) + Hex("ff fe ff") + good.substr(30)},
        {"second station's class reference",
         [&] {
             // The writer refers to the station class as 0x8003, so 0x8004 names something other
             // than that class.
             std::string b = station2;
             b.replace(72, 2, Hex("04 80"));
             return b;
         }()},
    };
    for (const auto& c : cases) {
        bool ok = true;
        std::string why;
        StationList back = Read(c.bytes, &ok, &why);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(back.empty()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}
