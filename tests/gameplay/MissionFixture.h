/*
 * Fills a DriveScene's menu handler with named objects, through the callback its constructor
 * takes, so that a test can play a mission from offer to reward. Add and Point create the objects
 * and enter them in one name map, which is how a test reaches them afterwards. Start points hang
 * under their mission's marker, so switching a marker off takes its start point out of play with
 * it. The audio service is swapped for a forwarding recorder, which the world owns while the scene
 * keeps a plain pointer to it.
 */
#pragma once
// A driving scene with the three missions laid out: the controller's markers, panels, captions
// and targets, a wallet, and free pick-ups that carry a mesh renderer and a box collider as on a
// map. Objects are reached by name. One-shot sounds are recorded with their volume.

#include <map>
#include <string>
#include <vector>

#include "core/CoreComponents.h"
#include "core/T_Money.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/engine/components/Renderers.h"
#include "tests/gameplay/DriveFixture.h"

namespace rq::test {

// The silent service, with the volume of every one-shot written down.
class RecordingAudio : public AudioService {
public:
    // One entry per PlayOneShot call, in call order. Each is the scale as the caller passed it,
    // not multiplied by the source's or the master volume.
    std::vector<float> oneShotVolumes;

    // The volume is noted before the call is passed on, so it is recorded whatever the inner
    // service then does with the clip.
    void PlayOneShot(AudioSourceId id, PcmClipPtr clip, float volumeScale = 1.f) override {
        oneShotVolumes.push_back(volumeScale);
        s_.PlayOneShot(id, std::move(clip), volumeScale);
    }
    // From here on each call goes straight to the inner service, which alone holds the sources and
    // their settings. The ids that CreateSource returns are its own, so they can be passed back
    // unchanged.
    const char* BackendName() const override { return s_.BackendName(); }
    void SetListenerPose(Vector3 p, Quaternion r) override { s_.SetListenerPose(p, r); }
    void SetMasterVolume(float v) override { s_.SetMasterVolume(v); }
    float MasterVolume() const override { return s_.MasterVolume(); }
    void SetPaused(bool p) override { s_.SetPaused(p); }
    bool Paused() const override { return s_.Paused(); }
    AudioSourceId CreateSource() override { return s_.CreateSource(); }
    void DestroySource(AudioSourceId id) override { s_.DestroySource(id); }
    bool IsValid(AudioSourceId id) const override { return s_.IsValid(id); }
    std::size_t SourceCount() const override { return s_.SourceCount(); }
    void SetClip(AudioSourceId id, PcmClipPtr clip) override { s_.SetClip(id, std::move(clip)); }
    void SetVolume(AudioSourceId id, float v) override { s_.SetVolume(id, v); }
    void SetPitch(AudioSourceId id, float p) override { s_.SetPitch(id, p); }
    void SetLoop(AudioSourceId id, bool l) override { s_.SetLoop(id, l); }
    void SetSpatial(AudioSourceId id, SpatialMode m) override { s_.SetSpatial(id, m); }
    void SetDistances(AudioSourceId id, float a, float b) override { s_.SetDistances(id, a, b); }
    void SetPosition(AudioSourceId id, Vector3 p) override { s_.SetPosition(id, p); }
    AudioSourceSettings Settings(AudioSourceId id) const override { return s_.Settings(id); }
    void Play(AudioSourceId id) override { s_.Play(id); }
    void Stop(AudioSourceId id) override { s_.Stop(id); }
    bool IsPlaying(AudioSourceId id) const override { return s_.IsPlaying(id); }
    int OneShotsPlaying(AudioSourceId id) const override { return s_.OneShotsPlaying(id); }
    float Time(AudioSourceId id) const override { return s_.Time(id); }
    void SetTime(AudioSourceId id, float t) override { s_.SetTime(id, t); }
    void Update(float dt) override { s_.Update(dt); }

private:
    SilentAudioService s_;
};

// Given to the wallet in Build, so a test can read the saved sum back from the preferences under
// the same key.
inline constexpr char kWalletKey[] = "TestWallet";

struct MissionScene {
    // Plain pointers that own nothing: an entry dangles once its object is destroyed in the world.
    std::map<std::string, Object*> objects;
    RecordingAudio* audio = nullptr;
    T_Money* wallet = nullptr;
    // Must stay the last member. Build runs from the callback passed to its constructor and writes
    // objects, audio and wallet, so those have to be initialised already. Build also reaches the
    // world through d, which must have its world ready by then.
    DriveScene d;

    explicit MissionScene(DriveOptions o = {}) : d(o, [this](DriveScene& s) { Build(s); }) {}

    // An unknown name throws from at(), where operator[] would add a null entry and dereference
    // it.
    Object& o(const std::string& name) { return *objects.at(name); }
    World& w() { return d.w(); }
    MenuHandlerGameplay& menu() { return *d.menu; }
    PlayerHandlerGameplay& player() { return *d.player; }
    // Enters the trigger of the named object, as the car driving into it.
    void Enter(const std::string& name) { d.Enter(o(name)); }

