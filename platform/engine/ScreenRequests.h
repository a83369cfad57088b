#pragma once
// Game code asks the window for screen changes through this piece of the world's shared state;
// the app's window reads it after each frame. Headless runs keep the request and ignore it.

namespace rq {

struct ScreenRequests {
    bool toggleFullScreen = false;
    bool fullScreen = false;  // what the window shows, kept up to date by the window
};

}  // namespace rq
