// Downloads started by the pages (a dialogue script or worksheet saved as a page file) go
// through the save dialog instead of landing silently in the downloads folder.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "framework/facilities.hpp"

namespace quillo::linux_platform {

// Call once for the shared web context. `dialogs` must outlive the context. Each download
// asks the learner where to save it, offering a safe form of the page's suggested name;
// a cancelled dialog cancels the download. Printing needs nothing here: the web view's
// default print handler opens GTK's print dialog. `label_of` names the window of a view, over
// which the dialog opens.
using ViewLabel = std::function<std::string(WebKitWebView*)>;
void install_download_handler(WebKitWebContext* context, fw::Dialogs& dialogs, ViewLabel label_of);

}  // namespace quillo::linux_platform
