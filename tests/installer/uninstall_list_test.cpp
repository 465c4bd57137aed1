/*
 * Tests WriteUninstallXml, which writes the global InstalledFileList and InstalledFolderList as an
 * XML list for the uninstaller. Each test sets the globals, writes into a temporary folder and
 * compares the exact bytes written. The fixture clears the globals afterwards.
 */
#include "installer/uninstall_list.h"

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "test_files.h"

namespace {

class UninstallListTest : public testing::Test {
 protected:
  // The lists are globals shared by every test, so they are emptied to keep a test's entries out
  // of the next.
  void TearDown() override {
    InstalledFileList.clear();
    InstalledFolderList.clear();
  }

  test_support::TempFolder m_folder;
};

TEST_F(UninstallListTest, FilesThenFoldersWithTabsLfAndEntities) {
  InstalledFolderList = {L"D:\\koviMirovue\\sub", L"D:\\koviMirovue\\数据"};
  InstalledFileList = {L"D:\\koviMirovue\\a.txt", L"D:\\koviMirovue\\sub\\b.txt",
                       L"D:\\A&B\\koviMirovue\\x.dll", L"D:\\koviMirovue\\\"<1>\".txt"};
  const std::wstring path = m_folder / L"Uninstall.xml";
  ASSERT_TRUE(WriteUninstallXml(path));
  // Files come first, then folders, each in list order. Lines are tab-indented and end in a bare
  // LF, and text is written as UTF-8. &, " and < are written as entities, while > is written as
  // is.
  EXPECT_EQ(test_support::ReadFileBytes(path),
            "<Uninstall>\n"
            "\t<Internal>\n"
            "\t\t<File path=\"D:\\koviMirovue\\a.txt\" />\n"
            "\t\t<File path=\"D:\\koviMirovue\\sub\\b.txt\" />\n"
            "\t\t<File path=\"D:\\A&amp;B\\koviMirovue\\x.dll\" />\n"
            "\t\t<File path=\"D:\\koviMirovue\\&quot;&lt;1>&quot;.txt\" />\n"
            "\t\t<Dir path=\"D:\\koviMirovue\\sub\" />\n"
            "\t\t<Dir path=\"D:\\koviMirovue\\\xE6\x95\xB0\xE6\x8D\xAE\" />\n"
            "\t</Internal>\n"
            "</Uninstall>\n");
}

TEST_F(UninstallListTest, EmptyListsGiveThreeLines) {
  const std::wstring path = m_folder / L"Uninstall.xml";
  // A longer earlier file is replaced, not partly overwritten.
  test_support::WriteFileBytes(path, std::string(500, 'x'));
  ASSERT_TRUE(WriteUninstallXml(path));
  // With both lists empty, Internal is written as a self-closing element.
  EXPECT_EQ(test_support::ReadFileBytes(path), "<Uninstall>\n\t<Internal />\n</Uninstall>\n");
}

TEST_F(UninstallListTest, MissingFolderGivesFalseAndNoFile) {
  const std::wstring path = m_folder / L"missing\\Uninstall.xml";
  // The missing folder is not created, so the write fails and leaves no file.
  EXPECT_FALSE(WriteUninstallXml(path));
  EXPECT_FALSE(test_support::PathExists(path));
}

}  // namespace
