#include "app/Application.h"
#include "platform/web/BrowserFrameLoop.h"

// The game in a browser page: the page passes the command line (its profile folder, touch
// controls, the window's size), the browser's animation frames run the frames on WebGL 2. The
// frame loop lives in this function's frame, which stays after the frames have taken over.
int main(int argc, char** argv) {
    ss::BrowserFrameLoop frames;
    return ss::Application::main(argc, argv, &frames, true);
}
