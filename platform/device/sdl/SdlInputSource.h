#pragma once
// Input from SDL2: keys by SDL's key names, mouse with the origin at the bottom left, wheel,
// touches in pixels, typed and composed text, game controllers, window resizes and the quit request.

#include <SDL2/SDL.h>

#include <unordered_map>

#include "platform/engine/Input.h"

namespace rq {

class SdlInputSource : public InputSource {
public:
    // `input` gets the screen size on resizes; events are polled from SDL's queue.
    explicit SdlInputSource(Input& input);
    ~SdlInputSource() override;

    void Poll(std::vector<InputEvent>& out) override;
    bool QuitRequested() const override { return quit_; }
    // F11 and Alt+Return ask for full screen on and off; the window owner reads and clears it.
    bool TakeFullScreenToggle() {
        bool t = fullScreenToggle_;
        fullScreenToggle_ = false;
        return t;
    }
    // The window's pixel size, for converting SDL's top-left coordinates.
    void SetWindowSize(int width, int height);

    // Translates one SDL event; exposed so the mapping can be tested without a window.
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);

private:
    Vector2 ToScreen(float x, float y) const { return {x, static_cast<float>(height_) - y}; }
    // Text input (and a phone's on-screen keyboard) on only while a field has the keyboard.
    void ApplyTextInput(const TextInputRequest& request);
    // The clipboard's text, typed into the field that has the keyboard.
    void Paste(std::vector<InputEvent>& out);
    void ControllerAxis(const SDL_ControllerAxisEvent& e, std::vector<InputEvent>& out);
    void ControllerButton(const SDL_ControllerButtonEvent& e, bool down, std::vector<InputEvent>& out);

    Input& input_;
    int width_ = 1280;
    int height_ = 720;
    bool quit_ = false;
    bool fullScreenToggle_ = false;
    TextInputRequest textInput_;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers_;
    // Stick directions currently turned into key presses, so they can be released.
    std::unordered_map<std::string, bool> stickKeys_;
};

}  // namespace rq
