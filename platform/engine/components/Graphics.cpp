/*
 * Describes the drawing widgets' fields for reflection and gives access to a widget's material and
 * rectangle. Text, Image and RawImage list just their own fields and reach the shared ones through
 * Graphic.
 */
#include "platform/engine/components/Graphics.h"

#include "platform/engine/Object.h"
#include "platform/engine/components/RectTransform.h"

namespace rq {

Material& Graphic::EnsureMaterial() {
    // Only a null material is replaced. One already set is returned as it is, so changes made
    // through the reference reach everything that holds the same pointer.
    if (!material) material = std::make_shared<Material>();
    return *material;
}

// Looked up on each call, not kept.
RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Reflect(TypeInfo<Graphic>& t) {
    t.Base<Behaviour>()
        .Field("color", &Graphic::color)
        .Field("material", &Graphic::material)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

void Text::Reflect(TypeInfo<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
}

void Image::Reflect(TypeInfo<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
}

void RawImage::Reflect(TypeInfo<RawImage>& t) {
    t.Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect)
        .Field("uvRotation", &RawImage::uvRotation);
}

}  // namespace rq
