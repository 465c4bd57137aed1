/*
 * Tests the report cipher module: triple-DES with padding, key handling, Base64 and URL coding,
 * and the EncryptReport chain. Encrypt and Decrypt wrap TripleDesEncrypt and TripleDesDecrypt
 * through a DesContext whose length field carries the output size. RawDecrypt decrypts with
 * libcrypto directly so the padding the module strips stays visible. DecryptReport undoes
 * EncryptReport step by step: URL decoding, then Base64 decoding, then decrypting with the build's
 * report key.
 */
#include "common/report_cipher.h"

#include <initializer_list>
#include <string>
#include <vector>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <gtest/gtest.h>

#include "build_settings.h"

namespace {

using Bytes = std::string;

// 24 bytes, which RawDecrypt splits into three 8-byte DES keys.
const std::string kKey = "0123456789abcdefghijklmn";

// Reads pairs of hex digits; an odd last digit is dropped.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

Bytes Encrypt(const std::string& key, const Bytes& text) {
  DesContext context;
  InitDesContext(&context, key);
  const CipherBuffer cipher =
      TripleDesEncrypt(&context, text.data(), static_cast<int>(text.size()));
  if (!cipher) return Bytes();
  // context.length holds the cipher length after TripleDesEncrypt, padding included.
  return Bytes(reinterpret_cast<const char*>(cipher.get()), context.length);
}

// The plain text and the context's length, or "no buffer".
struct Decrypted {
  bool ok;
  int length;
  Bytes bytes;  // The whole output buffer: length + 1 bytes.
};

Decrypted Decrypt(const std::string& key, const Bytes& cipher) {
  DesContext context;
  InitDesContext(&context, key);
  const CipherBuffer plain =
      TripleDesDecrypt(&context, cipher.data(), static_cast<int>(cipher.size()));
  if (!plain) return {false, context.length, Bytes()};
  // Copies cipher.size() + 1 bytes: the output buffer is one longer than the input, so tests see
  // the terminating zero and the zeros left where padding was.
  const Bytes output(reinterpret_cast<const char*>(plain.get()), cipher.size() + 1);
  return {true, context.length, output};
}

const_DES_cblock* InputBlock(const char* bytes) {
  return reinterpret_cast<const_DES_cblock*>(const_cast<char*>(bytes));
}

// The padded plain text, decrypted with libcrypto directly.
Bytes RawDecrypt(const std::string& key, const Bytes& cipher) {
  DES_key_schedule schedules[3];
  for (int i = 0; i < 3; ++i)
    DES_set_key_unchecked(InputBlock(key.data() + 8 * i), &schedules[i]);
  Bytes plain(cipher.size(), '\0');
  // Whole 8-byte blocks only, each decrypted on its own; the padding stays in place for the tests
  // to inspect.
  for (size_t i = 0; i + 8 <= cipher.size(); i += 8)
    DES_ecb3_encrypt(InputBlock(&cipher[i]),
                     reinterpret_cast<DES_cblock*>(&plain[i]), &schedules[0], &schedules[1],
                     &schedules[2], DES_DECRYPT);
  return plain;
}

Bytes Block(const Bytes& bytes, size_t index) { return bytes.substr(8 * index, 8); }

// Undoes EncryptReport with the module's own decoders.
Bytes DecryptReport(const std::string& body) {
  const Bytes base64 = UrlDecode(body.c_str());
  const Decrypted plain =
      Decrypt(REPORT_KEY_STRING, Base64Decode(base64.data(), static_cast<int>(base64.size())));
  // Cuts the plain text to the context's length, dropping the zeroed padding and the terminator.
  return plain.bytes.substr(0, plain.length);
}

// Three-key TDEA in ECB mode: the example of NIST SP 800-67 Rev. 1, Appendix B.
TEST(TripleDesTest, Sp800_67ThreeKeyExample) {
  const std::string key = FromHex("0123456789ABCDEF" "23456789ABCDEF01" "456789ABCDEF0123");
  const Bytes cipher = Encrypt(key, "The qufck brown fox jump");
  // 24 bytes of text gain a whole 8-byte padding block, so 32 bytes result while only the first 24
  // are compared with the known answer.
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(cipher.substr(0, 24),
            FromHex("A826FD8CE53B855F" "CCE21C8112256FE6" "68D5C05DD9B6B900"));

  const Decrypted plain = Decrypt(key, cipher);
  ASSERT_TRUE(plain.ok);
  EXPECT_EQ(plain.length, 24);
  // 33 bytes: the 24 text bytes, then zeros over the 8 padding bytes and the terminator.
  EXPECT_EQ(plain.bytes, Bytes("The qufck brown fox jump") + Bytes(9, '\0'));
}

// NIST SP 800-20, Table A.1 (variable plaintext known answer test) with
// K1 = K2 = K3 = 0101010101010101. Each plain block ends in the byte 0, so
// decrypting also shows that a last plain byte 0 keeps the whole block.
TEST(TripleDesTest, Sp800_20VariablePlaintextAnswers) {
  const std::string key = FromHex("010101010101010101010101010101010101010101010101");
  const struct {
    const char* plain;
    const char* cipher;
  } kAnswers[] = {
      {"8000000000000000", "95F8A5E5DD31D900"},
      {"4000000000000000", "DD7F121CA5015619"},
      {"2000000000000000", "2E8653104F3834EA"},
  };
  for (const auto& answer : kAnswers) {
    SCOPED_TRACE(answer.plain);
    EXPECT_EQ(Block(Encrypt(key, FromHex(answer.plain)), 0), FromHex(answer.cipher));
    const Decrypted plain = Decrypt(key, FromHex(answer.cipher));
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.length, 8);
    EXPECT_EQ(plain.bytes, FromHex(answer.plain) + '\0');
  }
}

