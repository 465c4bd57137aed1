// The statistics receiver on 127.0.0.1:80 for tests whose program reports.
#pragma once

#include <memory>

#include "http_receiver.h"

// A receiver listening on port 80; waits up to a minute while another
// process on this machine still holds the port. Null when it never frees.
std::unique_ptr<test_support::HttpReceiver> ListenOnPort80();
