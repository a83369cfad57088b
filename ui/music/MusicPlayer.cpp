/*
 * Plays background music from one surviving player and short click sounds from throwaway objects.
 * In Awake a player either finds the playlist taken and stays idle, or survives scene loads and
 * sets Active, the flag that Update and Playing go by. The volume travels through a preference:
 * the slider's component writes it and passes it to the running player, and a new player reads it
 * in Awake.
 */
#include "ui/music/MusicPlayer.h"

#include "core/PrefKeys.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/template/TemplateProperties.h"

namespace rq {

namespace {
constexpr char kMusicObjectName[] = "Music";

// "audio/button_click.wav" -> "button_click"
std::string ClipName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // A name without a dot is kept whole, because substr with npos as its length runs to the end.
    return file.substr(0, file.find_last_of('.'));
}
}  // namespace

MusicPlayer* MusicPlayer::Playing(World& world) {
    for (MusicPlayer* p : FindObjectsOfType<MusicPlayer>(world))
        if (p->Active) return p;
    return nullptr;
}

void MusicPlayer::Awake() {
    // Another live player named "Music" already runs the playlist (it came along from an
    // earlier scene): this one stays silent.
    for (Object* o : AllObjects(world())) {
        // Skips itself, other names and inactive objects. An idle player does not end the search,
        // but an active "Music" object that has no MusicPlayer does.
        if (o == &object() || o->name() != kMusicObjectName || !o->activeInHierarchy()) continue;
        MusicPlayer* other = o->GetComponent<MusicPlayer>();
        if (!other || other->Active) return;
    }
    // Reached only by the player that takes over, so idle ones still go away with their scene.
    // Source must be set before SetVolume, which does nothing without it.
    DontDestroyOnLoad(world(), &object());
    Active = true;
    Source = Ref<AudioSource>(GetComponent<AudioSource>());
    SetVolume(PrefsOf(world()).GetFloat(keys::kMusicVolume, keys::kMusicVolumeDefault));
}

void MusicPlayer::Update() {
    AudioSource* source = Source.get();
    // A silent source means the clip has ended or none has started yet, so this also begins the
    // playlist.
    if (Active && source && !source->isPlaying()) NextSong();
}

void MusicPlayer::NextSong() {
    AudioSource* source = Source.get();
    if (!source || music.empty()) return;
    // The index moves before playing: with three clips and a start at 0 the order is 1, 2, 0. A
    // single clip wraps to 0 and repeats, and a negative result also becomes 0.
    MusicIndex += 1;
    if (MusicIndex >= static_cast<int>(music.size()) || MusicIndex < 0) MusicIndex = 0;
    source->clip = music[static_cast<size_t>(MusicIndex)];
    // A looping clip would never fall silent, and Update would never move on.
    source->loop = false;
    source->Play();
}

void MusicPlayer::SetVolume(float volume) {
    if (AudioSource* source = Source.get()) {
        source->volume = volume;
        source->Apply();
    }
}

void MusicPlayer::Reflect(TypeInfo<MusicPlayer>& t) {
    t.Base<Behaviour>()
        .Field("Source", &MusicPlayer::Source)
        .Field("music", &MusicPlayer::music)
        .Field("MusicIndex", &MusicPlayer::MusicIndex)
        .Field("Active", &MusicPlayer::Active)
        .Operation("NextSong", &MusicPlayer::NextSong);
}

void MusicPlayerChangeVolume::Start() {
    float v = PrefsOf(world()).GetFloat(keys::kMusicVolume, keys::kMusicVolumeDefault);
    if (MusicPlayer* player = MusicPlayer::Playing(world())) player->SetVolume(v);
    // Set without notifying, so that showing the stored value does not count as a change by the
    // player.
    if (Slider* slider = VolumeSlider.get()) slider->SetValueWithoutNotify(v);
}

void MusicPlayerChangeVolume::ChangeVolume(float volume) {
    // Stored even when no music runs; the next player to take over starts with it.
    PrefsOf(world()).SetFloat(keys::kMusicVolume, volume);
    if (MusicPlayer* player = MusicPlayer::Playing(world())) player->SetVolume(volume);
}

void MusicPlayerChangeVolume::Reflect(TypeInfo<MusicPlayerChangeVolume>& t) {
    t.Base<Behaviour>()
        .Field("VolumeSlider", &MusicPlayerChangeVolume::VolumeSlider)
        .Operation("ChangeVolume", &MusicPlayerChangeVolume::ChangeVolume);
}

void ButtonSound::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    const TemplateProperties& props = TemplateProperties::Get(world());
    if (!props.buttonClickClip) return;
    AudioListener* listener = nullptr;
    // With several active listeners the last one found is used; with none the sound object gets no
    // parent.
    for (AudioListener* l : FindObjectsOfType<AudioListener>(world()))
        if (l->isActiveAndEnabled()) listener = l;
    // The sound gets an object of its own, so it can play on when the click hides the button.
    Object& sound =
        CreateObject(world(), ClipName(props.buttonClickClip->path), listener ? &listener->transform() : nullptr);
    AudioSource& source = *sound.AddComponent<AudioSource>();
    source.clip = props.buttonClickClip;
    source.minDistance = 0.f;
    source.maxDistance = 0.f;
    source.volume = 1.f;
    source.loop = false;
    source.playOnAwake = false;
    source.Play();
    // Added after Play, since this component destroys the object as soon as an update finds it
    // silent.
    sound.AddComponent<DestroyWhenSilent>();
}

void DestroyWhenSilent::Update() {
    AudioSource* source = GetComponent<AudioSource>();
    // A missing source counts as finished, so the object cannot be left behind.
    if (!source || !source->anythingPlaying()) Destroy(world(), &object());
}

}  // namespace rq