TEST(TripleDesTest, PadsWithOneToEightBytesOfThePadLength) {
  for (int size : {0, 1, 7, 8, 9, 15, 16}) {
    SCOPED_TRACE(size);
    const Bytes text(size, 'x');
    // Ranges from 1 to 8: sizes 0, 8 and 16 get eight bytes of 0x08, size 9 gets seven bytes of
    // 0x07.
    const int padding = 8 - size % 8;
    const Bytes cipher = Encrypt(kKey, text);
    ASSERT_EQ(cipher.size(), static_cast<size_t>(size + padding));
    EXPECT_EQ(RawDecrypt(kKey, cipher), text + Bytes(padding, static_cast<char>(padding)));
  }
}

TEST(TripleDesTest, SixteenBytesGiveTwoBlocksAndAPaddingBlock) {
  const Bytes cipher = Encrypt(kKey, "0123456789ABCDEF");
  ASSERT_EQ(cipher.size(), 24u);
  const Bytes padding_block = Encrypt(kKey, "");
  ASSERT_EQ(padding_block.size(), 8u);
  // The same key encrypts the same padding block alike, so the third block of a 16-byte text
  // equals the encryption of empty text.
  EXPECT_EQ(Block(cipher, 2), padding_block);
  EXPECT_EQ(RawDecrypt(kKey, padding_block), Bytes(8, '\x08'));
}

TEST(TripleDesTest, BlocksAreIndependent) {
  Bytes text = "block 0.block 1.block 2.";
  const Bytes before = Encrypt(kKey, text);
  // Index 12 lies in block 1 (bytes 8 to 15), so only that cipher block may change.
  text[12] = '#';
  const Bytes after = Encrypt(kKey, text);
  ASSERT_EQ(before.size(), 32u);
  ASSERT_EQ(after.size(), 32u);
  EXPECT_EQ(Block(after, 0), Block(before, 0));
  EXPECT_NE(Block(after, 1), Block(before, 1));
  EXPECT_EQ(Block(after, 2), Block(before, 2));
  EXPECT_EQ(Block(after, 3), Block(before, 3));
}

