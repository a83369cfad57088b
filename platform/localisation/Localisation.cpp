/*
 * Looks up texts by key in one table per language, with English behind the current one, and lets
 * widgets follow changes. Loading or replacing tables and switching to another language raise one
 * revision number; each LocalizedText compares it with the one it last showed and fetches its text
 * again when they differ. The tables live in a service of the world that Localise makes on first
 * use.
 */
#include "platform/localisation/Localisation.h"

#include <filesystem>

#include "platform/engine/Object.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/components/Graphics.h"

namespace rq {

const std::vector<std::string>& Localisation::Names() {
    static const std::vector<std::string> names = {"English", "Russian", "French"};
    return names;
}

void Localisation::LoadFolder(const std::string& folder, std::vector<std::string>& errors) {
    for (const std::string& name : Names()) {
        std::string file = (std::filesystem::path(folder) / (name + ".json")).string();
        Json doc;
        std::string error;
        // Fresh for each name and stored even after an error, so a failed reload empties the old
        // table instead of leaving its texts.
        std::map<std::string, std::string> table;
        if (!ReadJsonFile(file, doc, error)) {
            errors.push_back(error);
        } else if (!doc.is_object()) {
            errors.push_back(file + ": expected {\"key\": \"text\", ...}");
        } else {
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                // One bad value costs just its own key; the rest of the file still loads.
                if (!it.value().is_string()) {
                    errors.push_back(file + ": key '" + it.key() + "': expected a text");
                    continue;
                }
                table[it.key()] = it.value().get<std::string>();
            }
        }
        tables_[name] = std::move(table);
    }
    ++revision_;
}

// Takes a name outside Names() too: Text(name, key) can read it, but SetCurrent refuses it.
void Localisation::SetTable(const std::string& name, std::map<std::string, std::string> table) {
    tables_[name] = std::move(table);
    ++revision_;
}

bool Localisation::SetCurrent(std::string_view name) {
    bool known = false;
    for (const std::string& n : Names()) known = known || n == name;
    if (!known) return false;
    // Picking the current language again returns true without raising the revision, so it makes no
    // widget refresh.
    if (current_ != name) {
        current_ = std::string(name);
        ++revision_;
    }
    return true;
}

const std::map<std::string, std::string>* Localisation::Table(std::string_view name) const {
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

bool Localisation::Has(std::string_view name, std::string_view key) const {
    const auto* table = Table(name);
    return table && table->count(std::string(key)) != 0;
}

std::string Localisation::Text(std::string_view name, std::string_view key) const {
    // When name is English the same table is searched twice, with the same result.
    for (std::string_view n : {name, std::string_view("English")}) {
        if (const auto* table = Table(n)) {
            auto it = table->find(std::string(key));
            if (it != table->end()) return it->second;
        }
    }
    return std::string(key);
}

std::string Localisation::Text(std::string_view key) const { return Text(current_, key); }

std::string Localisation::TextOr(std::string_view key, std::string_view fallback) const {
    // Checked first because Text returns the key itself on a miss, which could not be told from a
    // real text.
    if (!Has(current_, key) && !Has("English", key)) return std::string(fallback);
    return Text(key);
}

Localisation& Localise(World& world) {
    if (auto* l = ServiceOf<Localisation>(world)) return *l;
    return SetService<Localisation>(world, std::make_unique<Localisation>());
}

std::string LocalisationForCode(std::string_view code) { return code == "ru_RU" ? "Russian" : "English"; }

std::string CultureForLocalisation(std::string_view name) {
    if (name == "Russian") return "ru_RU";
    if (name == "French") return "fr_FR";
    return "en_US";
}

void LocalizedText::Update() {
    if (Localise(world()).revision() != shown_) Refresh();
}

void LocalizedText::Refresh() {
    const Localisation& loc = Localise(world());
    // Noted before the empty-key return, so a widget without a key does not come back here on each
    // Update.
    shown_ = loc.revision();
    if (key.empty()) return;
    if (Text* text = GetComponent<Text>()) text->text = loc.Text(key);
}

void LocalizedText::Reflect(TypeInfo<LocalizedText>& t) { t.Base<Behaviour>().Field("key", &LocalizedText::key); }

void RegisterLocalisationComponents(TypeRegistry& registry) { registry.Register<LocalizedText>("LocalizedText"); }

}  // namespace rq