    // A pick-up or point on the map: seen and solid until a mission hides it.
    static bool Shown(const Object& p) {
        // Looks at the two components alone, so an object switched off with SetActive still counts
        // as shown while both are enabled.
        return p.GetComponent<MeshRenderer>()->enabled() && p.GetComponent<BoxCollider>()->enabled();
    }
    // Not the opposite of Shown: the object must still be active, with both components off. One
    // that was switched off whole is not hidden in this sense, nor is one with a single component
    // off.
    static bool Hidden(const Object& p) {
        return p.activeSelf() && !p.GetComponent<MeshRenderer>()->enabled() &&
               !p.GetComponent<BoxCollider>()->enabled();
    }

private:
    // An empty tag leaves the object's tag as it was created. A name used twice points the map at
    // the newer object, while the older one stays in the world.
    Object& Add(const std::string& name, bool active = true, const std::string& tag = {}, Object* parent = nullptr) {
        Object& obj = d.w().CreateObject(name, parent ? &parent->transform() : nullptr);
        if (!tag.empty()) obj.SetTag(tag);
        obj.SetActive(active);
        objects[name] = &obj;
        return obj;
    }
    // Gives the object both components that Shown and Hidden dereference without a check.
    Object& Point(const std::string& name, const std::string& tag, bool active = true, Object* parent = nullptr) {
        Object& obj = Add(name, active, tag, parent);
        obj.AddComponent<MeshRenderer>();
        obj.AddComponent<BoxCollider>()->isTrigger = true;
        return obj;
    }

    void Build(DriveScene& s) {
        World& world = s.w();
        auto recording = std::make_unique<RecordingAudio>();
        // The pointer is taken before the move, which leaves the unique_ptr empty.
        audio = recording.get();
        world.SetService<AudioService>(std::move(recording));
        RegisterCoreComponents(world.types());
        Object& walletObject = Add("Wallet");
        wallet = walletObject.AddComponent<T_Money>();
        wallet->totalMoneyKey = kWalletKey;

        for (auto* clip : {&s.player->coinClip, &s.player->energyClip}) {
            *clip = std::make_shared<AudioClip>();
            (*clip)->length = 1.f;
        }

        MenuHandlerGameplay& m = *s.menu;
        // Both helpers create an object and bind it twice, to the menu's field and to its name in
        // the map. The second one adds the renderer and the trigger collider.
        auto field = [&](Ref<Object>& f, const std::string& name, bool active, const std::string& tag = {},
                         Object* parent = nullptr) { f = Ref<Object>(&Add(name, active, tag, parent)); };
        auto point = [&](Ref<Object>& f, const std::string& name, const std::string& tag, bool active,
                         Object* parent = nullptr) { f = Ref<Object>(&Point(name, tag, active, parent)); };
        field(m.Raddar, "Raddar", true);
        field(m.MissionText, "MissionText", true);
        // Markers: each holds its mission's start point.
        field(m.bak, "BottleMarker", true);
        // The parent is looked up by name, so the marker has to be added before its start point.
        Point("BottleStart", "TwentyFiveCoins", true, &o("BottleMarker"));
        field(m.olen, "OlenMarker", true);
        Point("OlenStart", "FiftyCoins", true, &o("OlenMarker"));
        field(m.racing, "RacingMarker", true);
        Point("RacingStart", "racing", true, &o("RacingMarker"));
        Point("RacingStart2", "racing", true, &o("RacingMarker"));
        // Stands outside the marker, so switching the marker off does not take the flag along.
        Point("RacingFlag", "racingof", true);
        Object& icon = Add("RacingIcon", true, "RacingRadar");
        icon.AddComponent<Image>();

        field(m.FindTheBottle, "FindTheBottle", false);
        field(m.FinishTheBottle, "FinishTheBottle", false);
        field(m.BottleText, "BottleText", false);
        field(m.textYak, "textYak", false);
        // On from the beginning, unlike textYak: the offer has to switch it off, and the first
        // target switches it on again.
        field(m.textDu, "textDu", true);
        // The field ending in 1 holds the target reached first, the one without it the second. The
        // deer's fields below follow the same order.
        point(m.BottleTrue1, "Battery1", "Battery1", false);
        point(m.BottleTrue, "Battery", "Battery", false);

        field(m.FindTheOlen, "FindTheOlen", false);
        field(m.FinishTheOlen, "FinishTheOlen", false);
        field(m.OlenText, "OlenText", false);
        field(m.textOlenYak, "textOlenYak", false);
        field(m.textOlenDu, "textOlenDu", true);
        point(m.OlenTrue1, "Olen1", "Olen1", false);
        point(m.OlenTrue, "FiftyCoinsOlen", "FiftyCoinsOlen", false);

        field(m.FindTheRacing, "FindTheRacing", false);
        field(m.FinishTheRacing, "FinishTheRacing", false);
        field(m.RacingText, "RacingText", false);
        field(m.RacingWay, "RacingWay", false);
        field(m.Arro, "Arro", false);
        point(m.RacingTrue, "RacingFinish", "RacingFinish", false);

        // Two of each tag, for example HundredCoinsA and HundredCoinsB, so a test can collect one
        // and still watch the other.
        for (const char* tag : {"HundredCoins", "BoltCoin", "bak"}) {
            Point(std::string(tag) + "A", tag);
            Point(std::string(tag) + "B", tag);
        }
        for (const char* tag : {"CoinBonus", "FiveHundredCoins", "MagicBox", "DeadZone", "bakFull"}) Point(tag, tag);
    }
};

}  // namespace rq::test
