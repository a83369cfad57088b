#pragma once
// Pictures from outside the app: the menu advertisement shown before the menu (`ImageLoader`,
// which also holds the menu scene's name for the configuration service), the tappable exit-page
// picture (`ExitPageImage`) and the number-plate picture read from the storage folder
// (`ImageLoader1`).

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/gui/GuiStyle.h"

namespace rq {

struct SceneLoadHandle;
class Image;
class WebRequest;

class ImageLoader : public Behaviour {
public:
    Ref<Object> menuImg;  // run time: the advertisement panel while it is shown
    std::string menuLevelName = "EnterUrMenupageName";
    std::string gamePackageName = "YouPackageName";
    bool isPortraitGame = false;
    GUIStyle closeBtn;
    int menuLevelLoadTime = 1;
    Ref<Object> FgAds;
    std::shared_ptr<SceneLoadHandle> AsyncOperationObj;  // run time
    bool isShowingMenuAd = false;                        // run time
    bool menuAdFetching = false;                         // run time: the picture is on its way

    static ImageLoader* mee(World& world);

    void loadImageForMenuAd(std::string switchText, std::string address);
    void exi();
    void UrLFgGames();
    void loadmenusomedelay();

    static void Reflect(TypeInfo<ImageLoader>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    Routine LoadPicture(std::string address);
    void SetFlagAfterDelay();
};

class ExitPageImage : public Behaviour {
public:
    struct SharedState {
        std::string linkToTryMe;
        std::string linkToTryMeImageLink;
        Ref<ExitPageImage> obj;
    };
    static SharedState& Shared(World& world);

    void init();
    void AfterClick();
    static void Reflect(TypeInfo<ExitPageImage>& t);

protected:
    void Awake() override;
    void OnMouseDown() override;

private:
    Routine LoadPicture(std::string address);
};

class ImageLoader1 : public Behaviour {
public:
    Ref<Image> Plate;
    std::string path = "Motorlot/Plate/";  // inside the game's storage folder
    static constexpr size_t kMaxPlateBytes = 4u << 20;
    static void Reflect(TypeInfo<ImageLoader1>& t);

protected:
    void Start() override;
};

}  // namespace rq
