#pragma once
// The main menu's button set: each handler loads one scene by build index or opens one page of
// the publisher in the browser. The scene binds the handlers to its buttons.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

// Build indices the menus load; the build list (content/build.json) keeps them in this order.
namespace build {
inline constexpr int kStartup = 0;
inline constexpr int kMainMenu = 1;
inline constexpr int kLevels1 = 2;
inline constexpr int kLevels2 = 3;
inline constexpr int kLevels3 = 4;
inline constexpr int kFirstLevel = 8;  // level n is kFirstLevel + n - 1
inline constexpr int kLevelCount = 38;
}  // namespace build

class Glavnoe : public Behaviour {
public:
    void Quit();
    void More();
    // star .. star5, then starhighway: the seven other titles.
    void OpenTitle(int which);

    static void Reflect(TypeInfo<Glavnoe>& t);

private:
    template <int Index>
    void Load() {
        LoadIndex(Index);
    }
    template <int Which>
    void Title() {
        OpenTitle(Which);
    }
    void LoadIndex(int index);
};

}  // namespace rq
