// The machine state that the failure report reads: the product's key in
// HKLM's 32-bit view and "source.dat" beside the test program. Both are
// removed when the fixture ends.
#pragma once

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

class ReportFixture : public testing::Test {
 protected:
  void TearDown() override { RemoveFacts(); }

  // Deletes the product's key and "source.dat".
  void RemoveFacts();

  // Stores |bytes| as the value "GUID" of |type| under the product's key.
  void WriteGuidValue(const std::string& bytes, DWORD type = REG_SZ);
  // Stores |text| and its terminating zero as a REG_SZ "GUID".
  void WriteGuid(const std::wstring& text);
  void WriteChannelMarker(const std::string& bytes);
};
