#pragma once
// The localisation package: named localisations ("English", "Russian", "French"), each a table of
// key -> text read from content/localisation/<name>.json, the current one, and the text of a key.
// Widgets carry a LocalizedText with their key and follow the current localisation.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class World;

class Localisation {
public:
    // The localisations every table set has, in the order a language cycle shows them.
    static const std::vector<std::string>& Names();

    // Reads every table of `folder`; a table that cannot be read is reported in `errors` and
    // stays empty (its keys then show the English text).
    void LoadFolder(const std::string& folder, std::vector<std::string>& errors);
    // For tests and tools: puts a table in place.
    void SetTable(const std::string& name, std::map<std::string, std::string> table);

    const std::string& CurrentName() const { return current_; }
    // An unknown name changes nothing and returns false.
    bool SetCurrent(std::string_view name);
    // The text of `key` in the current localisation (English when missing there, the key itself
    // when missing everywhere, so a gap shows on screen instead of an empty label).
    std::string Text(std::string_view key) const;
    std::string Text(std::string_view name, std::string_view key) const;
    // For texts built in code: `fallback` where no table has the key (tools and tests run
    // without tables), so a label never shows its key.
    std::string TextOr(std::string_view key, std::string_view fallback) const;
    bool Has(std::string_view name, std::string_view key) const;
    const std::map<std::string, std::string>* Table(std::string_view name) const;
    // Rises whenever the current localisation changes, so widgets know to refresh.
    uint64_t revision() const { return revision_; }

private:
    std::map<std::string, std::map<std::string, std::string>, std::less<>> tables_;
    std::string current_ = "English";
    uint64_t revision_ = 1;
};

// The world's localisation; an empty English one until the app installs the tables.
Localisation& Localise(World& world);
// The localisation that goes with a stored language code: "ru_RU" Russian, else English.
std::string LocalisationForCode(std::string_view code);
// The culture whose number and date formats go with a localisation: "ru_RU" for Russian,
// "fr_FR" for French, else "en_US".
std::string CultureForLocalisation(std::string_view name);

// Puts the key's text of the current localisation into the Text of its object, at start and
// whenever the localisation changes.
class LocalizedText : public Behaviour {
public:
    std::string key;

    static void Reflect(TypeInfo<LocalizedText>& t);

protected:
    void Start() override { Refresh(); }
    void Update() override;

private:
    void Refresh();
    uint64_t shown_ = 0;
};

void RegisterLocalisationComponents(TypeRegistry& registry);

}  // namespace rq
