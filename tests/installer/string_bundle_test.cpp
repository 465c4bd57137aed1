/*
 * Tests the string bundle: the parser, the trimmed lookup, the shipped table and the raw resource.
 * ParseStringBundle fills a StringTable with untrimmed texts. LookupBundleText and GetString trim
 * a copy on the way out and never add entries. ShippedEntries lists the expected ids in resource
 * order with their trimmed texts. The resource tests read the LANG resource's bytes directly to
 * check its encoding and its three-lines-per-entry layout.
 */
#include "installer/string_bundle.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_settings.h"
#include "installer/resource_ids.h"

namespace {

// The shipped bundle: ids in resource order with the texts GetString gives.
struct BundleEntry {
  // ASCII id, narrowed to bytes when compared with the resource's ids.
  const wchar_t* id;
  std::wstring text;
};

// Built once on first use; its order is the order the entries must appear in the resource.
const std::vector<BundleEntry>& ShippedEntries() {
  static const std::vector<BundleEntry> entries = {
      {L"ExeName", L"koviMirovue"},
      {L"ClientName", L"凯沃投屏助手"},
      {L"CompanyName", L"深圳市蓝澄信息技术有限公司"},
      {L"CompanyUrl", COMPANY_URL_W},
      {L"MESSAGEBOX_LOW_SPACE_TEXT", L"您选择的程序安装目录磁盘空间不足，请重新选择！"},
      {L"MESSAGEBOX_USERDATA_PATH_ERROR_TEXT", L"您选择的用户数据目录不合法，请重新选择！"},
      {L"MESSAGEBOX_NEW_LOCATION_TEXT",
       L"您选择的安装路径与电脑里已存在的安装路径不一致，若使用新的安装路径，"
       L"则先前的数据和设置将会丢失，选\"是\"安装到新路径，选\"否\"安装到原路径。"},
      {L"MESSAGEBOX_CAPITON", L"安装凯沃投屏助手"},
      {L"MESSAGEBOX_INVALID_DIR_TEXT", L"您选择的程序安装目录不合法，请重新选择！"},
      {L"UNINST_MESSAGEBOX_CAPTION", L"卸载旧版凯沃投屏助手"},
      {L"UNINST_MESSAGEBOX_TEXT", L"卸载旧版凯沃投屏助手成功！"},
      {L"MESSAGEBOX_WARNING_RUNNING_TEXT",
       L"继续安装会强行退出正在运行的凯沃投屏助手，您确定要安装吗？"},
      {L"MESSAGEBOX_INSTERROR_1_TEXT", L"安装包损坏，请重新下载安装包！"},
      {L"MESSAGEBOX_INSTERROR_2_TEXT", L"安装错误，请退出重试！"},
      {L"UNINSTALL", L"卸载"},
      {L"CANCEL", L"取消"},
      {L"INSTALL", L"安装"},
      {L"OK", L"确定"},
      {L"Y", L"是"},
      {L"N", L"否"},
      {L"INSTALL_1_TEXT", L"正在解压文件"},
      {L"INSTALL_2_TEXT", L"正在解压文件..."},
      {L"INSTALL_CREATE_STARTMENU_SHORTCUT_TEXT", L"正在创建开始菜单快捷方式..."},
      {L"DESKTOP_SHORTCUT_COMMENT", L""},
  };
  return entries;
}

// The bundle resource's bytes, found under its type, id and language.
std::string BundleResourceBytes() {
  HMODULE module = GetModuleHandleW(nullptr);
  // Looked up by type "LANG", the bundle's id and Simplified Chinese; an empty string means the
  // resource is absent.
  HRSRC found = FindResourceExW(module, L"LANG", MAKEINTRESOURCEW(IDR_STRING_BUNDLE),
                                MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
  if (!found) return std::string();
  const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return std::string(data, SizeofResource(module, found));
}

// Only text followed by a CR LF becomes a line, so anything after the last CR LF is dropped:
// "a\r\nb" gives just "a".
std::vector<std::string> SplitCrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// An empty line does not count as indented.
bool IsIndented(const std::string& line) {
  return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

// What a parsed bundle holds for one id.
struct ParseCase {
  const char* name;
  std::string xml;
  std::wstring id;
  // Whether the id is in the table after parsing; stored is checked only when it is.
  bool present;
  std::wstring stored;
};

const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<StringBundle>";
const char kTail[] = "</StringBundle>";

// Wraps entries in the declaration and StringBundle root, with no line breaks between elements.
std::string Bundle(const std::string& entries) { return kHead + entries + kTail; }

// The cases show that a later duplicate replaces an earlier one, and a missing id attribute stores
// under the empty id. Entities and whitespace are kept as written, and a leading byte-order mark
// is skipped. Only elements named exactly String inside a StringBundle root are read. A malformed
// document stores nothing, not even its valid entries, and parsing stops at the first NUL byte.
TEST(StringBundleTest, ParsesTheBundleFormat) {
  const ParseCase cases[] = {
      {"later duplicate wins", Bundle("<String id=\"a\">one</String><String id=\"a\">two</String>"),
       L"a", true, L"two"},
      {"no id attribute", Bundle("<String>anonymous</String>"), L"", true, L"anonymous"},
      {"no text", Bundle("<String id=\"e\"></String>"), L"e", true, L""},
      {"entity kept as written", Bundle("<String id=\"x\">A&amp;B&#65;</String>"), L"x", true,
       L"A&amp;B&#65;"},
      {"CR LF kept inside, untrimmed", Bundle("<String id=\"m\">\r\n\t a\r\nb \r\n</String>"),
       L"m", true, L"\r\n\t a\r\nb \r\n"},
      {"UTF-8 text", Bundle("<String id=\"c\">\xE7\xA1\xAE\xE5\xAE\x9A</String>"), L"c", true,
       L"确定"},
      {"byte-order mark skipped", "\xEF\xBB\xBF" + Bundle("<String id=\"b\">t</String>"), L"b",
       true, L"t"},
      {"element names compared exactly", Bundle("<string id=\"s\">t</string>"), L"s", false, L""},
      {"other elements skipped", Bundle("<Text id=\"o\">t</Text><String id=\"p\">u</String>"),
       L"o", false, L""},
      {"no StringBundle root", "<Strings><String id=\"r\">t</String></Strings>", L"r", false,
       L""},
      {"malformed XML stores nothing", Bundle("<String id=\"z\">t</String><String>"), L"z", false,
       L""},
      {"text ends at the first NUL",
       Bundle("<String id=\"n\">t</String>") + std::string(1, '\0') + "<String id=\"q\">", L"n",
       true, L"t"},
  };
  for (const ParseCase& c : cases) {
    StringTable texts;
    ParseStringBundle(c.xml, &texts);
    const auto found = texts.find(c.id);
    EXPECT_EQ(found != texts.end(), c.present) << c.name;
    if (found != texts.end()) {
      EXPECT_EQ(found->second, c.stored) << c.name;
    }
  }
}

TEST(StringBundleTest, LookupTrimsACopyAndNeverAdds) {
  // Trimming removes space, tab, LF, CR, form feed and vertical tab from both ends, so the
  // all-whitespace entry gives an empty string.
  StringTable texts = {{L"t", L" \t\n\r\f\va b\v\f\r\n\t "}, {L"w", L"\r\n\t\t\r\n\t"}};
  EXPECT_EQ(LookupBundleText(texts, L"t"), L"a b");
  EXPECT_EQ(LookupBundleText(texts, L"w"), L"");
  EXPECT_EQ(LookupBundleText(texts, L"missing"), L"");
  // Ids compare case-sensitively, so "T" misses "t".
  EXPECT_EQ(LookupBundleText(texts, L"T"), L"");
  // The lookups work on copies: no entry is added and the stored text keeps its whitespace.
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[L"t"], L" \t\n\r\f\va b\v\f\r\n\t ");
}

TEST(StringBundleTest, ShippedBundleGivesEveryText) {
  const CStringBundle& bundle = CStringBundle::Instance();
  // Equal counts mean the shipped table has no ids beyond the listed ones.
  EXPECT_EQ(bundle.texts().size(), ShippedEntries().size());
  for (const BundleEntry& entry : ShippedEntries())
    EXPECT_EQ(GetString(bundle, entry.id), entry.text) << entry.id;
}

TEST(StringBundleTest, ShippedTextsAreStoredUntrimmed) {
  const StringTable& texts = CStringBundle::Instance().texts();
  // Stored texts keep the resource's indentation, "\r\n\t\t" before and "\r\n\t" after, which the
  // lookup trims.
  EXPECT_EQ(texts.at(L"ExeName"), L"\r\n\t\tkoviMirovue\r\n\t");
  EXPECT_EQ(texts.at(L"ClientName"), L"\r\n\t\t凯沃投屏助手\r\n\t");
}

TEST(StringBundleTest, AbsentOrMiscasedIdGivesEmptyWithoutAdding) {
  const CStringBundle& bundle = CStringBundle::Instance();
  const size_t size = bundle.texts().size();
  // Wrong case and the empty id miss like an unknown id, and none is added to the table.
  for (const wchar_t* id : {L"NoSuchId", L"exename", L"EXENAME", L""}) {
    EXPECT_EQ(GetString(id), L"") << id;
    EXPECT_EQ(bundle.texts().count(id), 0u) << id;
  }
  EXPECT_EQ(bundle.texts().size(), size);
}

TEST(StringBundleTest, OneLanguage) {
  CStringBundle& bundle = CStringBundle::Instance();
  EXPECT_EQ(bundle.languageIndex(), 0);
  EXPECT_EQ(bundle.languages(), std::vector<std::wstring>{L"zh_CN"});
  EXPECT_EQ(bundle.GetLanguage(), L"zh_CN");
  // The window layout file name is built from the single language code.
  EXPECT_EQ(L"wnd_main_" + bundle.GetLanguage() + L".xml", L"wnd_main_zh_CN.xml");
}

TEST(StringBundleResourceTest, Utf8WithDeclarationAndCrLf) {
  const std::string bytes = BundleResourceBytes();
  ASSERT_FALSE(bytes.empty()) << "no LANG 104 resource in Simplified Chinese";
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // Every LF must have a CR before it; the declaration check above makes byte 0 '<', so i - 1 is
  // in range.
  for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
    ASSERT_EQ(bytes[i - 1], '\r') << "bare LF at byte " << i;
  // The parser stops at the first NUL, so a NUL would hide the entries after it.
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
}

TEST(StringBundleResourceTest, EntriesInOrderEachTextOnItsOwnIndentedLine) {
  const std::vector<std::string> lines = SplitCrLfLines(BundleResourceBytes());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "<StringBundle>");
  EXPECT_EQ(lines.back(), "</StringBundle>");
  std::vector<std::string> ids;
  // After the declaration and root lines, each entry takes three lines: the opening tag, the text
  // and the closing tag. Stopping at i + 3 keeps the closing root line out of the loop.
  for (size_t i = 2; i + 3 < lines.size(); i += 3) {
    const std::string& start = lines[i];
    ASSERT_TRUE(IsIndented(start)) << start;
    const size_t open = start.find("<String id=\"");
    ASSERT_NE(open, std::string::npos) << start;
    ASSERT_EQ(start.substr(start.size() - 2), "\">") << start;
    // Skips the 12 characters of `<String id="` and drops the 2-character `">` suffix.
    ids.push_back(start.substr(open + 12, start.size() - open - 14));
    EXPECT_TRUE(IsIndented(lines[i + 1])) << lines[i + 1];
    EXPECT_TRUE(IsIndented(lines[i + 2]) && lines[i + 2].find("</String>") != std::string::npos)
        << lines[i + 2];
  }
  std::vector<std::string> expected;
  for (const BundleEntry& entry : ShippedEntries()) {
    const std::wstring id = entry.id;
    expected.push_back(std::string(id.begin(), id.end()));
  }
  EXPECT_EQ(ids, expected);
  // With the 24 shipped entries that is 3 + 72 = 75 lines: the declaration, the root's two tags
  // and three per entry.
  EXPECT_EQ(lines.size(), 3 + 3 * expected.size());
}

}  // namespace
