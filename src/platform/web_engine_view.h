// The preview's browser on QtWebEngine. The page runs in the browser's own
// process, so a page script that never ends cannot freeze the editor.
#pragma once

#include "platform/web_view.h"

namespace lorvex {

// What the web engine needs before the QApplication exists: shared GL
// contexts, and, for the root user, Chromium's sandbox off (it refuses to
// start as root with it on).
void prepareWebEngine();

std::unique_ptr<WebView> createWebEngineView(QWidget* parent);

}  // namespace lorvex
