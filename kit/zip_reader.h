// Reads the members of a zip archive held in memory: stored and deflated
// members, found through the central directory (so data descriptors are fine).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace DuiLib {

class ZipReader {
 public:
  // Indexes the archive at |data|, |size| bytes; the bytes must stay valid
  // while the reader is used. False when no central directory can be read.
  bool Open(const void* data, size_t size);

  // True after a successful Open.
  bool IsOpen() const { return m_data != nullptr; }

  // The uncompressed bytes of member |name| into |out|. Names compare without
  // regard to case, and "\" equals "/". False when the member is missing,
  // encrypted, packed by another method or fails its CRC.
  bool ReadMember(const std::string& name, std::string* out) const;

  // Forgets the archive.
  void Close();

 private:
  struct Member {
    std::string key;  // lower case, forward slashes
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t packed_size = 0;
    uint32_t size = 0;
    uint32_t local_offset = 0;
  };

  bool ReadCentralDirectory(size_t directory_offset, size_t count);
  bool MemberData(const Member& member, const unsigned char** data) const;

  const unsigned char* m_data = nullptr;
  size_t m_size = 0;
  std::vector<Member> m_members;
};

// |name| in the form ZipReader compares: lower case ASCII, "/" separators.
std::string ZipKey(const std::string& name);

}  // namespace DuiLib
