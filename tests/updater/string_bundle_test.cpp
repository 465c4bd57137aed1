// The updater's string bundle resource and its lookups.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_settings.h"
#include "common/string_bundle.h"
#include "updater/resource_ids.h"
#include "updater/string_bundle.h"

namespace {

// Expected bundle entry: the resource id and the text GetString must return, if any.
struct Entry {
  const wchar_t* id;
  const wchar_t* text;  // null: our own wording
};

// The bundle's entries in resource order.
const Entry kEntries[] = {
    {L"client_name", L"凯沃投屏助手更新程序"},
    {L"center_text_updating", L"正在更新，请稍候..."},
    {L"center_text_update_succeded", L"凯沃投屏助手更新成功啦"},
    {L"pro_getting_config", L"正在获取更新配置文件..."},
    {L"pro_parsing_config", L"正在解析配置文件..."},
    {L"pro_newest_version", L"当前已是最新版本"},
    {L"box_newest_version", L"当前已是最新版本！"},
    {L"pro_get_config_failed", L"获取配置文件失败"},
    {L"box_get_config_failed", L"获取配置文件失败！"},
    {L"pro_parse_config_failed", L"解析配置文件失败"},
    {L"box_parse_config_failed", L"解析配置文件失败！"},
    {L"box_title_parse_config_failed", L"解析配置文件"},
    {L"box_title_get_config_failed", L"获取配置文件"},
    {L"box_upater_outdate", L"更新程序已过期，请使用主程序更新"},
    {L"pro_downloading_file", L"正在下载文件..."},
    {L"pro_downloading_dds", L"%d/%d 正在下载 %s"},
    {L"pro_download_failed_dds", L"%d/%d 下载 %s 失败"},
    {L"unknown1", L"下载 %s 失败"},
    {L"unknown2", L"下载 %s 失败！"},
    {L"unknown3", L"下载文件"},
    {L"pro_verifying_dds", L"%d/%d 正在校验文件 %s"},
    {L"pro_verify_md5_error", L"%d/%d 校验错误，文件 %s 的MD5值不一致"},
    {L"unknown10", nullptr},
    {L"box_update_failed_goto_offical_site", L"更新失败，请至官网下载最新安装包！"},
    {L"box_exit_reboot", L"退出凯沃投屏助手失败，请重启电脑后重试！"},
    {L"unknown11", L"关闭凯沃投屏助手失败！"},
    {L"box_close_tool", L"继续更新会强行退出正在运行的凯沃投屏助手，您确定要更新吗？"},
    {L"pro_updating_file", L"正在更新文件..."},
    {L"pro_update_file_dds", L"%d/%d 正在更新文件 %s"},
    {L"pro_refuse_replace_dds", L"%d/%d 更新文件错误，文件(%s)被占用"},
    {L"pro_rollback_dds", L"%d/%d 正在回滚文件(%s)"},
    {L"pro_update_finished", L"更新完成！"},
    {L"ok", L"确定"},
    {L"cancel", L"取消"},
    {L"update", L"更新"},
    {L"retry", L"重试"},
    {L"goto_offical_site", L"去官网"},
    {L"start_it_now", L"立即体验"},
    {L"cmd_open_failed_d", L"启动程序失败,错误码:(%d)"},
};

// The ids of the bundle resource in document order, read from its bytes.
std::vector<std::wstring> ResourceIdsInOrder() {
  // A null module handle searches this executable; without the resource the empty list fails the
  // comparison with kEntries' ids.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_STRING_BUNDLE), L"LANG");
  if (!found) return {};
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  // The resource carries no terminating zero, so its length comes from SizeofResource.
  const std::string xml(bytes, SizeofResource(nullptr, found));
  std::vector<std::wstring> ids;
  const std::string marker = "<String id=\"";
  // Resuming one byte past each match keeps the ids in resource order; an id with no closing quote
  // runs to the end of the bytes.
  for (size_t at = xml.find(marker); at != std::string::npos; at = xml.find(marker, at + 1)) {
    const size_t begin = at + marker.size();
    const std::string id = xml.substr(begin, xml.find('"', begin) - begin);
    ids.emplace_back(id.begin(), id.end());  // ids are ASCII
  }
  return ids;
}

// The resource must list exactly kEntries' ids in order, and the loaded table must hold 39 texts;
// entries with a null text are checked by the next test instead.
TEST(UpdaterStringBundle, HoldsTheThirtyNineEntriesInOrder) {
  std::vector<std::wstring> expected_ids;
  for (const Entry& entry : kEntries) expected_ids.push_back(entry.id);
  EXPECT_EQ(ResourceIdsInOrder(), expected_ids);
  EXPECT_EQ(CStringBundle::Instance().texts().size(), 39u);
  for (const Entry& entry : kEntries) {
    if (entry.text) {
      EXPECT_EQ(GetString(entry.id), entry.text) << entry.id;
    }
  }
}

// The text must contain COMPANY_URL_W and the given word; on failure the whole text is printed.
TEST(UpdaterStringBundle, OurOwnWordingNamesTheMakersAddress) {
  const std::wstring text = GetString(L"unknown10");
  EXPECT_NE(text.find(COMPANY_URL_W), std::wstring::npos) << text.c_str();
  EXPECT_NE(text.find(L"官网"), std::wstring::npos);
}

// The table keeps the text as written, with whitespace and a CR LF around the word; only GetString
// trims it.
TEST(UpdaterStringBundle, TextsAreTrimmedOnLookupAndStoredAsWritten) {
  const StringTable& stored = CStringBundle::Instance().texts();
  const std::wstring& raw = stored.at(L"update");
  EXPECT_NE(raw, L"更新");
  EXPECT_NE(raw.find(L"更新"), std::wstring::npos);
  EXPECT_NE(raw.find(L"\r\n"), std::wstring::npos);
  EXPECT_EQ(GetString(L"update"), L"更新");
}

// Missing lookups must not insert the id, so the table size is compared afterwards; ids match
// case-sensitively, so "Update" misses although "update" exists.
TEST(UpdaterStringBundle, AMissingIdGivesTheEmptyTextAndStaysMissing) {
  const size_t before = CStringBundle::Instance().texts().size();
  EXPECT_EQ(GetString(L"no_such_id"), L"");
  EXPECT_EQ(GetString(L"no_such_id"), L"");
  EXPECT_EQ(GetString(L"Update"), L"");
  EXPECT_EQ(CStringBundle::Instance().texts().size(), before);
}

// Arguments fill the printf-style placeholders in order: 1, 3 and "a.dll" fill %d/%d and %s. An
// unknown id gives an empty string despite its arguments.
TEST(UpdaterStringBundle, FormattedTextsFillTheirPlaceholders) {
  EXPECT_EQ(GetFormattedString(L"cmd_open_failed_d", 2), L"启动程序失败,错误码:(2)");
  EXPECT_EQ(GetFormattedString(L"pro_rollback_dds", 1, 3, L"a.dll"), L"1/3 正在回滚文件(a.dll)");
  EXPECT_EQ(GetFormattedString(L"no_such_id", 2), L"");
}

// The 11-character prefix plus the 3000-character name and the closing parenthesis would make 3012
// characters; the result stops at 2047, keeping the prefix and 2036 x characters.
TEST(UpdaterStringBundle, FormattedTextsAreCutTo2047Characters) {
  const std::wstring long_name(3000, L'x');
  const std::wstring text = GetFormattedString(L"pro_rollback_dds", 1, 1, long_name.c_str());
  EXPECT_EQ(text.size(), 2047u);
  EXPECT_EQ(text.substr(0, 11), L"1/1 正在回滚文件(");
}

}  // namespace
