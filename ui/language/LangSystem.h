#pragma once
// The interface language: chosen once from the device's language, kept under "Language",
// cycled by the flag button, with the language file of the current code read from the content.
// The localisation package follows the code, so every localised text switches with it.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Image;
class Text;

struct answers {
    std::vector<std::string> answersS = std::vector<std::string>(3);
    static void Reflect(RecordInfo<answers>& r) { r.Field("answersS", &answers::answersS); }
};

struct lang {
    std::vector<std::string> questions = std::vector<std::string>(5);
    std::vector<answers> answers_ = std::vector<answers>(5);
    static void Reflect(RecordInfo<lang>& r) {
        r.Field("questions", &lang::questions).Field("answers", &lang::answers_);
    }
};

class LangSystem : public Behaviour {
public:
    // A language file larger than this is not read: the file is a handful of short texts.
    static constexpr size_t kMaxLanguageFileBytes = 64 * 1024;

    Ref<Image> langBttnImg;
    std::vector<std::shared_ptr<Sprite>> flags;
    Ref<Text> menu;
    std::string json;
    int langIndex = 1;
    const std::vector<std::string> langArray = {"ru_RU", "en_US"};

    // Shared by every LangSystem of the run.
    static lang& lng(World& world);
    // The first-start choice for a device language (ISO 639 code).
    static const char* CodeForDeviceLanguage(const std::string& language);

    void switchBttn();

    static void Reflect(TypeInfo<LangSystem>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadLanguage();
    void ShowFlag(int oneBased);
};

// A test panel that switches the localisation package between English, Russian and French.
class LocolizeTest : public Behaviour {
public:
    Ref<Text> CurrentText;

    void English();
    void Russian();
    void French();
    static void Reflect(TypeInfo<LocolizeTest>& t);

protected:
    void Start() override;

private:
    void Select(const char* name, const char* key);
};

}  // namespace rq
