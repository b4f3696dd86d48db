#pragma once

namespace ss {

// What the game tells the page around it (web/slipstream-page.js), which does what a browser
// asks of a page:
// - storeCommitted: the store has committed a write. A page's files live in its memory, so the
//   page copies the profile folder to IndexedDB at once, not at the end of the frame;
// - keepScreenOn: a scene asks for the screen to stay on (a race): the page holds a wake lock
//   while it does.
class BrowserPage {
public:
    static void storeCommitted();
    static void keepScreenOn(bool on);
};

}  // namespace ss
