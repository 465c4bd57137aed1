// What replacing, rolling back and finishing an update post to the main
// window: a real window stands in for it and its queue is read back.
#include <windows.h>

#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/folder_tree.h"
#include "common/text_encoding.h"
#include "kit/ui_string.h"
#include "temp_folder.h"
#include "test_files.h"
#include "updater/apply_update.h"
#include "updater/file_replacement.h"
#include "updater/string_bundle.h"
#include "updater/update_rollback.h"
#include "updater/update_worker_state.h"
#include "updater/window_messages.h"

namespace {

using test_support::WriteFileBytes;

// One posted message: the status text, or the value of a progress message.
struct Posted {
  UINT message;
  std::wstring text;
  LPARAM value;
  bool operator==(const Posted& other) const {
    return message == other.message && text == other.text && value == other.value;
  }
};

std::ostream& operator<<(std::ostream& out, const Posted& posted) {
  return out << posted.message << " \"" << WideToUtf8(posted.text.c_str()) << "\" " << posted.value;
}

// The status line for bundle text |id| and the arguments, formatted as
// every status line is (OEM code page).
Posted Line(const wchar_t* id, ...) {
  va_list args;
  va_start(args, id);
  Posted line = {WM_UPDATE_STATUS, FormatStatusText(GetString(id).c_str(), args), 0};
  va_end(args);
  return line;
}

// The OEM text of an ASCII file name, as the "%s" of a status line takes it.
std::string Oem(const wchar_t* name) { return WideToOem(name); }

class StatusLinesTest : public testing::Test {
 protected:
  // Three items: an existing destination whose last separator is "/", an
  // existing one, and a new one.
  void SetUp() override {
    m_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    AttachMainWindow(m_window);
    ASSERT_TRUE(CreateDirectoryChain((m_folder / L"app\\sub\\").c_str()));
    AddItem(L"app\\a.dll", true);
    AddItem(L"app/sub/b.dat", true);
    AddItem(L"app\\new\\c.txt", false);
  }
  void TearDown() override {
    DetachMainWindow(m_window);
    DestroyWindow(m_window);
  }

  void AddItem(const std::wstring& name, bool exists) {
    FileItem item;
    item.path = m_folder / name;
    item.tmp = m_folder / (std::to_wstring(m_engine.files.size()) + L".new");
    WriteFileBytes(item.tmp, "new");
    if (exists) WriteFileBytes(item.path, "old");
    m_engine.files.push_back(item);
  }

  // Everything posted to the window so far, in order.
  std::vector<Posted> TakePosted() {
    std::vector<Posted> posted;
    MSG msg;
    while (PeekMessageW(&msg, m_window, WM_UPDATE_PROGRESS, WM_UPDATE_PERCENT, PM_REMOVE)) {
      if (msg.message == WM_UPDATE_STATUS) {
        std::unique_ptr<DuiLib::CDuiString> text(reinterpret_cast<DuiLib::CDuiString*>(msg.lParam));
        posted.push_back({msg.message, text ? text->str() : L"(null)", 0});
      } else {
        posted.push_back({msg.message, L"", msg.lParam});
      }
    }
    return posted;
  }

  HWND m_window = nullptr;
  test_support::TempFolder m_folder;
  UpdateEngine m_engine;
};

TEST_F(StatusLinesTest, UpdateLinesCountFromOneAndNameThePartAfterEitherSeparator) {
  ASSERT_EQ(ReplaceFiles(&m_engine), UPDATE_OK);
  const std::vector<Posted> posted = TakePosted();
  EXPECT_EQ(posted, (std::vector<Posted>{
                        Line(L"pro_update_file_dds", 1, 3, Oem(L"a.dll").c_str()),
                        Line(L"pro_update_file_dds", 2, 3, Oem(L"b.dat").c_str()),
                        Line(L"pro_update_file_dds", 3, 3, Oem(L"c.txt").c_str()),
                    }));
  // Whatever the code page does to the bundle's text, the numbers and the
  // name stand where the format puts them.
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[1].text.substr(0, 4), L"2/3 ");
  EXPECT_EQ(posted[1].text.substr(posted[1].text.size() - 6), L" b.dat");
}

TEST_F(StatusLinesTest, RollbackLinesCountThePairsAndNameThePartAfterTheLastBackslash) {
  DeleteFileW(m_engine.files[1].tmp.c_str());  // the second item fails after its backup
  ASSERT_EQ(ReplaceFiles(&m_engine), UPDATE_MOVE_FAILED);
  ASSERT_EQ(m_engine.backups.size(), 2u);
  TakePosted();

  RollbackUpdate(m_engine);
  const std::vector<Posted> posted = TakePosted();
  EXPECT_EQ(posted, (std::vector<Posted>{
                        Line(L"pro_rollback_dds", 1, 2, Oem(L"a.dll").c_str()),
                        Line(L"pro_rollback_dds", 2, 2, Oem(L"app/sub/b.dat").c_str()),
                    }));
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[1].text.substr(0, 4), L"2/2 ");
  EXPECT_EQ(posted[1].text.substr(posted[1].text.size() - 15), L"(app/sub/b.dat)");
}

TEST_F(StatusLinesTest, ASuccessfulUpdateEndsWithProgress100AndTheFinishedLine) {
  const int result = ApplyUpdate(&m_engine);
  EndFileWork();
  ASSERT_EQ(result, UPDATE_OK);
  EXPECT_EQ(TakePosted(), (std::vector<Posted>{
                              Line(L"pro_update_file_dds", 1, 3, Oem(L"a.dll").c_str()),
                              Line(L"pro_update_file_dds", 2, 3, Oem(L"b.dat").c_str()),
                              Line(L"pro_update_file_dds", 3, 3, Oem(L"c.txt").c_str()),
                              {WM_UPDATE_PROGRESS, L"", 100},
                              Line(L"pro_update_finished"),
                          }));
}

}  // namespace
