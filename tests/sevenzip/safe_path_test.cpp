/*
 * Table-driven test of MakeSafeRelativePath: each item path either becomes a relative path with
 * backslashes, or is refused and leaves the output untouched.
 */
#include "sevenzip/safe_path.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
  const wchar_t* item;
  const wchar_t* relative;  // null: refused
};

class SafePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(SafePathTest, KeepsItemsInsideTheDestination) {
  // A preset value, so a refusal can be checked to leave the output alone.
  std::wstring relative = L"unchanged";
  const bool safe = SevenZip::MakeSafeRelativePath(GetParam().item, &relative);
  if (GetParam().relative) {
    EXPECT_TRUE(safe);
    EXPECT_EQ(relative, GetParam().relative);
  } else {
    EXPECT_FALSE(safe);
    EXPECT_EQ(relative, L"unchanged");
  }
}

// Slashes become backslashes, and dots inside names stay. Refused: empty paths, "." and ".."
// parts, even with spaces around them, rooted, UNC, device and drive paths, stream colons, and
// reserved device names even with an extension. "console.txt" and "lpt10" are accepted.
INSTANTIATE_TEST_SUITE_P(Paths, SafePathTest, testing::Values(
    PathCase{L"a.txt", L"a.txt"},
    PathCase{L"docs/sub/a.txt", L"docs\\sub\\a.txt"},
    PathCase{L"数据\\文件.txt", L"数据\\文件.txt"},
    PathCase{L"a..b/..c/d..", L"a..b\\..c\\d.."},
    PathCase{L"console.txt/lpt10", L"console.txt\\lpt10"},
    PathCase{L"", nullptr},
    PathCase{L"../evil.txt", nullptr},
    PathCase{L"a/../../evil.txt", nullptr},
    PathCase{L"a\\..", nullptr},
    PathCase{L"a/ .. /b", nullptr},
    PathCase{L"a/./b", nullptr},
    PathCase{L"/etc/evil", nullptr},
    PathCase{L"\\Windows\\evil.dll", nullptr},
    PathCase{L"\\\\server\\share\\evil", nullptr},
    PathCase{L"\\\\?\\C:\\evil", nullptr},
    PathCase{L"C:\\evil.txt", nullptr},
    PathCase{L"C:evil.txt", nullptr},
    PathCase{L"a.txt:stream", nullptr},
    PathCase{L"sub/NUL", nullptr},
    PathCase{L"con.txt", nullptr},
    PathCase{L"Com1", nullptr}));

}  // namespace
