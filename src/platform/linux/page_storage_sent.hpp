// A page's storage writes (local storage, IndexedDB) travel from its web process to the network
// process on a queue of their own, behind the script that made them: a script's answer can reach
// this program before its writes have left the web process. A stop that ends the web engine at
// that moment loses them. A read of the page's storage goes the same way, so its answer comes
// only after every write made before it has reached the network process.
#pragma once

#include <chrono>
#include <vector>

#include <webkit2/webkit2.h>

namespace quillo::linux_platform {

// Asks each of `views` to read its storage, and runs the main loop's pending work until every one
// has answered or `limit` has passed. Answers whether they all answered. A page that fails the
// read (no page loaded, storage refused) has no write on its way and counts as answered.
bool wait_for_storage_writes_sent(const std::vector<WebKitWebView*>& views, std::chrono::milliseconds limit);

}  // namespace quillo::linux_platform
