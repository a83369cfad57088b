/*
 * Binds the menu component classes to the text names under which the type registry knows them. All
 * the work is one function that makes one Register call per class, with the class as template
 * argument and its name as a string. The included headers supply the class declarations those
 * calls need. Nothing is kept here: the result lives in the registry the caller passes in.
 */
#include "ui/UiComponents.h"

#include "ui/language/LangSystem.h"
#include "ui/menu/Glavnoe.h"
#include "ui/menu/LevelSelect.h"
#include "ui/menu/LoadingScreen.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/MenuControls.h"
#include "ui/menu/MenuNavigator.h"
#include "ui/menu/MenuPanels.h"
#include "ui/menu/PauseMenu.h"
#include "ui/menu/SceneStandIns.h"
#include "ui/music/MusicPlayer.h"

namespace rq {

// A new menu component needs its own line here. Each string repeats the class name letter for
// letter, odd spellings such as "cocial" and "LocolizeTest" included. The compiler does not tie
// the two together, so renaming a class leaves its registered name unchanged.
void RegisterUiComponents(TypeRegistry& registry) {
    registry.Register<Glavnoe>("Glavnoe");
    registry.Register<klas>("klas");
    registry.Register<cocial>("cocial");
    registry.Register<linkmore>("linkmore");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<LevelLoader>("LevelLoader");
    registry.Register<LevelSelectManager>("LevelSelectManager");
    registry.Register<SelectScene>("SelectScene");
    registry.Register<ButtonSkip>("ButtonSkip");
    registry.Register<ChangeSceneWithReturn>("ChangeSceneWithReturn");
    registry.Register<DisplayTotal>("DisplayTotal");
    registry.Register<CanvasElements>("CanvasElements");
    registry.Register<MagicBox>("MagicBox");
    registry.Register<CarController>("CarController");
    registry.Register<LangSystem>("LangSystem");
    registry.Register<LocolizeTest>("LocolizeTest");
    registry.Register<MusicPlayer>("MusicPlayer");
    registry.Register<MusicPlayerChangeVolume>("MusicPlayerChangeVolume");
    registry.Register<ButtonSound>("ButtonSound");
    registry.Register<DestroyWhenSilent>("DestroyWhenSilent");
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<LoadLevelOnClick>("LoadLevelOnClick");
    registry.Register<MenuPanelSwitch>("MenuPanelSwitch");
    registry.Register<ScreenSettings>("ScreenSettings");
    registry.Register<MenuNavigator>("MenuNavigator");
    registry.Register<PauseMenu>("PauseMenu");
    registry.Register<ContinueToScene>("ContinueToScene");
    registry.Register<StandInNotice>("StandInNotice");
}

}  // namespace rq