TEST(TripleDesTest, DecryptRefusesBadInput) {
  // This block's last plain byte, 9, claims more padding than a block holds; 12 bytes is not whole
  // blocks, and empty input has no block at all.
  const Bytes last_byte_nine = Block(Encrypt(kKey, "1234567\x09"), 0);
  for (const Bytes& cipher : {Bytes(12, 'c'), Bytes(), last_byte_nine}) {
    SCOPED_TRACE(cipher.size());
    const Decrypted plain = Decrypt(kKey, cipher);
    EXPECT_FALSE(plain.ok);
    EXPECT_EQ(plain.length, 0);
  }
  DesContext context;
  InitDesContext(&context, kKey);
  // A null input fails even with a whole block's length.
  EXPECT_FALSE(TripleDesDecrypt(&context, nullptr, 8));
}

TEST(TripleDesTest, ShortKeyIsZeroPaddedLongKeyIsCut) {
  DesContext context;
  InitDesContext(&context, "short");
  // Keys under 24 bytes are padded with zeros and longer ones are cut at 24; length starts at 0.
  EXPECT_EQ(Bytes(reinterpret_cast<const char*>(context.key), 24),
            Bytes("short") + Bytes(19, '\0'));
  EXPECT_EQ(context.length, 0);
  InitDesContext(&context, kKey + "ignored!");
  EXPECT_EQ(Bytes(reinterpret_cast<const char*>(context.key), 24), kKey);

  const Bytes text = "same text, same key";
  EXPECT_EQ(EncryptWithKey("short", text), EncryptWithKey(Bytes("short") + Bytes(19, '\0'), text));
  EXPECT_EQ(EncryptWithKey(kKey + "ignored!", text), EncryptWithKey(kKey, text));
  // Changing only the 24th key byte changes the output, so the cut falls at 24 and not before.
  EXPECT_NE(EncryptWithKey(kKey.substr(0, 23) + "#", text), EncryptWithKey(kKey, text));
}

// RFC 4648, section 10.
TEST(Base64EncodeTest, StandardVectors) {
  const struct {
    const char* bytes;
    const char* text;
  } kVectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                  {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                  {"foobar", "Zm9vYmFy"}, {"abc", "YWJj"}};
  for (const auto& vector : kVectors) {
    // None of these texts comes near 19 groups, so both forms must agree.
    for (bool line_breaks : {false, true})
      EXPECT_EQ(Base64Encode(vector.bytes, static_cast<int>(strlen(vector.bytes)), line_breaks),
                vector.text);
  }
  // The size counts the trailing zero byte, which is encoded rather than ending the input.
  EXPECT_EQ(Base64Encode("\xFF\xFE\x00", 3, false), "//4A");
}

// "\r\n" follows each 19 whole groups (76 characters); the final padded group
// is never followed by one.
TEST(Base64EncodeTest, LineBreakRule) {
  const struct {
    int size;
    std::vector<size_t> breaks;  // Offsets of "\r\n" in the text.
    size_t length;
  } kCases[] = {
      {56, {}, 76},        {57, {76}, 78},        {58, {76}, 82},
      {59, {76}, 82},      {113, {76}, 154},      {114, {76, 154}, 156},
      {115, {76, 154}, 160},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    Bytes bytes;
    for (int i = 0; i < c.size; ++i) bytes += static_cast<char>(i * 7);
    const std::string one_line = Base64Encode(bytes.data(), c.size, false);
    const std::string broken = Base64Encode(bytes.data(), c.size, true);
    EXPECT_EQ(one_line.find('\r'), std::string::npos);
    EXPECT_EQ(broken.size(), c.length);
    std::vector<size_t> breaks;
    std::string joined;
    // Splits on "\r\n" and records each offset; the rejoined text must equal the unbroken
    // encoding.
    for (size_t at = 0, next; at < broken.size(); at = next + 2) {
      next = broken.find("\r\n", at);
      joined += broken.substr(at, next - at);
      if (next == std::string::npos) break;
      breaks.push_back(next);
    }
    EXPECT_EQ(breaks, c.breaks);
    EXPECT_EQ(joined, one_line);
  }
}

