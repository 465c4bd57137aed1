/*
 * Checks that ExtractResourceToFile copies an embedded resource into a file. It compares the
 * result byte for byte with the archive on disk, and also tests a missing resource id and a path
 * whose folder does not exist.
 */
#include "installer/resource_file.h"

#include <gtest/gtest.h>

#include "installer/resource_ids.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

TEST(ResourceFileTest, WritesTheWholeResourceOverAnEarlierFile) {
  test_support::TempFolder temp;
  const std::wstring path = temp / L"resource.7z";
  // A 1 MiB earlier file shows that the old contents are cut off, not just overwritten at the
  // start.
  test_support::WriteFileBytes(path, std::string(1 << 20, 'x'));
  ASSERT_TRUE(ExtractResourceToFile(path, IDR_PRODUCT_ARCHIVE, PRODUCT_ARCHIVE_TYPE));
  EXPECT_EQ(test_support::ReadFileBytes(path), test_support::ReadFileBytes(WORKER_ARCHIVE));
}

TEST(ResourceFileTest, MissingResourceGivesAnEmptyFile) {
  test_support::TempFolder temp;
  const std::wstring path = temp / L"missing.7z";
  // An id with no resource still succeeds and leaves a zero-byte file.
  ASSERT_TRUE(ExtractResourceToFile(path, 999, PRODUCT_ARCHIVE_TYPE));
  EXPECT_EQ(test_support::ReadFileBytes(path), "");
}

TEST(ResourceFileTest, FileThatCannotBeCreated) {
  test_support::TempFolder temp;
  // Missing intermediate folders are not created, so the call fails.
  EXPECT_FALSE(ExtractResourceToFile(temp / L"no\\such\\folder.7z", IDR_PRODUCT_ARCHIVE, PRODUCT_ARCHIVE_TYPE));
}

}  // namespace
