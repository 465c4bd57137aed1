#include "updater/update_destinations.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Each tmp is its destination plus ".new", so only the destination lists decide each case.
std::vector<FileItem> Items(const std::vector<std::wstring>& destinations) {
  std::vector<FileItem> items;
  for (const std::wstring& destination : destinations) {
    FileItem item;
    item.tmp = destination + L".new";
    item.path = destination;
    items.push_back(item);
  }
  return items;
}

TEST(UpdateDestinationsTest, FindsADestinationNamedTwiceOrAsAnotherOnesBackupOrScratch) {
  struct Case {
    std::vector<std::wstring> destinations;
    bool clash;
  } cases[] = {
      {{}, false},
      {{L"C:\\P\\a.dll"}, false},
      {{L"C:\\P\\a.dll", L"C:\\P\\b.dll", L"C:\\Q\\a.dll", L"C:\\P\\a.dll.old"}, false},
      {{L"C:\\P\\a.dll", L"C:\\P\\a.dll.bak"}, true},
      {{L"C:\\P\\a.dll.tmp", L"C:\\P\\b.dll", L"C:\\P\\a.dll"}, true},
      {{L"C:\\P\\A.DLL.BAK", L"c:/p/a.dll"}, true},
      {{L"C:\\P\\a.dll.bak", L"C:\\P\\a.dll.tmp"}, false},
      {{L"C:\\P\\a.dll", L"C:\\P\\b.dll", L"C:\\P\\a.dll"}, true},
      {{L"C:\\Program Files\\P\\A.DLL", L"c:\\program files\\p\\a.dll"}, true},
      {{L"C:\\P\\\x00C4.txt", L"C:\\P\\\x00E4.txt"}, true},
      {{L"C:\\P\\sub\\a.dll", L"C:/P/sub/a.dll"}, true},
      {{L"C:\\P\\x\\..\\a.dll", L"C:\\P\\.\\a.dll"}, true},
  };
  for (const Case& c : cases) {
    std::wstring names;
    for (const std::wstring& d : c.destinations) names += d + L" | ";
    EXPECT_EQ(HasClashingDestination(Items(c.destinations)), c.clash)
        << testing::PrintToString(names);
  }
}

}  // namespace
