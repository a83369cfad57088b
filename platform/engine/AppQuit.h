#pragma once
// Game code asks the app to end through this piece of the world's shared state; the app's frame
// loop reads it after each frame and shuts down the normal way (the saved progress is flushed).

namespace rq {

struct AppQuit {
    bool requested = false;
};

}  // namespace rq
