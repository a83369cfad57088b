#pragma once
// Background music: one player runs the playlist for the whole run, across scene loads; the
// options' slider sets and keeps its volume; buttons play the template's click clip.

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/components/Selectables.h"

namespace rq {

class AudioSource;
class Slider;

class MusicPlayer : public Behaviour {
public:
    Ref<AudioSource> Source;
    std::vector<std::shared_ptr<AudioClip>> music;
    int MusicIndex = 0;
    bool Active = false;

    void NextSong();
    // The player that runs the playlist, or null.
    static MusicPlayer* Playing(World& world);
    void SetVolume(float volume);

    static void Reflect(TypeInfo<MusicPlayer>& t);

protected:
    void Awake() override;
    void Update() override;
};

class MusicPlayerChangeVolume : public Behaviour {
public:
    Ref<Slider> VolumeSlider;

    void ChangeVolume(float volume);
    static void Reflect(TypeInfo<MusicPlayerChangeVolume>& t);

protected:
    void Start() override;
};

// Plays the click clip of the template's properties when its element is clicked.
class ButtonSound : public Behaviour, public PointerHandler {
public:
    void OnPointerClick(const PointerEventData&) override;
    static void Reflect(TypeInfo<ButtonSound>& t) { t.Base<Behaviour>(); }
};

// Removes its object once its sound has finished (unscaled, so also while the game is frozen).
class DestroyWhenSilent : public Behaviour {
public:
    static void Reflect(TypeInfo<DestroyWhenSilent>& t) { t.Base<Behaviour>(); }

protected:
    void Update() override;
};

}  // namespace rq
