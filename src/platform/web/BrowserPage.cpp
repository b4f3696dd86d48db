/*
 * Runs snippets against the page's global slipstreamSaves and slipstreamScreen objects, which the
 * page must have defined before either call.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten/emscripten.h>

namespace ss {

void BrowserPage::storeCommitted() { emscripten_run_script("slipstreamSaves.committed()"); }

void BrowserPage::keepScreenOn(bool on) {
    emscripten_run_script(on ? "slipstreamScreen.keepOn(true)" : "slipstreamScreen.keepOn(false)");
}

}  // namespace ss
