// Starting the product after the update: a path with spaces starts it, a
// missing one puts the error code on the status line.
#include <windows.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/text_encoding.h"
#include "kit/testing/kit_testing.h"
#include "kit/ui_string.h"
#include "temp_folder.h"
#include "updater/product_launch.h"
#include "updater/product_process.h"
#include "updater/window_messages.h"

namespace {

TEST(ProductLaunch, APathWithSpacesStartsTheProduct) {
  test_support::TempFolder folder;
  const std::wstring install = folder / L"Program Files (x86)\\";
  ASSERT_TRUE(CreateDirectoryW(install.c_str(), nullptr));
  const std::wstring product = install + L"koviMirovue.exe";
  ASSERT_TRUE(CopyFileW(PRODUCT_STANDIN_EXE, product.c_str(), FALSE)) << GetLastError();

  EXPECT_TRUE(LaunchProgram(product.c_str()));
  DWORD id = 0;
  kit_testing::PumpUntil([&] { return (id = FindProcessByPath(product)) != 0; }, 10000);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(TerminateProcessById(id), 0);
  kit_testing::PumpUntil([&] { return FindProcessByPath(product) == 0; }, 10000);
}

TEST(ProductLaunch, AMissingProductShowsTheErrorOnTheStatusLine) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  AttachMainWindow(window);
  test_support::TempFolder folder;
  EXPECT_FALSE(LaunchProgram((folder / L"koviMirovue.exe").c_str()));
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, window, WM_UPDATE_STATUS, WM_UPDATE_STATUS, PM_REMOVE));
  std::unique_ptr<DuiLib::CDuiString> text(reinterpret_cast<DuiLib::CDuiString*>(msg.lParam));
  // Status lines pass through the OEM code page, which may lack the CJK characters.
  EXPECT_EQ(text->str(), CodePageToWide(CP_OEMCP, WideToOem(L"启动程序失败,错误码:(2)").c_str()));
  DetachMainWindow(window);
  DestroyWindow(window);
}

}  // namespace
