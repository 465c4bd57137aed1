/*
 * Retries a port-80 receiver every 500 ms, 120 times (one minute), returning null if none listens.
 */
#include "port80_receiver.h"

#include <windows.h>

std::unique_ptr<test_support::HttpReceiver> ListenOnPort80() {
  for (int attempt = 0; attempt < 120; ++attempt) {
    auto receiver = std::make_unique<test_support::HttpReceiver>(80);
    if (receiver->listening()) return receiver;
    receiver.reset();
    Sleep(500);
  }
  return nullptr;
}
