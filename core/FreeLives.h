#pragma once
// The player's free lives: won by claiming a promoted game, spent to carry on a numbered level
// after a failed drive instead of starting it again. The count lives in saved progress, so it
// survives restarts; a damaged (negative) value counts as none.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class PrefStore;
class Text;

namespace lives {
inline constexpr int kPerClaim = 2;

int Count(const PrefStore& prefs);
// Adds `n` (at most up to the 32-bit limit).
void Grant(PrefStore& prefs, int n);
// Takes one life; false, and nothing changes, when there is none.
bool Spend(PrefStore& prefs);
}  // namespace lives

// Shows the count on its object's Text, after the localised `key` when one is given
// ("Free lives: 2"), and follows changes of the count and of the language.
class FreeLivesLabel : public Behaviour {
public:
    std::string key;

    static void Reflect(TypeInfo<FreeLivesLabel>& t);

protected:
    void Update() override;

private:
    int shownCount_ = -1;
    uint64_t shownLanguage_ = 0;
};

}  // namespace rq
