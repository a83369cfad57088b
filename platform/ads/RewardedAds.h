#pragma once
// The rewarded-video advertising service: initialise, is an advert ready, show. The desktop has
// no advert network, so showing puts a full-screen "test advert" panel over the game that closes
// by itself after a few seconds or on a tap. Whether an advert is ready is a setting and a
// scenario switch. The game never waits for an advert to end: rewards are paid when it starts.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace rq {

class World;

class RewardedAds {
public:
    explicit RewardedAds(World& world) : world_(world) {}

    void Initialize(const std::string& gameId, bool testMode);
    // Ready once initialised, while the ready switch is on, and, when paced, once the pause
    // after the last advert is over.
    bool IsReady() const;
    // Shows the test advert when one is ready; otherwise logs and does nothing.
    void Show();

    // The ready switch: the "ads.ready" setting, `--ads ready|none`, the scenario's "ads ready".
    void SetAvailable(bool available) { available_ = available; }
    bool available() const { return available_; }

    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    int shownCount() const { return shown_; }
    // The test advert panel is up.
    bool showing() const;
    void Close();

    // How long the test advert stays up, in real seconds.
    float panelSeconds = 3.f;
    // A real advert network has no new advert for a while after one was shown; 0 keeps every
    // advert ready at once (tests, headless runs).
    float pauseAfterShowSeconds = 0.f;

private:
    Object* BuildPanel();

    World& world_;
    bool initialized_ = false;
    bool available_ = true;
    bool testMode_ = false;
    std::string gameId_;
    int shown_ = 0;
    double lastShownAt_ = 0.0;
    Ref<Object> panel_;
};

// The world's advertising service, made on first use with the ready switch on.
RewardedAds& Ads(World& world);

// Shows an advert when one is ready, quietly doing nothing otherwise; true when one was shown.
bool ShowAdvertIfReady(World& world);

// `--ads ready|none`: true for "ready", false for "none"; false (and `ok` false) for anything else.
bool ParseAdsOption(const std::string& value, bool& ok);

void RegisterAdsComponents(TypeRegistry& registry);

}  // namespace rq
