/*
 * Binds string keys to members of the runtime's components and ties each component class to the
 * name it is registered under. The describe functions pair a key with a member through a
 * TypeBuilder, and the two label classes share one template for the keys they have in common.
 * registerPlatformTypes is the entry point and fills the registry that the caller passes in;
 * nothing here keeps state of its own.
 */
#include "runtime/PlatformTypes.h"

#include "runtime/Animator.h"
#include "runtime/AudioSource.h"
#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/Camera.h"
#include "runtime/Canvas.h"
#include "runtime/Dropdown.h"
#include "runtime/GridLayout.h"
#include "runtime/Image.h"
#include "runtime/RectTransform.h"
#include "runtime/ScrollList.h"
#include "runtime/Shortcut.h"
#include "runtime/Slider.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/StyledText.h"
#include "runtime/Text.h"
#include "runtime/TextInput.h"
#include "runtime/TextMirror.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    // The keys are literals apart from the member names: renaming a member leaves its key as it
    // was, while changing a string changes the key that data must use.
    t.field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("unitMillimetres", &Canvas::unitMillimetres);
}

void Image::describe(TypeBuilder<Image>& t) {
    // fillAmount goes through its getter and setter where the others bind the member itself, so a
    // value that arrives by key passes through setFillAmount as one set from code does.
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, const float& v) { i.setFillAmount(v); })
        .field("fillMethod", &Image::fillMethod)
        .field("raycastTarget", &Image::raycastTarget)
        .field("preserveAspect", &Image::preserveAspect);
}

// T is deduced from the builder, so one list serves both label classes. A key added here appears
// on Text and StyledText alike, and each T must have all of these members under the same names.
template <class T> void describeLabel(TypeBuilder<T>& t) {
    t.field("text", &T::text)
        .field("fontSize", &T::fontSize)
        .field("color", &T::color)
        .field("alignment", &T::alignment)
        .field("wrap", &T::wrap)
        .field("bold", &T::bold)
        .field("raycastTarget", &T::raycastTarget);
}

void Text::describe(TypeBuilder<Text>& t) { describeLabel(t); }

void StyledText::describe(TypeBuilder<StyledText>& t) {
    // The shared label keys come first; only the outline and shadow keys are StyledText's own.
    describeLabel(t);
    t.field("outlineColor", &StyledText::outlineColor)
        .field("outlineWidth", &StyledText::outlineWidth)
        .field("shadow", &StyledText::shadow)
        .field("shadowColor", &StyledText::shadowColor)
        .field("shadowOffset", &StyledText::shadowOffset);
}

void GridLayout::describe(TypeBuilder<GridLayout>& t) {
    t.field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("padding", &GridLayout::padding)
        .field("constraintCount", &GridLayout::constraintCount)
        .field("centerHorizontally", &GridLayout::centerHorizontally);
}

// Each string is the name its class is registered under, separate from the C++ class name; a new
// component needs its own line here.
void registerPlatformTypes(TypeRegistry& r) {
    registerType<SpriteRenderer>(r, "SpriteRenderer");
    registerType<Camera>(r, "Camera");
    registerType<BoxCollider>(r, "BoxCollider");
    registerType<RectTransform>(r, "RectTransform");
    registerType<Canvas>(r, "Canvas");
    registerType<Image>(r, "Image");
    registerType<Text>(r, "Text");
    registerType<StyledText>(r, "StyledText");
    registerType<Button>(r, "Button");
    registerType<Dropdown>(r, "Dropdown");
    registerType<Slider>(r, "Slider");
    registerType<TextInput>(r, "TextInput");
    registerType<TextMirror>(r, "TextMirror");
    registerType<ScrollList>(r, "ScrollList");
    registerType<Shortcut>(r, "Shortcut");
    registerType<GridLayout>(r, "GridLayout");
    registerType<AudioSource>(r, "AudioSource");
    registerType<Animator>(r, "Animator");
}

} // namespace gh
