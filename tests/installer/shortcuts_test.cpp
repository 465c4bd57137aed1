/*
 * Tests the shell shortcut helpers. It reads each .lnk back with ReadLink to check its target,
 * working folder, description and show command. It also checks the special folders the installer
 * uses and that a desktop shortcut goes on the all-users desktop. Each test gets COM initialised
 * on its thread and a fresh temporary folder.
 */
#include "installer/shortcuts.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "link_reader.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

class ShortcutsTest : public testing::Test {
 protected:
  // Each COM initialisation is paired with CoUninitialize in TearDown.
  void SetUp() override { CoInitialize(nullptr); }
  void TearDown() override { CoUninitialize(); }

  // The path ends in a backslash, as the comparisons with m_folder / L"b\\" below rely on.
  test_support::TempFolder m_folder;
};

TEST_F(ShortcutsTest, LinkToTargetWithItsFolderAsWorkingFolder) {
  const std::wstring target = m_folder / L"产品\\koviMirovue.exe";
  ASSERT_TRUE(CreateDirectoryW((m_folder / L"产品").c_str(), nullptr));
  test_support::WriteFileBytes(target, "MZ");
  std::wstring folder = m_folder.path();
  // Dropping the trailing backslash shows that the link folder is accepted with or without it.
  folder.pop_back();
  ASSERT_TRUE(CreateShortcut(L"凯沃投屏助手.lnk", target, L"说明", folder.c_str()));
  const LinkInfo link = ReadLink(m_folder / L"凯沃投屏助手.lnk");
  ASSERT_TRUE(link.loaded);
  EXPECT_EQ(link.target, target);
  EXPECT_EQ(link.workingFolder, m_folder / L"产品\\");
  EXPECT_EQ(link.description, L"说明");
  EXPECT_EQ(link.showCommand, SW_SHOWNORMAL);
}

// The working folder is the target text up to its last backslash. Forward slashes count only when
// there is no backslash at all, so the mixed case cuts after "C:\". A bare file name gives an
// empty folder.
TEST_F(ShortcutsTest, WorkingFolderFromTheTargetText) {
  const struct {
    std::wstring target;
    std::wstring workingFolder;
  } cases[] = {
      {L"C:/apps/kovi/koviMirovue.exe", L"C:/apps/kovi/"},
      {L"C:\\apps/kovi/koviMirovue.exe", L"C:\\"},
      {L"koviMirovue.exe", L""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(CreateShortcut(L"x.lnk", c.target, nullptr, m_folder.path().c_str()));
    EXPECT_EQ(ReadLink(m_folder / L"x.lnk").workingFolder, c.workingFolder) << c.target;
  }
}

TEST_F(ShortcutsTest, OverwritesAnEarlierLink) {
  const std::wstring first = m_folder / L"a\\one.exe";
  const std::wstring second = m_folder / L"b\\two.exe";
  ASSERT_TRUE(CreateShortcut(L"p.lnk", first, L"", m_folder.path().c_str()));
  ASSERT_TRUE(CreateShortcut(L"p.lnk", second, L"", m_folder.path().c_str()));
  const LinkInfo link = ReadLink(m_folder / L"p.lnk");
  EXPECT_EQ(link.target, second);
  EXPECT_EQ(link.workingFolder, m_folder / L"b\\");
}

TEST_F(ShortcutsTest, RefusedWithoutFolderOrWithALongPathOrAMissingFolder) {
  EXPECT_FALSE(CreateShortcut(L"p.lnk", L"C:\\x.exe", nullptr, nullptr));
  // Folder and name together come to 260 characters, which is refused.
  const std::wstring longName(260 - m_folder.path().size(), L'n');
  EXPECT_FALSE(CreateShortcut(longName, L"C:\\x.exe", nullptr, m_folder.path().c_str()));
  EXPECT_FALSE(CreateShortcut(L"p.lnk", L"C:\\x.exe", nullptr, (m_folder / L"missing").c_str()));
  // The refused call must not create the missing folder either.
  EXPECT_FALSE(test_support::PathExists(m_folder / L"missing"));
}

TEST_F(ShortcutsTest, SpecialFolders) {
  std::wstring programs;
  ASSERT_TRUE(GetCommonProgramsFolder(&programs));
  EXPECT_EQ(programs, SpecialFolder(CSIDL_COMMON_PROGRAMS));
  // The folder comes back without a trailing backslash.
  EXPECT_NE(programs.back(), L'\\');
  EXPECT_TRUE(test_support::PathExists(programs));
  std::wstring quickLaunch;
  ASSERT_TRUE(GetQuickLaunchFolder(&quickLaunch));
  EXPECT_EQ(quickLaunch,
            SpecialFolder(CSIDL_APPDATA) + L"\\Microsoft\\Internet Explorer\\Quick Launch");
}

// Creating the link on the all-users desktop deletes a same-named file on the user's own desktop.
// Calling it twice shows a repeat succeeds. The working folder is the folder passed in, and no
// description is set.
TEST_F(ShortcutsTest, DesktopShortcutOnTheAllUsersDesktopReplacesTheUsersOwn) {
  const std::wstring commonLink = SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\凯沃投屏助手.lnk";
  const std::wstring userDesktop = SpecialFolder(CSIDL_DESKTOPDIRECTORY);
  const std::wstring userLink = userDesktop + L"\\凯沃投屏助手.lnk";
  ASSERT_NE(commonLink, userLink);
  CreateDirectoryW(userDesktop.c_str(), nullptr);
  test_support::WriteFileBytes(userLink, "old link");

  CreateDesktopShortcut(m_folder.path());
  CreateDesktopShortcut(m_folder.path());

  EXPECT_FALSE(test_support::PathExists(userLink));
  const LinkInfo link = ReadLink(commonLink);
  EXPECT_TRUE(link.loaded);
  EXPECT_EQ(link.target, m_folder / L"koviMirovue.exe");
  EXPECT_EQ(link.workingFolder, m_folder.path());
  EXPECT_EQ(link.description, L"");
  // The common link is outside the temporary folder, so it is removed here.
  DeleteFileW(commonLink.c_str());
}

}  // namespace
