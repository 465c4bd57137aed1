// The zip reader over archives built here: stored and deflated members,
// names, damaged data.
#include "kit/zip_reader.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One archive entry for MakeZip; the data is deflated only when method is 8, and method is written
// as-is into both headers.
struct Member {
  std::string name;
  std::string data;
  uint16_t method;  // 0 stored, 8 deflated
};

// Little-endian, low byte first: 0x0201 appends 0x01 then 0x02.
void Put16(std::string* out, uint16_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>(v >> 8));
}

// Low half first, so 0x04034b50 comes out as bytes 50 4b 03 04.
void Put32(std::string* out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

// Negative window bits make zlib write raw deflate with no zlib header or checksum, the form a zip
// member holds. deflateBound sizes the buffer so one Z_FINISH call fits everything, and the string
// is then cut to total_out.
std::string RawDeflate(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A zip with the members in order, headers as any zip tool writes them.
std::string MakeZip(const std::vector<Member>& members) {
  std::string zip, directory;
  for (const Member& m : members) {
    std::string packed = m.method == 8 ? RawDeflate(m.data) : m.data;
    // The CRC covers the uncompressed data, which is what a reader checks after inflating.
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size()));
    // Taken before this member's local header is appended, so the central entry points at that
    // header.
    uint32_t offset = static_cast<uint32_t>(zip.size());
    // Both headers get the same fields in the same order. The central entry also carries a
    // "version made by" field and, after the extra length, the comment length, disk, attributes
    // and the local header's offset.
    for (std::string* header : {&zip, &directory}) {
      bool central = header == &directory;
      Put32(header, central ? 0x02014b50 : 0x04034b50);
      if (central) Put16(header, 20);
      Put16(header, 20);
      Put16(header, 0);
      Put16(header, m.method);
      // Modification time and date, both zero.
      Put32(header, 0);
      Put32(header, crc);
      Put32(header, static_cast<uint32_t>(packed.size()));
      Put32(header, static_cast<uint32_t>(m.data.size()));
      Put16(header, static_cast<uint16_t>(m.name.size()));
      Put16(header, 0);
      if (central) {
        for (int i = 0; i < 3; ++i) Put16(header, 0);  // comment, disk, internal attributes
        Put32(header, 0);
        Put32(header, offset);
      }
      *header += m.name;
    }
    zip += packed;
  }
  // End-of-central-directory record: disk numbers, entry counts, directory size and offset, and a
  // zero comment length.
  uint32_t directory_offset = static_cast<uint32_t>(zip.size());
  zip += directory;
  Put32(&zip, 0x06054b50);
  Put32(&zip, 0);
  Put16(&zip, static_cast<uint16_t>(members.size()));
  Put16(&zip, static_cast<uint16_t>(members.size()));
  Put32(&zip, static_cast<uint32_t>(directory.size()));
  Put32(&zip, directory_offset);
  Put16(&zip, 0);
  return zip;
}

const std::string kLayout = "<Window size=\"10,10\"><Control/></Window>";
const std::string kRepeated(5000, 'x');

TEST(ZipReader, ReadsStoredAndDeflatedMembersByAnyCaseAndSlash) {
  std::string zip = MakeZip({{"layout.xml", kLayout, 0}, {"img/Big.PNG", kRepeated, 8}});
  DuiLib::ZipReader reader;
  ASSERT_TRUE(reader.Open(zip.data(), zip.size()));
  struct Case {
    const char* name;
    const std::string* expected;
  } cases[] = {{"layout.xml", &kLayout}, {"LAYOUT.XML", &kLayout}, {"img/big.png", &kRepeated}, {"img\\Big.PNG", &kRepeated}};
  for (const Case& c : cases) {
    std::string out;
    EXPECT_TRUE(reader.ReadMember(c.name, &out)) << c.name;
    EXPECT_EQ(out, *c.expected) << c.name;
  }
  std::string out;
  EXPECT_FALSE(reader.ReadMember("missing.xml", &out));
  // "img" is only a folder prefix of "img/Big.PNG", not a member, so the lookup fails.
  EXPECT_FALSE(reader.ReadMember("img", &out));
}

TEST(ZipReader, RejectsDamagedDataAndNonArchives) {
  std::string zip = MakeZip({{"a.txt", "hello archive", 0}});
  // The local header is 30 bytes and the name "a.txt" is 5, so offset 37 is data byte 2, the first
  // 'l'. Flipping bit 0x20 makes it 'L', and the stored CRC no longer matches.
  zip[30 + 5 + 2] ^= 0x20;  // a byte of the member's data
  DuiLib::ZipReader reader;
  ASSERT_TRUE(reader.Open(zip.data(), zip.size()));
  std::string out;
  EXPECT_FALSE(reader.ReadMember("a.txt", &out));
  // A failed read leaves the output empty rather than partly filled.
  EXPECT_TRUE(out.empty());

  std::string text = "no zip here, only text that is long enough to be searched";
  // The same reader is reopened, so a failed Open must not depend on the earlier archive.
  EXPECT_FALSE(reader.Open(text.data(), text.size()));
  EXPECT_FALSE(reader.Open(nullptr, 0));
}

}  // namespace
