#include "app/Application.h"
#include "platform/web/BrowserFrameLoop.h"
#include "platform/web/BrowserPage.h"

#include <utility>

// The game in a browser page: the page passes the command line (its profile folder, touch
// controls, the window's size), the browser's animation frames run the frames on WebGL 2, every
// committed write of the store goes on to the page's lasting storage and the page keeps the
// screen on when a scene asks. The frame loop lives in this function's frame, which stays after
// the frames have taken over.
int main(int argc, char** argv) {
    ss::BrowserFrameLoop frames;
    ss::ApplicationHost host;
    host.frames = &frames;
    host.openGlEs = true;
    host.storeCommitted = &ss::BrowserPage::storeCommitted;
    host.keepScreenOn = &ss::BrowserPage::keepScreenOn;
    return ss::Application::main(argc, argv, std::move(host));
}