struct DecodeCase {
  Bytes text;
  Bytes bytes;
};

void ExpectDecodes(std::string (*decode)(const char*, int),
                   std::initializer_list<DecodeCase> cases) {
  for (const DecodeCase& c : cases)
    EXPECT_EQ(decode(c.text.data(), static_cast<int>(c.text.size())), c.bytes)
        << "text " << testing::PrintToString(c.text);
}

TEST(Base64DecodeTest, SkipsWhitespaceAnywhereAndStopsAtPadding) {
  // A NUL is skipped like whitespace, while "*" ends decoding, as the first "=" does; a cut-off
  // group yields only whole bytes, so the lone "Y" of "Zm9vY" adds nothing.
  ExpectDecodes(Base64Decode, {
      {"Zm9vYmFy", "foobar"},
      {" Zm\r\n9v\tYm\nFy \r\n", "foobar"},
      {Bytes("Zm\0" "9v", 5), "foo"},
      {"Zg==Zm8=", "f"},
      {"Zm9v*Zm9v", "foo"},
      {"Zm9vYm", "foob"},
      {"Zm9vYmE", "fooba"},
      {"Zm9vY", "foo"},
      {"", ""},
  });
}

TEST(Base64DecodeWithCountTest, ReadsWholeGroups) {
  // Line breaks where a group starts are skipped, as in the third case; inside a group they are
  // read as data.
  ExpectDecodes(Base64DecodeWithCount, {
      {"Zm9vYmFy", "foobar"},
      {"Zm9v\r\nYmFy\r\n", "foobar"},
      {"\nZm9v\r\r\nYg==", "foob"},
      {"Zg==\r\nZm8=", "ffo"},         // Padding ends a group, not the text.
      {"Zm\r\n", Bytes("f`\0", 3)},   // CR and LF inside a group count as 0.
      {"Zm9{", "fo@"},                 // Bytes above "z" count as 0, like every
      {"Zm9\xFF", "fo@"},              // other byte outside the alphabet.
      {"Zm9vYg", "foob"},              // A cut-off group reads "=" where it ends.
      {"Zm9vY", "foo`"},
      {"", ""},
  });
}

