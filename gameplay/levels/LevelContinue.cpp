/*
 * Lets a failed drive go on at the price of a free life. Each Update matches the Continue buttons
 * and the no-lives notes to the lives held and, while the drive has not failed, moves
 * lastSafePoint on from the player's position. Continue uses that index to place the car and then
 * undoes the failure: the handler's end state, the tank, the countdown, the panels, the time scale
 * and the audio pause.
 */
#include "gameplay/levels/LevelContinue.h"

#include <algorithm>

#include "core/FreeLives.h"
#include "gameplay/timers/myTimer.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Object.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldMessages.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldTime.h"
#include "platform/template/GameplayHandler.h"
#include "platform/template/PlayerHandler.h"
#include "platform/template/TemplateProperties.h"
#include "platform/vehicle/components/PlaceCar.h"

namespace rq {

namespace {
// False without a gameplay handler, so in such a scene only the countdown can fail the drive.
bool DriveLost(World& world) {
    GameplayHandler* g = GameplayHandler::Instance(world);
    return g && g->gameOver() && g->endReason() != DriveEnd::YouWin;
}
}  // namespace

bool LevelContinue::Failed() const {
    if (DriveLost(world())) return true;
    const myTimer* timer = countdown.get();
    // Strictly below zero: a countdown standing at exactly 0 has not failed yet.
    return timer && timer->myCoolTimer < 0.f;
}

void LevelContinue::Update() {
    const bool offered = lives::Count(PrefsOf(world())) > 0;
    for (const Ref<Object>& button : continueButtons)
        if (Object* b = button.get(); b && b->activeSelf() != offered) b->SetActive(offered);
    for (const Ref<Object>& note : noLivesNotes)
        if (Object* n = note.get(); n && n->activeSelf() == offered) n->SetActive(!offered);
    // Progress stands still once the drive has failed, so a car that rolls on past another point
    // does not move its restart place.
    if (!Failed()) FollowProgress();
}

void LevelContinue::FollowProgress() {
    GameplayHandler* g = GameplayHandler::Instance(world());
    PlayerHandler* player = g ? g->player() : nullptr;
    if (!player || safePoints.empty()) return;
    const Vector3 at = player->transform().position();
    // The nearest point within reach is passed; going back never loses progress already made.
    int nearest = -1;
    // Distances are compared squared, so a reach of 12 becomes 144. A negative radius counts as 0,
    // and since the test below is strict, no point is then ever reached.
    float best = std::max(reachRadius, 0.f) * std::max(reachRadius, 0.f);
    for (size_t i = 0; i < safePoints.size(); ++i) {
        // Height is left out: a point counts as near however far above or below it the car is.
        const float dx = safePoints[i].x - at.x, dz = safePoints[i].z - at.z;
        if (const float d = dx * dx + dz * dz; d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    // With lastSafePoint at 3, coming near point 1 keeps 3, and so does no point in reach (-1).
    // Coming near point 5 gives 5 even if 4 was missed.
    lastSafePoint = std::max(lastSafePoint, nearest);
}

void LevelContinue::Continue() {
    if (!Failed()) return;
    PrefStore& prefs = PrefsOf(world());
    // The life is paid before anything else changes, so a refused payment leaves the failed drive
    // as it was.
    if (!lives::Spend(prefs)) return;
    ++continues;
    GameplayHandler* g = GameplayHandler::Instance(world());
    if (g) g->ResumeDrive();
    if (PlayerHandler* player = g ? g->player() : nullptr) {
        PutCarBack(player->object());
        // Only ever raises the tank: with 60 to give, -1 becomes 60 but 80 stays 80.
        player->totalEnergy = std::max(player->totalEnergy, ContinueEnergy());
        player->ForfeitOverSpeed();
    }
    if (myTimer* timer = countdown.get()) {
        // Time still left is kept, so a drive that ended with 14 seconds to go continues with 14.
        // Only an expired countdown is reset, as Failed would otherwise stay true.
        if (timer->myCoolTimer < 0.f) timer->myCoolTimer = extraSeconds;
        timer->object().SetActive(true);
    }
    for (const Ref<Object>& panel : failurePanels) SetShown(panel, false);
    SetShown(gameplayCanvas, true);
    TimeOf(world()).timeScale = TemplateProperties::Get(world()).timeScale;
    AudioListener::SetPause(world(), false);
    LogOf(world()).Info("level continue: a free life spent (" + std::to_string(lives::Count(prefs)) +
                        " left), the car is back at safe point " + std::to_string(lastSafePoint));
}

float LevelContinue::ContinueEnergy() const {
    const GameplayHandler* g = GameplayHandler::Instance(world());
    // A negative startingEnergy means the level sets no tank of its own; 0 still counts as one.
    return g && g->startingEnergy >= 0.f ? g->startingEnergy : minimumEnergy;
}

void LevelContinue::PutCarBack(Object& car) {
    Vector3 at(0.f);
    Quaternion facing = Quat::Identity();
    if (!safePoints.empty()) {
        // The clamp keeps the index inside the list whatever lastSafePoint holds: with 4 points, 9
        // picks the last one, index 3.
        const Vector4& p = safePoints[static_cast<size_t>(std::clamp(lastSafePoint, 0, int(safePoints.size()) - 1))];
        at = Vector3(p.x, p.y, p.z);
        facing = glm::angleAxis(glm::radians(p.w), Vec3::up);
    } else if (GameplayHandler* g = GameplayHandler::Instance(world())) {
        at = g->spawn()->position();  // a level without safe points starts again where it began
        facing = g->spawn()->rotation();
    } else {
        return;
    }
    PlaceCar(car, at, facing);
    // The end of the drive switched the car off.
    SendMessage(world(), car, "EnableController", {}, false);
    SendMessage(world(), car, "StartEngine", {}, false);
}

void LevelContinue::Reflect(TypeInfo<LevelContinue>& t) {
    t.Base<Behaviour>()
        .Field("safePoints", &LevelContinue::safePoints)
        .Field("reachRadius", &LevelContinue::reachRadius)
        .Field("minimumEnergy", &LevelContinue::minimumEnergy)
        .Field("extraSeconds", &LevelContinue::extraSeconds)
        .Field("failurePanels", &LevelContinue::failurePanels)
        .Field("continueButtons", &LevelContinue::continueButtons)
        .Field("noLivesNotes", &LevelContinue::noLivesNotes)
        .Field("gameplayCanvas", &LevelContinue::gameplayCanvas)
        .Field("countdown", &LevelContinue::countdown)
        .Field("lastSafePoint", &LevelContinue::lastSafePoint)
        .Field("continues", &LevelContinue::continues)
        .Operation("Continue", &LevelContinue::Continue);
}

}  // namespace rq
