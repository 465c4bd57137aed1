// Owns one WinINet handle and closes it when it goes.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <memory>
#include <type_traits>

struct InternetHandleCloser {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};

using InternetHandle =
    std::unique_ptr<std::remove_pointer_t<HINTERNET>, InternetHandleCloser>;
