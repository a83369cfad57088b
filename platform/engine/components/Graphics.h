#pragma once
// The widgets that draw something: text, sprite images and raw textures. They share a colour,
// an optional material and the raycast-target switch that decides whether they catch the pointer.

#include <memory>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/TextAnchor.h"

namespace rq {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    std::shared_ptr<Material> material;  // null: the renderer's default widget material
    bool raycastTarget = true;

    // The widget's material; a fresh one of its own when the scene gave none, so changing it
    // (a scrolling texture offset) never touches other widgets.
    Material& EnsureMaterial();
    RectTransform* rectTransform() const;

    static void Reflect(TypeInfo<Graphic>& t);

protected:
    Graphic() = default;  // only the concrete widgets are made
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.f); }
    static void Reflect(TypeInfo<Text>& t);
};

class Image : public Graphic {
public:
    enum Type { Simple, Sliced, Tiled, Filled };
    enum FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    int type = Simple;
    int fillMethod = Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;  // 0..1 of a filled image shown
    bool preserveAspect = false;

    static void Reflect(TypeInfo<Image>& t);
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0.f, 0.f, 1.f, 1.f};
    // Turns the part of the texture shown about the middle of uvRect, counter-clockwise in
    // degrees, while the widget itself stays upright (a map turning under a fixed minimap box).
    float uvRotation = 0.f;

    static void Reflect(TypeInfo<RawImage>& t);
};

}  // namespace rq
