// The Windows that a test run asked Wine to be.
#pragma once

namespace test_support {

// The OEM code page that ctest asked for in TEST_OEM_CODE_PAGE (936 for the
// Chinese runs, 437 for the Western ones); 0 when it is not set.
unsigned RequestedOemCodePage();

}  // namespace test_support
