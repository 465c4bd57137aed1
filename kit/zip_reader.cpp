/*
 * Reads zip members straight from a memory buffer the caller keeps alive. Open scans back from the
 * end for the end-of-directory record, and ReadCentralDirectory turns each directory entry into a
 * Member with a normalised key. ReadMember looks up a key, finds the data behind the local header
 * through MemberData, copies or inflates it, and checks its CRC. Sizes and offsets come from the
 * directory, and they are checked against the buffer size before use. Close resets all state, and
 * Open calls it first.
 */
#include "kit/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace DuiLib {

namespace {

const uint32_t kEndOfDirectorySignature = 0x06054b50;
const uint32_t kDirectoryEntrySignature = 0x02014b50;
const uint32_t kLocalHeaderSignature = 0x04034b50;
const size_t kEndOfDirectorySize = 22;
const size_t kDirectoryEntrySize = 46;
const size_t kLocalHeaderSize = 30;

// Little-endian: the bytes 0x34 0x12 read as 0x1234.
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Raw deflate, with negative window bits so no zlib header is expected. One Z_FINISH call must
// yield exactly |size| bytes into the presized output, so a stream that is shorter or longer
// fails.
bool Inflate(const unsigned char* data, size_t packed, size_t size, std::string* out) {
  out->assign(size, '\0');
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(packed);
  // A zero-size member gets no output pointer, and total_out must then stay 0.
  stream.next_out = reinterpret_cast<Bytef*>(size ? &(*out)[0] : nullptr);
  stream.avail_out = static_cast<uInt>(size);
  int result = inflate(&stream, Z_FINISH);
  bool complete = result == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  return complete;
}

}  // namespace

// Only ASCII A-Z is folded; other bytes, UTF-8 included, are kept. Example: "Skin\\Main.XML"
// becomes "skin/main.xml".
std::string ZipKey(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool ZipReader::Open(const void* data, size_t size) {
  Close();
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  if (!bytes || size < kEndOfDirectorySize) return false;
  // The end record sits in the last 22 + 65535 bytes (its comment).
  size_t lowest = size > kEndOfDirectorySize + 0xFFFF ? size - kEndOfDirectorySize - 0xFFFF : 0;
  // The scan runs backwards from the last possible start, so the last signature in the buffer is
  // tried. Because of the post-decrement, the first value of |at| is size - 22; with size 100,
  // |at| runs from 78 down to 0.
  for (size_t at = size - kEndOfDirectorySize + 1; at-- > lowest;) {
    if (Read32(bytes + at) != kEndOfDirectorySignature) continue;
    m_data = bytes;
    m_size = size;
    // Offset 16 holds the directory start and offset 10 the total entry count. Only the first
    // match is tried: a failing directory is not retried at an earlier signature.
    if (ReadCentralDirectory(Read32(bytes + at + 16), Read16(bytes + at + 10))) return true;
    Close();
    return false;
  }
  return false;
}

bool ZipReader::ReadCentralDirectory(size_t offset, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Every entry's fixed part and name are bounds-checked. Extra and comment are skipped
    // unchecked, because the next iteration checks the new offset.
    if (offset + kDirectoryEntrySize > m_size) return false;
    const unsigned char* entry = m_data + offset;
    if (Read32(entry) != kDirectoryEntrySignature) return false;
    size_t name_length = Read16(entry + 28);
    size_t extra_length = Read16(entry + 30);
    size_t comment_length = Read16(entry + 32);
    if (offset + kDirectoryEntrySize + name_length > m_size) return false;
    Member member;
    member.flags = Read16(entry + 8);
    member.method = Read16(entry + 10);
    member.crc = Read32(entry + 16);
    member.packed_size = Read32(entry + 20);
    member.size = Read32(entry + 24);
    member.local_offset = Read32(entry + 42);
    member.key = ZipKey(std::string(reinterpret_cast<const char*>(entry + kDirectoryEntrySize),
                                    name_length));
    m_members.push_back(member);
    offset += kDirectoryEntrySize + name_length + extra_length + comment_length;
  }
  return true;
}

bool ZipReader::MemberData(const Member& member, const unsigned char** data) const {
  size_t at = member.local_offset;
  if (at + kLocalHeaderSize > m_size || Read32(m_data + at) != kLocalHeaderSignature) return false;
  // The data follows the local header's own name and extra fields, whose lengths can differ from
  // the directory's.
  size_t start = at + kLocalHeaderSize + Read16(m_data + at + 26) + Read16(m_data + at + 28);
  // Written as a subtraction so that start + packed_size cannot overflow.
  if (start > m_size || m_size - start < member.packed_size) return false;
  *data = m_data + start;
  return true;
}

bool ZipReader::ReadMember(const std::string& name, std::string* out) const {
  out->clear();
  std::string key = ZipKey(name);
  auto found = std::find_if(m_members.begin(), m_members.end(),
                            [&](const Member& m) { return m.key == key; });
  // The first match wins when keys are duplicated. Bit 0 of the flags marks an encrypted member.
  if (found == m_members.end() || (found->flags & 1) != 0) return false;
  const unsigned char* data = nullptr;
  if (!MemberData(*found, &data)) return false;
  // Method 0 is stored, so the packed and unpacked sizes must agree. Method 8 is inflated, and any
  // other method fails.
  if (found->method == 0) {
    if (found->packed_size != found->size) return false;
    out->assign(reinterpret_cast<const char*>(data), found->size);
  } else if (found->method != 8 || !Inflate(data, found->packed_size, found->size, out)) {
    out->clear();
    return false;
  }
  // The CRC-32 of the output must equal the directory's value; on a mismatch |out| is emptied.
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out->data()), static_cast<uInt>(out->size()));
  if (crc != found->crc) {
    out->clear();
    return false;
  }
  return true;
}

void ZipReader::Close() {
  m_data = nullptr;
  m_size = 0;
  m_members.clear();
}

}  // namespace DuiLib
