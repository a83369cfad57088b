/*
 * Picks the interface language, remembers its code in the preferences and loads the texts that go
 * with it. Awake makes sure a code is stored and loads it; Start then matches the code to its
 * place in langArray and shows the flag. A press on the button moves to the next code, stores it
 * and loads again. LoadLanguage takes the code from the preferences, so a new code has to be
 * stored before it is called. The parsed texts go into one record shared through the world, while
 * LocolizeTest switches the localisation package directly and leaves the stored code alone.
 */
#include "ui/language/LangSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/PrefKeys.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/WorldContent.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/components/Graphics.h"
#include "platform/localisation/Localisation.h"

namespace rq {

namespace {

// Gives the record a type of its own for SharedOf, which is asked by type.
struct SharedLang {
    lang record;
};

// The whole file when it is no larger than `limit`; empty otherwise or when it cannot be read.
std::string ReadCapped(const std::filesystem::path& file, size_t limit, std::string& error) {
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing.
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return error = file.string() + ": " + ec.message(), std::string();
    // Checked before the string is allocated, so an oversized file costs no memory. A file of
    // exactly `limit` bytes is accepted.
    if (size > limit)
        return error = file.string() + ": " + std::to_string(size) + " bytes, more than a language file may hold",
               std::string();
    // Binary mode keeps the bytes read equal to the size measured above; a text-mode translation
    // could make the read come up short and fail.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size)))
        return error = file.string() + ": cannot be read", std::string();
    return text;
}

// Fills the record from the file's {"questions": [...], "answers": [{"answersS": [...]}, ...]};
// entries the file lacks stay empty, extra ones are ignored.
void FillRecord(lang& record, const std::string& text) {
    // Reset first, so that texts of the previous language do not survive when the new file is
    // missing or malformed.
    record = lang{};
    // With exceptions turned off, bad JSON yields a discarded value. That is not an object, so the
    // record stays blank; the empty text of a failed read ends the same way.
    Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object()) return;
    if (auto q = doc.find("questions"); q != doc.end() && q->is_array())
        for (size_t i = 0; i < std::min<size_t>(q->size(), 5); ++i)
            if ((*q)[i].is_string()) record.questions[i] = (*q)[i].get<std::string>();
    if (auto a = doc.find("answers"); a != doc.end() && a->is_array()) {
        for (size_t i = 0; i < std::min<size_t>(a->size(), 5); ++i) {
            const Json& set = (*a)[i];
            // A malformed set is skipped but still uses up its index, so later sets keep their
            // positions.
            if (!set.is_object() || !set.contains("answersS") || !set["answersS"].is_array()) continue;
            const Json& s = set["answersS"];
            for (size_t k = 0; k < std::min<size_t>(s.size(), 3); ++k)
                if (s[k].is_string()) record.answers_[i].answersS[k] = s[k].get<std::string>();
        }
    }
}

}  // namespace

lang& LangSystem::lng(World& world) { return SharedOf<SharedLang>(world).record; }

// Ukrainian and Belarusian also start in Russian; everything else, an empty string included,
// starts in English. The match is exact, so "ru-RU" would give English.
const char* LangSystem::CodeForDeviceLanguage(const std::string& language) {
    return (language == "ru" || language == "uk" || language == "be") ? keys::kLanguageRussian : keys::kLanguageEnglish;
}

void LangSystem::Awake() {
    PrefStore& prefs = PrefsOf(world());
    // The device language counts only while nothing is stored; afterwards the player's choice
    // stands.
    if (!prefs.HasKey(keys::kLanguage)) {
        const DeviceLocale* device = ServiceOf<DeviceLocale>(world());
        prefs.SetString(keys::kLanguage, CodeForDeviceLanguage(device ? device->language : std::string()));
    }
    LoadLanguage();
}

