/*
 * Builds one flat map of texts from layers, where a later layer replaces single entries of an
 * earlier one. LoadLayers sets the order: LoadFile reads the bytes, LoadText checks and merges
 * them, and ApplyOverrides comes last. Values stay text whatever their JSON type; a getter
 * converts on request and falls back to the caller's default when the text does not fit.
 */
#include "platform/device/Settings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace rq {

SettingsLoad Settings::LoadLayers(const std::filesystem::path& defaults, const std::filesystem::path& userFile,
                                  const std::vector<std::string>& overrides) {
    SettingsLoad out;
    if (!out.settings.LoadFile(defaults, out.error, true)) return out;
    std::string warning;
    // The user file's problem goes to its own string, because text in out.error would make ok()
    // false and turn a skipped file into a failed load.
    if (!userFile.empty() && !out.settings.LoadFile(userFile, warning, false))
        out.warnings.push_back(warning + "; the file is ignored");
    out.settings.ApplyOverrides(overrides, out.error);
    return out;
}

bool Settings::LoadFile(const std::filesystem::path& file, std::string& error, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (!required) return true;
        error = "settings file " + file.string() + " not found";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "settings file " + file.string() + " cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string(), error);
}

bool Settings::LoadText(const std::string& text, const std::string& label, std::string& error) {
    // The false argument turns exceptions off, so a syntax error comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "settings " + label + ": not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "settings " + label + ": expected an object of key: value";
        return false;
    }
    // Checked in full before anything is taken, so a half-broken file changes nothing.
    std::map<std::string, std::string> taken;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_string()) {
            taken[it.key()] = v.get<std::string>();
        } else if (v.is_boolean()) {
            taken[it.key()] = v.get<bool>() ? "true" : "false";
        } else if (v.is_number()) {
            // The number is kept in its JSON spelling: 2.50 becomes "2.5", and 1 becomes "1",
            // which GetBool also reads as true.
            taken[it.key()] = v.dump();
        } else {
            error = "settings " + label + ": '" + it.key() + "' must be a text, a number or true/false";
            return false;
        }
    }
    for (auto& [k, v] : taken) values_[k] = std::move(v);
    return true;
}

bool Settings::ApplyOverride(const std::string& keyEqualsValue, std::string& error) {
    size_t eq = keyEqualsValue.find('=');
    // Only the first '=' splits: "a=b=c" sets a to "b=c", "a=" stores an empty text, and "=b" is
    // refused for its empty key.
    if (eq == std::string::npos || eq == 0) {
        error = "setting override '" + keyEqualsValue + "' is not key=value";
        return false;
    }
    values_[keyEqualsValue.substr(0, eq)] = keyEqualsValue.substr(eq + 1);
    return true;
}

bool Settings::ApplyOverrides(const std::vector<std::string>& overrides, std::string& error) {
    for (const std::string& o : overrides)
        if (!ApplyOverride(o, error)) return false;
    return true;
}

std::string Settings::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

bool Settings::GetBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string& v = it->second;
    if (v == "true" || v == "yes" || v == "on" || v == "1" || v == "ready") return true;
    if (v == "false" || v == "no" || v == "off" || v == "0" || v == "none") return false;
    return def;
}

double Settings::GetNumber(const std::string& key, double def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    double out = 0.0;
    const std::string& v = it->second;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text must be a number: "12" gives 12, while "12px" or an empty text gives the
    // default.
    return ec == std::errc() && end == v.data() + v.size() ? out : def;
}

}  // namespace rq
