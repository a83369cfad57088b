#pragma once

namespace rq {

class TypeRegistry;

// The street lamps, level finish, props, health record, timed removal, panel switches, keyboard
// shortcuts and advert buttons of the driving scenes and menus.
void RegisterWorldPropComponents(TypeRegistry& registry);

}  // namespace rq