// Turns the stored code into the one-based langIndex: "en_US" sits at 1 and gives 2. A code
// outside langArray leaves the index and the picture as they were.
void LangSystem::Start() {
    std::string code = PrefsOf(world()).GetString(keys::kLanguage);
    for (size_t i = 0; i < langArray.size(); ++i) {
        if (langArray[i] != code) continue;
        langIndex = static_cast<int>(i) + 1;
        ShowFlag(langIndex);
        return;
    }
}

void LangSystem::switchBttn() {
    // With two languages the index goes 1, 2, 1. The >= also brings an index beyond the list back
    // to 1.
    langIndex = langIndex >= static_cast<int>(langArray.size()) ? 1 : langIndex + 1;
    PrefsOf(world()).SetString(keys::kLanguage, langArray[static_cast<size_t>(langIndex - 1)]);
    ShowFlag(langIndex);
    LoadLanguage();
}

// flags must follow the order of langArray, since the same index selects from both.
void LangSystem::ShowFlag(int oneBased) {
    Image* image = langBttnImg.get();
    if (!image) return;
    if (oneBased < 1 || oneBased > static_cast<int>(flags.size())) {
        LogOf(world()).Warning("LangSystem: no flag picture for language " + std::to_string(oneBased));
        return;
    }
    image->sprite = flags[static_cast<size_t>(oneBased - 1)];
}

void LangSystem::LoadLanguage() {
    std::string code = PrefsOf(world()).GetString(keys::kLanguage);
    // Cleared before the check, so an unknown code leaves json empty; the shared record and the
    // current localisation then stay as they were.
    json.clear();
    // Only the codes of the cycle name a file: a stored value never becomes a path of its own.
    if (std::find(langArray.begin(), langArray.end(), code) == langArray.end()) {
        LogOf(world()).Warning("LangSystem: '" + code + "' is not a language of the game; no language file read");
        return;
    }
    std::string error;
    json = ReadCapped(std::filesystem::path(ContentDirOf(world())) / "Languages" / (code + ".json"),
                      kMaxLanguageFileBytes, error);
    // A failed read does not stop the switch: the record goes blank, yet the localisation package
    // still changes to the new code.
    if (!error.empty()) LogOf(world()).Warning("LangSystem: " + error);
    lang& record = lng(world());
    FillRecord(record, json);
    if (Text* label = menu.get()) label->text = record.questions[1];
    Localise(world()).SetCurrent(LocalisationForCode(code));
}

void LangSystem::Reflect(TypeInfo<LangSystem>& t) {
    t.Base<Behaviour>()
        .Field("langBttnImg", &LangSystem::langBttnImg)
        .Field("flags", &LangSystem::flags)
        .Field("menu", &LangSystem::menu)
        .Field("json", &LangSystem::json)
        .Field("langIndex", &LangSystem::langIndex)
        .Operation("switchBttn", &LangSystem::switchBttn);
}

void LocolizeTest::Start() {
    if (Text* t = CurrentText.get()) t->text = "Current localization - " + Localise(world()).CurrentName();
}

// Shows the text that `key` has in the English table; the three buttons differ in both the
// language they set and the key they show.
void LocolizeTest::Select(const char* name, const char* key) {
    Localisation& loc = Localise(world());
    loc.SetCurrent(name);
    // Every button looks its key up in English, whichever language it selects.
    if (Text* t = CurrentText.get()) t->text = "Current localization " + loc.Text("English", key);
}

void LocolizeTest::English() { Select("English", "localization1"); }
void LocolizeTest::Russian() { Select("Russian", "localization2"); }
void LocolizeTest::French() { Select("French", "localization3"); }

void LocolizeTest::Reflect(TypeInfo<LocolizeTest>& t) {
    t.Base<Behaviour>()
        .Field("CurrentText", &LocolizeTest::CurrentText)
        .Operation("English", &LocolizeTest::English)
        .Operation("Russian", &LocolizeTest::Russian)
        .Operation("French", &LocolizeTest::French);
}

}  // namespace rq
