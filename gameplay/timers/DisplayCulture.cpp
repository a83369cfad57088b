#include "gameplay/timers/DisplayCulture.h"

#include <map>
#include <memory>
#include <string>

#include "platform/device/Culture.h"
#include "platform/engine/WorldShared.h"
#include "platform/localisation/Localisation.h"

namespace rq {

namespace {
// ICU's formatters are costly to build and the clock asks every frame: one per culture, kept.
struct LanguageCultures {
    std::map<std::string, std::unique_ptr<Culture>> byName;
};
}  // namespace

const Culture& DisplayCulture(World& world) {
    std::string name = CultureForLocalisation(Localise(world).CurrentName());
    std::unique_ptr<Culture>& culture = SharedOf<LanguageCultures>(world).byName[name];
    if (!culture) culture = std::make_unique<Culture>(name);
    return *culture;
}

}  // namespace rq
