/*
 * Checks how LoadUpdateConfig reads an update configuration file into an UpdateEngine. A table of
 * cases gives each file's bytes, the expected return code and what the engine should then hold.
 * Each case is written to a fresh temporary folder and loaded into an engine seeded with version
 * "old" and removed path "earlier", so the results show whether a value was replaced, appended or
 * left alone. Two further tests cover an empty or missing path and repeated ParseUpdateConfig
 * calls on one engine.
 */
#include "updater/update_config.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "test_files.h"

namespace {

using test_support::TempFolder;
using test_support::WriteFileBytes;

// Expected file item: url and md5 stay narrow UTF-8, while tmp and path are compared as UTF-16.
struct Item {
  std::string url, md5;
  std::wstring tmp, path;
};

struct ConfigCase {
  const char* name;
  std::string bytes;
  // Expected return of LoadUpdateConfig: 0 on success, 1005 for each refused file in this table.
  int code;
  std::string version;       // expected; every case starts from "old"
  std::vector<Item> files;
  std::vector<std::wstring> removed;  // appended after the earlier "earlier"
};

// The declaration, a comment and indentation between elements must not stop the reader; both files
// and both removed paths are read in order.
const char kValid[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!-- written by the product -->\n"
    "<config>\n"
    "  <version>2.3.0</version>\n"
    "  <removedfiles>\n"
    "    <item><path>C:\\P\\old.dll</path></item>\n"
    "    <item><path>C:\\P\\gone.txt</path></item>\n"
    "  </removedfiles>\n"
    "  <file><url>http://h/a</url><md5>AB12</md5><tmp>C:\\P\\cache\\update\\a.exe</tmp>"
    "<path>C:\\P\\a.exe</path></file>\n"
    "  <file><url>http://h/b</url><md5>CD34</md5><tmp>C:\\T\\b.dll</tmp>"
    "<path>C:\\P\\sub\\b.dll</path></file>\n"
    "</config>\n";

const std::vector<Item> kValidFiles = {
    {"http://h/a", "AB12", L"C:\\P\\cache\\update\\a.exe", L"C:\\P\\a.exe"},
    {"http://h/b", "CD34", L"C:\\T\\b.dll", L"C:\\P\\sub\\b.dll"}};
const std::vector<std::wstring> kValidRemoved = {L"C:\\P\\old.dll", L"C:\\P\\gone.txt"};

// |text| as UTF-16LE with its byte-order mark.
std::string Utf16Le(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  // Each ASCII byte is followed by a zero byte, giving the UTF-16LE form of the text after the FF
  // FE mark.
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

std::string OneFile(const std::string& file_body) {
  return "<config><version>1</version><file>" + file_body + "</file></config>";
}

std::vector<ConfigCase> Cases() {
  return {
      {"valid", kValid, 0, "2.3.0", kValidFiles, kValidRemoved},
      {"byte-order mark skipped", "\xEF\xBB\xBF" + std::string(kValid), 0, "2.3.0", kValidFiles,
       kValidRemoved},
      {"bytes after a zero byte ignored", std::string(kValid) + std::string(1, '\0') + "<<&&\xFF",
       0, "2.3.0", kValidFiles, kValidRemoved},
      {"utf-16 file", Utf16Le(kValid), 1005, "old", {}, {}},
      {"empty file", "", 1005, "old", {}, {}},
      {"not well-formed", "<config><file></config>", 1005, "old", {}, {}},
      {"no element", "<?xml version=\"1.0\"?><!-- nothing -->", 1005, "old", {}, {}},
      {"other top element", "<update><file><path>C:\\a</path></file></update>", 1005, "old", {},
       {}},
      {"capital C", "<Config><version>9</version><file/></Config>", 1005, "old", {}, {}},
      {"no file: version and removed paths stay",
       "<config><version>2.4</version><File><path>x</path></File>"
       "<removedfiles><item><path>r</path></item></removedfiles></config>",
       1005, "2.4", {}, {L"r"}},
      {"file without tmp and path", OneFile("<url>u</url><md5>m</md5>"), 0, "1",
       {{"u", "m", L"", L""}}, {}},
      {"attributes are not read",
       "<config><file path=\"C:\\a\" tmp=\"C:\\b\" url=\"u\"/></config>", 0, "",
       {{"", "", L"", L""}}, {}},
      {"texts untrimmed, CR LF read as LF",
       "<config><version> 2.3 </version><file><path>\r\n  C:\\P\\a.txt \r\n</path>"
       "<tmp>\rC:\\t</tmp></file></config>",
       0, " 2.3 ", {{"", "", L"\nC:\\t", L"\n  C:\\P\\a.txt \n"}}, {}},
      {"entity and CDATA",
       OneFile("<path>C:\\A&amp;B\\x.txt</path><tmp><![CDATA[C:\\<t> &amp; u]]></tmp>"
               "<url>a&#x4E2D;b</url>"),
       0, "1", {{"a\xE4\xB8\xAD" "b", "", L"C:\\<t> &amp; u", L"C:\\A&B\\x.txt"}}, {}},
      {"utf-8 paths become utf-16",
       OneFile("<path>C:\\\xE4\xB8\xAD\xE6\x96\x87\\a.txt</path>"), 0, "1",
       {{"", "", L"", L"C:\\\x4E2D\x6587\\a.txt"}}, {}},
      {"first of each element counts, later ones are ignored",
       "<config><version>1.0</version><version>2.0</version>"
       "<removedfiles><item><path>r1</path><path>r2</path></item></removedfiles>"
       "<removedfiles><item><path>r3</path></item></removedfiles>"
       "<file><path>p1</path><path>p2</path></file><x><file><path>nested</path></file></x>"
       "</config>",
       0, "1.0", {{"", "", L"", L"p1"}}, {L"r1"}},
      {"only the first piece of mixed text counts",
       OneFile("<path>C:\\a<b/>tail</path><tmp><!-- c --><?pi x?>C:\\t</tmp>"), 0, "1",
       {{"", "", L"C:\\t", L"C:\\a"}}, {}},
  };
}

class UpdateConfigTest : public testing::TestWithParam<ConfigCase> {};

TEST_P(UpdateConfigTest, LoadsAsTheRulesSay) {
  const ConfigCase& c = GetParam();
  TempFolder folder;
  const std::wstring path = folder / L"update.xml";
  WriteFileBytes(path, c.bytes);
  UpdateEngine engine;
  engine.version = "old";
  engine.removedPaths = {L"earlier"};

  EXPECT_EQ(LoadUpdateConfig(&engine, path), c.code);

  EXPECT_EQ(engine.version, c.version);
  ASSERT_EQ(engine.files.size(), c.files.size());
  for (size_t i = 0; i < c.files.size(); ++i) {
    EXPECT_EQ(engine.files[i].url, c.files[i].url) << i;
    EXPECT_EQ(engine.files[i].md5, c.files[i].md5) << i;
    EXPECT_EQ(engine.files[i].tmp, c.files[i].tmp) << i;
    EXPECT_EQ(engine.files[i].path, c.files[i].path) << i;
    // A loaded item always has reserved at 0, and loading adds no backups.
    EXPECT_EQ(engine.files[i].reserved, 0);
  }
  std::vector<std::wstring> removed = {L"earlier"};
  removed.insert(removed.end(), c.removed.begin(), c.removed.end());
  EXPECT_EQ(engine.removedPaths, removed);
  EXPECT_TRUE(engine.backups.empty());
}

// gtest parameter names may hold only letters, digits and underscores, so every other character
// becomes '_'; the cast keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateConfigTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ConfigCase>& info) {
                           std::string name;
                           for (char c : std::string(info.param.name))
                             name += isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// An empty path and a path to an absent file both give UPDATE_CONFIG_INVALID without adding items.
TEST(UpdateConfigFileTest, NoPathOrMissingFileIsInvalid) {
  TempFolder folder;
  UpdateEngine engine;
  EXPECT_EQ(LoadUpdateConfig(&engine, L""), UPDATE_CONFIG_INVALID);
  EXPECT_EQ(LoadUpdateConfig(&engine, folder / L"missing.xml"), UPDATE_CONFIG_INVALID);
  EXPECT_TRUE(engine.files.empty());
}

// ParseUpdateConfig takes the XML text itself; a second call appends its item after the first
// instead of replacing the list.
TEST(UpdateConfigFileTest, EachParseAppendsItsItems) {
  UpdateEngine engine;
  ASSERT_EQ(ParseUpdateConfig(&engine, OneFile("<path>a</path>")), UPDATE_OK);
  ASSERT_EQ(ParseUpdateConfig(&engine, OneFile("<path>b</path>")), UPDATE_OK);
  ASSERT_EQ(engine.files.size(), 2u);
  EXPECT_EQ(engine.files[1].path, L"b");
}

}  // namespace
