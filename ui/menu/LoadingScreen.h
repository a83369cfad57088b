#pragma once
// The loading screen: answers "LoadNextLevel" by loading its next scene without blocking the
// frame, turning its wheel, filling its bar and showing a tip meanwhile; a load the scene list
// refuses hides it again.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Slider;
class Text;
struct SceneLoadHandle;

class LoadingScreen : public Behaviour {
public:
    std::string nextScene;
    Ref<Slider> progressBar;
    Ref<Transform> spinner;
    Ref<Text> tipText;
    std::vector<std::string> tips;  // localisation keys, one shown per load
    float spinDegreesPerSecond = 300.f;

    void LoadNextLevel();
    // Shows the screen and loads `scene` (a build-list name).
    void Load(std::string scene);
    bool loading() const { return handle_ != nullptr; }

    static void Reflect(TypeInfo<LoadingScreen>& t);

protected:
    void Update() override;

private:
    std::shared_ptr<SceneLoadHandle> handle_;
    float shownProgress_ = 0.f;
};

// Starts its object's loading screen as soon as it becomes active.
class LoadLevelOnClick : public Behaviour {
public:
    static void Reflect(TypeInfo<LoadLevelOnClick>& t) { t.Base<Behaviour>(); }

protected:
    void Start() override;
};

}  // namespace rq
