#pragma once
// The featured free game of the configuration document on the main menu: a tile with its
// downloaded picture that opens the game's link. The tile shows only once the picture has
// arrived and the link is a web address; without the document, the picture or the services
// it stays hidden.

#include <string>

#include "platform/engine/Component.h"

namespace rq {

class RawImage;

class FeaturedGame : public Behaviour {
public:
    Ref<Object> tile;       // shown while there is a featured game to open
    Ref<RawImage> picture;  // receives the downloaded picture

    // Opens the featured game's link (with this game's referrer); does nothing while hidden.
    void Open();
    // The link opened for a featured game: "" when it is no web address; unchanged when it
    // already names a referrer; else with "referrer=" + package + "_freegame" added to its query.
    static std::string LinkWithReferrer(const std::string& link, const std::string& packageId);

    static void Reflect(TypeInfo<FeaturedGame>& t);

protected:
    void Start() override;
    void Update() override;

private:
    bool Ready() const;
    void Show();
    bool shown_ = false;
};

}  // namespace rq
