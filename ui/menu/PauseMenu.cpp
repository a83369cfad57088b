/*
 * Freezes and resumes a drive in one of two ways, chosen anew at each call: through the in-game
 * controller's options panel if there is one, else by its own panel, time scale and audio pause.
 * Update turns key presses into Toggle, which decides whether a change is allowed and then opens
 * or closes. With a controller, its optionsMenuOn flag is the truth and `paused_` is a copy
 * written after each change made here.
 */
#include "ui/menu/PauseMenu.h"

#include "gameplay/MenuHandlerGameplay.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/WidgetEvents.h"
#include "platform/template/TemplateProperties.h"
#include "ui/menu/Glavnoe.h"

namespace rq {

namespace {
// The in-game controller whose options panel serves as the pause menu, when the drive has one.
MenuHandlerGameplay* Controller(World& world) {
    // A controller without an options panel counts as none, so such a drive falls back to `panel`.
    MenuHandlerGameplay* c = MenuHandlerGameplay::Instance(world);
    return c && c->optionsMenu.get() ? c : nullptr;
}

bool DriveIsOver(World& world) {
    MenuHandlerGameplay* c = MenuHandlerGameplay::Instance(world);
    Object* over = c ? c->gameoverCanvas.get() : nullptr;
    // Asks for activity in the hierarchy, since a canvas under a hidden parent is not on screen. A
    // missing controller or canvas means the drive is not over.
    return over && over->activeInHierarchy();
}
}  // namespace

void PauseMenu::Update() {
    const Input& input = InputOf(world());
    if (KeysTakenByInputField(world())) return;  // Escape typed into a field ends the typing only
    if (input.GetKeyDown("Escape") || input.GetKeyDown("AC Back")) Toggle();
}

void PauseMenu::Toggle() {
    if (DriveIsOver(world())) return;  // the end-of-drive screen has its own buttons
    MenuHandlerGameplay* c = Controller(world());
    // Reads the controller's own flag because its panel can change without this class, which would
    // leave `paused_` out of date. The freeze test below applies only when closed: while open, a
    // time scale of 0 is the pause itself and must not block resuming.
    const bool open = c ? c->optionsMenuOn : paused_;
    // Something else froze the drive (a level's finish, a mission's panel): its own buttons go on.
    if (!open && TimeOf(world()).timeScale == 0.f) return;
    if (c) {
        c->OptionsMenu();
        paused_ = c->optionsMenuOn;
        return;
    }
    open ? Resume() : Pause();
}

void PauseMenu::Pause() {
    if (MenuHandlerGameplay* c = Controller(world())) {
        // OptionsMenu switches between open and closed, so it is called only when closed;
        // otherwise a second Pause would resume the drive. Resume has the mirrored test.
        if (!c->optionsMenuOn) c->OptionsMenu();
        paused_ = true;
        return;
    }
    paused_ = true;
    // The panel is optional: without one the game still freezes and falls silent.
    if (Object* p = panel.get()) p->SetActive(true);
    TimeOf(world()).timeScale = 0.f;
    AudioListener::SetPause(world(), true);
}

void PauseMenu::Resume() {
    if (MenuHandlerGameplay* c = Controller(world())) {
        if (c->optionsMenuOn) c->OptionsMenu();
        paused_ = false;
        return;
    }
    paused_ = false;
    if (Object* p = panel.get()) p->SetActive(false);
    // The pace comes from the template's properties, not from a value saved in Pause, so calling
    // Pause twice cannot make 0 the pace to return to.
    TimeOf(world()).timeScale = TemplateProperties::Get(world()).timeScale;
    AudioListener::SetPause(world(), false);
}

void PauseMenu::Restart() { ScenesOf(world()).ReloadActiveScene(); }

void PauseMenu::ToMenu() { ScenesOf(world()).LoadScene(build::kStartup); }

void PauseMenu::Reflect(TypeInfo<PauseMenu>& t) {
    t.Base<Behaviour>()
        .Field("panel", &PauseMenu::panel)
        .Operation("Pause", &PauseMenu::Pause)
        .Operation("Resume", &PauseMenu::Resume)
        .Operation("Toggle", &PauseMenu::Toggle)
        .Operation("Restart", &PauseMenu::Restart)
        .Operation("ToMenu", &PauseMenu::ToMenu);
}

}  // namespace rq