TEST(UrlEncodeTest, KeepsUnreservedAndEncodesTheRest) {
  const struct {
    Bytes bytes;
    const char* text;
    const char* query_text;
  } kCases[] = {
      {"a+b/c=", "a%2Bb%2Fc%3D", "a+b%2Fc="},
      {"a=b&c+d", "a%3Db%26c%2Bd", "a=b&c+d"},
      {"\r\n", "%0D%0A", "%0D%0A"},
      {"\xE4", "%E4", "%E4"},
      {"\x7F\x80\xFF", "%7F%80%FF", "%7F%80%FF"},
      {Bytes("a\0b", 3), "a%00b", "a%00b"},
      {"AZaz09-_.~", "AZaz09-_.~", "AZaz09-_.~"},
      {" %", "%20%25", "%20%25"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(UrlEncode(c.bytes), c.text);
    // The query form keeps "+", "=" and "&" but still escapes "/", CR, LF, space, "%" and bytes
    // from 0x7F up; both forms keep letters, digits and "-_.~".
    EXPECT_EQ(UrlEncodeQuery(c.bytes), c.query_text);
  }
}

TEST(UrlDecodeTest, DecodesEscapesOnly) {
  const struct {
    const char* text;
    Bytes bytes;
  } kCases[] = {
      {"a%2Bb%2fc%3D", "a+b/c="},
      {"a+b", "a+b"},
      {"%E4%B8%AD", "\xE4\xB8\xAD"},
      {"%00x", Bytes("\0x", 2)},
      {"100%", "100%"},    // A "%" without two hexadecimal digits is kept.
      {"%4", "%4"},
      {"%4g%", "%4g%"},
      {"%%41", "%A"},
  };
  // Lower-case hex ("%2f") is accepted and "+" stays as it is; after a lone "%" is kept, the
  // following "%41" is still decoded.
  for (const auto& c : kCases) EXPECT_EQ(UrlDecode(c.text), c.bytes) << "text " << c.text;
}

TEST(ByteToHexTest, UpperCaseHighNibbleFirst) {
  EXPECT_EQ(ByteToHex(0x00), "00");
  EXPECT_EQ(ByteToHex(0x0F), "0F");
  EXPECT_EQ(ByteToHex(0xA5), "A5");
  EXPECT_EQ(ByteToHex(0xFF), "FF");
}

TEST(KeyCipherTest, RoundTrips) {
  const Bytes kTexts[] = {
      "",
      "a",
      "8 bytes.",
      "{\"channel\":\"官网\",\"version\":\"1.0.2\"}",
      Bytes(200, 'r'),
  };
  for (const Bytes& text : kTexts) {
    SCOPED_TRACE(text);
    const std::string base64 = EncryptWithKey(kKey, text);
    // The key cipher's output is plain Base64, with no URL escaping.
    EXPECT_EQ(base64.find('%'), std::string::npos);
    EXPECT_EQ(DecryptWithKey(kKey, base64), text);

    int length = -1;
    const CipherBuffer plain = DecryptToBuffer(kKey, base64, &length);
    ASSERT_TRUE(plain);
    ASSERT_EQ(length, static_cast<int>(text.size()));
    EXPECT_EQ(Bytes(reinterpret_cast<const char*>(plain.get()), length + 1), text + '\0');
  }
  // 200 bytes pad to 208 and encode to 280 characters, more than 76, so this output carries line
  // breaks.
  EXPECT_NE(EncryptWithKey(kKey, Bytes(200, 'r')).find("\r\n"), std::string::npos);
}

TEST(KeyCipherTest, FailuresGiveNothing) {
  EXPECT_EQ(DecryptWithKey(kKey, ""), "");
  EXPECT_EQ(DecryptWithKey(kKey, "Zm9vYmFy"), "");  // Six bytes: not whole blocks.
  int length = -1;
  EXPECT_FALSE(DecryptToBuffer(kKey, "Zm9vYmFy", &length));
  // A failed decrypt sets length to 0 rather than leaving the caller's -1.
  EXPECT_EQ(length, 0);
}

TEST(EncryptReportTest, InstallerVariantIsOneLineToTheFirstNul) {
  const std::string report = EncryptReport("{\"installer\":\"报告\"}\0tail");
  // Only letters, digits and "%": every Base64 "+", "/" and "=" comes out escaped, and no line
  // break appears.
  EXPECT_EQ(report.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%"),
            std::string::npos);
  EXPECT_EQ(report.find("%0D%0A"), std::string::npos);
  // The text after the embedded NUL is not part of the report.
  EXPECT_EQ(DecryptReport(report), "{\"installer\":\"报告\"}");
}

TEST(EncryptReportTest, UpdaterVariantBreaksLinesAndTakesTheSize) {
  const Bytes text = Bytes(60, 'u') + Bytes("\0nul", 4);
  const std::string report = EncryptReport(text.data(), static_cast<int>(text.size()));
  // 64 bytes pad to 72, which is 24 whole groups: one break after the first 19.
  const size_t first_break = report.find("%0D%0A");
  ASSERT_NE(first_break, std::string::npos);
  // The first line is 76 Base64 characters before its escaped "\r\n".
  EXPECT_EQ(UrlDecode(report.substr(0, first_break).c_str()).size(), 76u);
  EXPECT_EQ(report.find("%0D%0A", first_break + 1), std::string::npos);

  // The NUL and the bytes after it survive the round trip because the size was given.
  EXPECT_EQ(DecryptReport(report), text);
}

}  // namespace
