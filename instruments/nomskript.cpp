#include "instruments/nomskript.h"

#include "core/PrefKeys.h"
#include "instruments/DashboardInputs.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Selectables.h"

namespace rq {

namespace {

const std::string kEmpty;

const std::string& TextOf(const Ref<InputField>& field) { return field ? field->text : kEmpty; }

// A key never written gives the fresh install's plate; a stored empty text stays empty.
void Fill(const Ref<InputField>& field, PrefStore& prefs, const char* key, const std::string& fresh) {
    if (field) field->SetText(prefs.HasKey(key) ? prefs.GetString(key) : fresh);
}

// One tag group: while its plates exist, its dashboard shows `source`. A group whose dashboard
// is not in the scene is skipped rather than trusted. Returns whether the group acted.
bool CopyPlate(World& world, const char* tag, DashboardGauges* dashboard, const std::string& source,
               const char* ownKey) {
    if (!dashboard || !FindWithTag(world, tag)) return false;
    if (dashboard->txtN && dashboard->txtN->text != source) dashboard->txtN->text = source;
    if (dashboard->txtN1 && dashboard->txtN1->text != source) dashboard->txtN1->text = source;
    PrefsOf(world).SetString(ownKey, source);
    return true;
}

}  // namespace

nomskript* nomskript::Instance(World& world) { return InstanceAccessor<nomskript>::Get(world); }

void nomskript::Reflect(TypeInfo<nomskript>& t) {
    t.Base<Behaviour>()
        .Field("usernameInput", &nomskript::usernameInput)
        .Field("usernameInput1", &nomskript::usernameInput1)
        .Field("usernameInput11", &nomskript::usernameInput11)
        .Field("usernameInput12", &nomskript::usernameInput12)
        .Field("defaultText", &nomskript::defaultText);
}

void nomskript::Start() {
    PrefStore& prefs = PrefsOf(world());
    Fill(usernameInput, prefs, keys::kSaveNom, defaultText);
    Fill(usernameInput1, prefs, keys::kSaveNom2, defaultText);
    Fill(usernameInput11, prefs, keys::kSaveNom3, defaultText);
    Fill(usernameInput12, prefs, keys::kSaveNom5, defaultText);
}

void nomskript::Update() {
    World& w = world();
    const std::string& first = TextOf(usernameInput);
    const std::string& third = TextOf(usernameInput11);
    const std::string& fourth = TextOf(usernameInput12);
    // "saveNom1" ends the frame with the text of the last group that acted. Writing only that
    // final text keeps the store from flipping between the groups' texts (a transaction every
    // flush) while nobody types.
    const std::string* last = nullptr;
    if (CopyPlate(w, "number01", DashboardInputs1::Instance(w), first, keys::kSaveNom2)) last = &first;
    if (CopyPlate(w, "numbertxt", DashboardInputs2::Instance(w), third, keys::kSaveNom3)) last = &third;
    if (CopyPlate(w, "number0", DashboardInputs4::Instance(w), fourth, keys::kSaveNom5)) last = &fourth;
    if (!last) return;
    PrefStore& prefs = PrefsOf(w);
    prefs.SetString(keys::kSaveNom, first);
    prefs.SetString(keys::kSaveNom1, *last);
}

}  // namespace rq
