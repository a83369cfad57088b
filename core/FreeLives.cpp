/*
 * Keeps the free-life count in saved progress and displays it. Grant, Spend and the label all read
 * through Count, so they agree on a negative stored value being zero.
 */
#include "core/FreeLives.h"

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/components/Graphics.h"
#include "platform/localisation/Localisation.h"

namespace rq {

namespace lives {

int Count(const PrefStore& prefs) {
    const int n = prefs.GetInt(keys::kFreeLives);
    return n > 0 ? n : 0;
}

void Grant(PrefStore& prefs, int n) {
    if (n <= 0) return;
    // A stored -3 plus a grant of 2 gives 2, not -1.
    prefs.SetInt(keys::kFreeLives, SaturatingAdd(Count(prefs), n));
}

bool Spend(PrefStore& prefs) {
    const int n = Count(prefs);
    if (n == 0) return false;
    prefs.SetInt(keys::kFreeLives, n - 1);
    return true;
}

}  // namespace lives

void FreeLivesLabel::Update() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    const int count = lives::Count(PrefsOf(world()));
    const Localisation& texts = Localise(world());
    // shownCount_ starts at -1, which Count cannot return, so the first pass that finds a Text
    // writes it; later passes skip the string work until the count or the language revision
    // changes.
    if (count == shownCount_ && texts.revision() == shownLanguage_) return;
    shownCount_ = count;
    shownLanguage_ = texts.revision();
    text->text = key.empty() ? std::to_string(count) : texts.TextOr(key, "Free lives:") + " " + std::to_string(count);
}

void FreeLivesLabel::Reflect(TypeInfo<FreeLivesLabel>& t) { t.Base<Behaviour>().Field("key", &FreeLivesLabel::key); }

}  // namespace rq
