/*
 * Describes the user-interface components to the shared TypeRegistry, so that code holding only
 * names can reach them. The enumerations come first as tables of names and values, then each
 * component lists its data fields, the operations it can be told to perform and a JSON report of
 * its computed state. Fields are bound by member pointer, while the reports come from functions
 * that take the component as const.
 */
#include "platform/ui/ui_types.h"

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace sc {

namespace {

// An array, not an object, so the order carries the meaning: left, bottom, width, height.
nlohmann::json rectJson(const Rect& r) {
    return nlohmann::json::array({r.x, r.y, r.width, r.height});
}

}  // namespace

// Everything is added to the one registry behind TypeRegistry::instance().
void registerUiTypes() {
    using K = EventArg::Kind;
    auto& r = TypeRegistry::instance();

    // The strings are the names used in data and are independent of the enumerators' order or
    // numbers. A new enumerator needs its own pair here to be reachable by name.
    r.enumeration<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                           {"Sliced", ImageType::Sliced},
                                           {"Tiled", ImageType::Tiled},
                                           {"Filled", ImageType::Filled}});
    r.enumeration<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                             {"Vertical", FillMethod::Vertical},
                                             {"Radial90", FillMethod::Radial90},
                                             {"Radial180", FillMethod::Radial180},
                                             {"Radial360", FillMethod::Radial360}});
    r.enumeration<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                   {"UpperCenter", TextAlignment::UpperCenter},
                                                   {"UpperRight", TextAlignment::UpperRight},
                                                   {"MiddleLeft", TextAlignment::MiddleLeft},
                                                   {"MiddleCenter", TextAlignment::MiddleCenter},
                                                   {"MiddleRight", TextAlignment::MiddleRight},
                                                   {"LowerLeft", TextAlignment::LowerLeft},
                                                   {"LowerCenter", TextAlignment::LowerCenter},
                                                   {"LowerRight", TextAlignment::LowerRight}});
    r.enumeration<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                           {"Bold", FontStyle::Bold},
                                           {"Italic", FontStyle::Italic},
                                           {"BoldAndItalic", FontStyle::BoldAndItalic}});
    r.enumeration<CanvasRenderMode>("CanvasRenderMode",
                                    {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay}});
    r.enumeration<CanvasScaleMode>("CanvasScaleMode",
                                   {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                    {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    r.enumeration<ScreenMatchMode>("ScreenMatchMode",
                                   {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                    {"Expand", ScreenMatchMode::Expand},
                                    {"Shrink", ScreenMatchMode::Shrink}});

    // An operation written as a lambda names the kind of its argument and then reads it with the
    // matching accessor, here K::Int with asInt; change both together.
    r.component<Canvas>("Canvas")
        .field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("overrideSorting", &Canvas::overrideSorting)
        .field("ignoreSafeArea", &Canvas::ignoreSafeArea)
        .op("SetSortingOrder", K::Int,
            [](Canvas& c, const EventArg& a) { c.sortingOrder = a.asInt(); })
        .state([](const Canvas& c) {
            // The order comes from sortingCanvas(), not straight from this canvas, so it need not
            // equal the field of the same name. The scale is the one placeOnScreen divides by.
            return nlohmann::json{{"scaleFactor", c.scaleFactor()},
                                  {"sortingOrder", c.sortingCanvas().sortingOrder}};
        });

    // Only inputs are registered here; the scale factor in effect is reported by the Canvas state.
    r.component<CanvasScaler>("CanvasScaler")
        .field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);

    r.component<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .state([](const RectTransform& t) {
            // Off a canvas the key stays, with a JSON null as its value. With the default anchors,
            // pivot and size, directly under an unscaled 1920x1080 canvas, the report is [910,
            // 490, 100, 100].
            auto rect = t.screenRect();
            return nlohmann::json{{"screenRect", rect ? rectJson(*rect) : nlohmann::json()}};
        });

    // The operations write the fields directly, so SetAlpha stores the number as given, without a
    // clamp. ignoreParentGroups can be set only as a field.
    r.component<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .op("SetAlpha", K::Float, [](CanvasGroup& g, const EventArg& a) { g.alpha = a.asFloat(); })
        .op("SetInteractable", K::Bool,
            [](CanvasGroup& g, const EventArg& a) { g.interactable = a.asBool(); })
        .op("SetBlocksRaycasts", K::Bool,
            [](CanvasGroup& g, const EventArg& a) { g.blocksRaycasts = a.asBool(); });

    // The shared part of images and texts; not placed in scenes by itself.
    r.component<Graphic>("Graphic")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget)
        .op("SetAlpha", &Graphic::setAlpha)
        .state([](const Graphic& g) {
            // Asked first because screenRect() here yields a plain rect, which cannot say that the
            // object has no canvas. The null keeps that case apart from a rect of zero size.
            const bool placed = g.canvas() != nullptr;
            return nlohmann::json{
                {"alpha", g.shownAlpha()},
                {"screenRect", placed ? rectJson(g.screenRect()) : nlohmann::json()}};
        });

    // The data name imageType stands for the member type, so the two must not be confused when
    // renaming. Setting the field fillAmount bypasses setFillAmount, while the SetFillAmount
    // operation goes through it.
    r.component<Image>("Image")
        .base("Graphic")
        .field("sprite", &Image::sprite)
        .field("imageType", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
        .op("SetFillAmount", &Image::setFillAmount)
        .op("SetSprite", K::String, [](Image& i, const EventArg& a) { i.sprite = a.asString(); })
        .state([](const Image& i) {
            // Reports the fill as shown, not as stored: a Filled image holding 1.5 reports 1, and
            // a Simple one holding 0.25 also reports 1.
            return nlohmann::json{{"fill", i.shownFill()}};
        });

    r.component<Text>("Text")
        .base("Graphic")
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("fontStyle", &Text::fontStyle)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .field("lineSpacing", &Text::lineSpacing)
        .op("SetText", K::String, [](Text& t, const EventArg& a) { t.text = a.asString(); })
        .state([](const Text& t) {
            // With richText on, "<b>Go</b>" is reported as "Go". The colour is the label's own, so
            // colours set by tags inside the text do not appear in it.
            return nlohmann::json{{"shownText", t.plainText()}, {"shownColor", t.color.toHex()}};
        });

    // The shared part of the pressable controls; not placed in scenes by itself.
    r.component<Selectable>("Selectable")
        .field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .op("SetInteractable", &Selectable::setInteractable)
        .state([](const Selectable& s) {
            // canInteract can be false while the field interactable is true, for instance when a
            // canvas group above is switched off or the component is disabled.
            return nlohmann::json{{"canInteract", s.isInteractable()},
                                  {"pressed", s.pressed()},
                                  {"tint", s.currentColor().toHex()}};
        });

    // The Click operation calls the same Button::click that KeyShortcut relies on, so it is
    // subject to that method's own conditions.
    r.component<Button>("Button")
        .base("Selectable")
        .field("onClick", &Button::onClick)
        .op("Click", &Button::click)
        .state([](const Button& b) {
            return nlohmann::json{{"clicks", b.clickCount()}};
        });

    // Only the settings are registered. The input source is private run-time state, taken at the
    // first press, and does not belong in scene data.
    r.component<HoldButton>("HoldButton")
        .base("Selectable")
        .field("axisName", &HoldButton::axisName)
        .field("axisValue", &HoldButton::axisValue)
        .field("buttonName", &HoldButton::buttonName)
        .field("keyName", &HoldButton::keyName);

    // It derives straight from Component, so it names no base. The order of buttons is their
    // priority and has to survive any editing of the data.
    r.component<KeyShortcut>("KeyShortcut")
        .field("key", &KeyShortcut::key)
        .field("buttons", &KeyShortcut::buttons);
}

}  // namespace sc
