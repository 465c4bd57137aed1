/*
 * Reads TEST_OEM_CODE_PAGE from the environment; unset or non-numeric text gives 0.
 */
#include "test_locale.h"

#include <cstdlib>

namespace test_support {

unsigned RequestedOemCodePage() {
  const char* value = getenv("TEST_OEM_CODE_PAGE");
  return value ? static_cast<unsigned>(atoi(value)) : 0;
}

}  // namespace test_support
