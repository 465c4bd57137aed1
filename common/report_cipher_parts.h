// What the two files of the report cipher share: the DES key schedules and
// the steps that both the report and the updater's own members take.
#pragma once

#include <string>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include "common/report_cipher.h"

namespace report_cipher {

// libcrypto's block type drops the const that it honours.
inline const_DES_cblock* InputBlock(const unsigned char* bytes) {
  return reinterpret_cast<const_DES_cblock*>(const_cast<unsigned char*>(bytes));
}

// The three DES key schedules of a context's key, built anew for each call.
class TripleDesKeys {
 public:
  explicit TripleDesKeys(const DesContext& context) {
    for (int i = 0; i < 3; ++i)
      DES_set_key_unchecked(InputBlock(context.key + 8 * i), &m_keys[i]);
  }

  // Runs each 8-byte block of |size| bytes through DES_ecb3_encrypt.
  void Run(const unsigned char* in, unsigned char* out, int size, int mode) {
    for (int i = 0; i < size; i += 8)
      DES_ecb3_encrypt(InputBlock(in + i), reinterpret_cast<DES_cblock*>(out + i), &m_keys[0],
                       &m_keys[1], &m_keys[2], mode);
  }

 private:
  DES_key_schedule m_keys[3];
};

// Percent-encodes every byte of |bytes| except the unreserved ones and those
// in |also_kept|.
std::string PercentEncode(const std::string& bytes, const std::string& also_kept);

// Base64 of |size| bytes of |text| encrypted under the first 24 bytes of
// |key|; "" when the cipher yields no buffer.
std::string EncryptToBase64(const std::string& key, const void* text, int size, bool line_breaks);

}  // namespace report_cipher
