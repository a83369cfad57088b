#pragma once
// Number plates that show what is typed: the plate object's `Text` (the dashboards' plate text)
// is lettered onto the car's own copy of the plate picture whenever it changes, unless the text
// sits on a world-space canvas (the renderer draws it on the plate then). Without a picture on
// the CPU (headless runs) it only follows the text.

#include <memory>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace rq {

class Text;

// Letters `text` onto a copy of `plate` (RGBA rows from the top): dark ink, centred in the
// plate's writing area right of its blue band. Null when the plate has no pixels.
std::shared_ptr<Texture> LetterPlate(const Texture& plate, const std::string& text);

class PlateLettering : public Behaviour {
public:
    Ref<Text> text;  // default: the first Text below this object
    // A saved plate text to start with (the garage's plate field), when stored; empty: none.
    std::string preferenceKey;

    // The text now on the plate.
    const std::string& lettered() const { return lettered_; }
    static void Reflect(TypeInfo<PlateLettering>& t);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    std::shared_ptr<Texture> blank_;
    std::string lettered_;
    bool first_ = true;
};

}  // namespace rq
