/*
 * Picks the audio backend once: silence when headless, else OpenAL, with silence again as the
 * fallback, so the caller gets a usable service either way.
 */
#include "platform/audio/AudioService.h"
#include "platform/audio/OpenAlAudioService.h"
#include "platform/audio/SilentAudioService.h"

namespace rq {

std::unique_ptr<AudioService> CreateAudioService(bool headless, const AudioLog& log) {
    auto say = [&log](const std::string& message) {
        if (log) log(message);
    };
    if (headless) return std::make_unique<SilentAudioService>();
    std::string error;
    if (auto openAl = OpenAlAudioService::Open(log, &error)) {
        say("audio: playing through OpenAL on '" + openAl->DeviceName() + "'");
        return openAl;
    }
    // Open has filled error by now, since it does so whenever it returns null.
    say("audio: " + error + "; sound is off for this run");
    return std::make_unique<SilentAudioService>();
}

}  // namespace rq
