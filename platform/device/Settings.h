#pragma once
// The game's settings: links, identifiers and switches that are never spelled in code. Defaults
// come from content/settings.json; a user file in the data folder and the command line's
// key=value overrides replace single entries. A settings file is a flat JSON object whose values
// are texts, numbers or true/false.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rq {

// The names the game reads.
namespace setting {
inline constexpr char kAdsGameId[] = "ads.gameId";
inline constexpr char kAdsReady[] = "ads.ready";                  // bool: an advert is ready once initialised
inline constexpr char kNetworkReachable[] = "network.reachable";  // bool
inline constexpr char kStoreLink[] = "links.store";
inline constexpr char kInstagramLink[] = "links.instagram";
inline constexpr char kVkLink[] = "links.vk";
inline constexpr char kFacebookLink[] = "links.facebook";
inline constexpr char kYoutubeLink[] = "links.youtube";
}  // namespace setting

struct SettingsLoad;

class Settings {
public:
    // The settings of a run: the defaults (required), then the user's file when there is one, then
    // the command line's key=value overrides. A broken user file is skipped with a warning, so a
    // typo there never stops the game; broken defaults or a malformed override are errors.
    static SettingsLoad LoadLayers(const std::filesystem::path& defaults, const std::filesystem::path& userFile,
                                   const std::vector<std::string>& overrides);

    // Merges a file over what is there. A broken file changes nothing and says why; a missing
    // file is an error only when it is required.
    bool LoadFile(const std::filesystem::path& file, std::string& error, bool required = true);
    // Merges a JSON text; `label` names it in errors.
    bool LoadText(const std::string& text, const std::string& label, std::string& error);
    // "key=value": the value is kept as written ("true"/"false" read as switches).
    bool ApplyOverride(const std::string& keyEqualsValue, std::string& error);
    bool ApplyOverrides(const std::vector<std::string>& overrides, std::string& error);

    void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    std::string GetString(const std::string& key, const std::string& def = "") const;
    // "true", "yes", "on", "1" and "ready" are true; "false", "no", "off", "0" and "none" false;
    // anything else gives the default.
    bool GetBool(const std::string& key, bool def = false) const;
    double GetNumber(const std::string& key, double def = 0.0) const;
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

struct SettingsLoad {
    Settings settings;
    std::vector<std::string> warnings;
    std::string error;  // empty when the settings can be used
    bool ok() const { return error.empty(); }
};

}  // namespace rq
