/*
 * Shows a test advert as a timed panel above the game. Show checks IsReady, builds or reuses the
 * panel and sets its countdown; the panel's Update or a tap on its cover then calls
 * TestAdvertPanel::Close, which goes back through the service so that panel_ is cleared. The
 * service is made per world by the first call to Ads, and IsReady stays false until Initialize has
 * run.
 */
#include "platform/ads/RewardedAds.h"

#include "platform/ads/TestAdvertPanel.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Selectables.h"

namespace rq {

namespace {
constexpr char kPanelName[] = "TestAdvert";
constexpr char kPanelText[] = "test advert";

// Anchors at the parent's corners with no extra size make the rectangle follow its parent; a
// RectTransform already there is reused.
RectTransform& FillParent(Object& o) {
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect) rect = o.AddComponent<RectTransform>();
    rect->anchorMin = Vector2(0.f, 0.f);
    rect->anchorMax = Vector2(1.f, 1.f);
    rect->sizeDelta = Vector2(0.f, 0.f);
    rect->anchoredPosition = Vector2(0.f, 0.f);
    return *rect;
}
}  // namespace

void RewardedAds::Initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    // A repeated call still takes the new id and mode, but only the first one logs.
    if (!initialized_)
        LogOf(world_).Info("ads: initialised for game '" + gameId + "'" + (testMode ? " (test mode)" : ""));
    initialized_ = true;
}

bool RewardedAds::showing() const { return static_cast<bool>(panel_); }

bool RewardedAds::IsReady() const {
    if (!initialized_ || !available_) return false;
    // The first advert never waits. With a pause of 30 and the last advert at 100 seconds, the
    // next is ready from 130, in unscaled time so that a frozen game does not hold it back.
    if (shown_ == 0 || pauseAfterShowSeconds <= 0.f) return true;
    return TimeOf(world_).unscaledTime - lastShownAt_ >= pauseAfterShowSeconds;
}

void RewardedAds::Show() {
    if (!IsReady()) {
        LogOf(world_).Info("ads: no advert ready");
        return;
    }
    ++shown_;
    lastShownAt_ = TimeOf(world_).unscaledTime;
    LogOf(world_).Info("ads: showing advert " + std::to_string(shown_));
    Object* panel = panel_.get();
    // A panel still up is kept and only its countdown starts over, so adverts do not stack.
    if (!panel) panel = BuildPanel();
    if (auto* p = panel->GetComponent<TestAdvertPanel>()) p->remaining = panelSeconds;
    panel_ = Ref<Object>(panel);
}

void RewardedAds::Close() {
    if (Object* p = panel_.get()) Destroy(world_, p);
    panel_ = nullptr;
}

Object* RewardedAds::BuildPanel() {
    Object& root = CreateObject(world_, kPanelName);
    // An advert outlives a scene change started underneath it, as a real one would.
    DontDestroyOnLoad(world_, &root);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 10000;  // over every screen of the game
    FillParent(root);
    root.AddComponent<TestAdvertPanel>();

    Object& cover = CreateObject(world_, "Cover", &root.transform());
    FillParent(cover);
    auto* image = cover.AddComponent<Image>();
    image->color = Color(0.f, 0.f, 0.f, 0.92f);
    auto* button = cover.AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    // The listener holds a Ref rather than a bare pointer, so a tap after the panel is gone does
    // nothing.
    Ref<Object> rootRef(&root);
    button->onClick.listeners.Add([rootRef](const Value&) {
        if (Object* r = rootRef.get())
            if (auto* p = r->GetComponent<TestAdvertPanel>()) p->Close();
    });

    Object& label = CreateObject(world_, "Text", &cover.transform());
    FillParent(label);
    auto* text = label.AddComponent<Text>();
    text->text = kPanelText;
    text->fontSize = 48;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::White();
    // Lets a tap on the words through to the cover's button beneath.
    text->raycastTarget = false;
    return &root;
}

RewardedAds& Ads(World& world) {
    if (auto* ads = ServiceOf<RewardedAds>(world)) return *ads;
    return SetService<RewardedAds>(world, std::make_unique<RewardedAds>(world));
}

// True means the advert has started, not that it has ended.
bool ShowAdvertIfReady(World& world) {
    RewardedAds& ads = Ads(world);
    if (!ads.IsReady()) return false;
    ads.Show();
    return true;
}

bool ParseAdsOption(const std::string& value, bool& ok) {
    ok = value == "ready" || value == "none";
    return value == "ready";
}

void TestAdvertPanel::Close() {
    if (auto* ads = ServiceOf<RewardedAds>(world())) {
        ads->Close();
    } else {
        // With no service there is no panel_ to clear, so the panel destroys itself.
        Destroy(world(), &object());
    }
}

void TestAdvertPanel::Update() {
    remaining -= TimeOf(world()).unscaledDeltaTime;
    if (remaining <= 0.f) Close();
}

void TestAdvertPanel::Reflect(TypeInfo<TestAdvertPanel>& t) {
    t.Base<Behaviour>().Field("remaining", &TestAdvertPanel::remaining).Operation("Close", &TestAdvertPanel::Close);
}

void RegisterAdsComponents(TypeRegistry& registry) { registry.Register<TestAdvertPanel>("TestAdvertPanel"); }

}  // namespace rq
