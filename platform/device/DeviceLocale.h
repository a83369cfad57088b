#pragma once
// The culture and language the device reports, after the command line's overrides. The app puts
// one into the world as a service, so game code asks the world rather than the environment.

#include <string>

#include "platform/device/Culture.h"

namespace rq {

struct DeviceLocale {
    std::string cultureName;  // "en_US", "ru_RU"
    std::string language;     // ISO 639: "en", "ru"

    static DeviceLocale Detect(const std::string& cultureOverride, const std::string& languageOverride,
                               const EnvLookup& env = ProcessEnv) {
        DeviceLocale d;
        d.cultureName = Culture::DetectName(cultureOverride, env);
        // Without a language of its own the device speaks its culture's language.
        d.language = Culture::SystemLanguage(languageOverride.empty() ? d.cultureName : languageOverride, env);
        return d;
    }
};

}  // namespace rq
