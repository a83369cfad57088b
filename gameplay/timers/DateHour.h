#pragma once
// A clock showing the device's local date and time in the culture of the game's language.

#include <ctime>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Culture;
class Text;

class DateHour : public Behaviour {
public:
    std::string Complete;  // full date, short time
    std::string Date;      // short date
    std::string Hour;      // short time
    Ref<Text> Stamp;

    // Writes the three texts and the display for the moment `local`.
    void Show(const Culture& culture, const std::tm& local);

    static void Reflect(TypeInfo<DateHour>& t);

protected:
    void Update() override;
};

}  // namespace rq
