/*
 * Makes the interface components known to the ComponentRegistry by name, along with the fields a
 * template may set on them. The enum lists give enumerators the strings used in data, and each
 * table function builds one field table on its first call and hands out that same table
 * afterwards. RegisterUiComponents joins component names to tables, so it has to run before a
 * template that uses these names is loaded.
 */
#include "platform/ui/UiComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine::UI {

// Each pair ties an enumerator to the string that stands for it in data. Changing a string breaks
// templates already written with it, and a new enumerator needs its own pair here. The lists come
// ahead of the tables whose fields have these types.
QUILLO_ENUM_NAMES(Canvas::ScaleMode, {Canvas::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {Canvas::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"})
QUILLO_ENUM_NAMES(Image::Shape, {Image::Shape::Rectangle, "Rectangle"}, {Image::Shape::RoundedRectangle, "RoundedRectangle"},
                  {Image::Shape::Circle, "Circle"})
QUILLO_ENUM_NAMES(Image::FillMethod, {Image::FillMethod::None, "None"}, {Image::FillMethod::Horizontal, "Horizontal"},
                  {Image::FillMethod::Vertical, "Vertical"}, {Image::FillMethod::Radial360, "Radial360"})
QUILLO_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
                  {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
                  {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
                  {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
                  {TextAnchor::LowerRight, "LowerRight"})
QUILLO_ENUM_NAMES(HorizontalWrapMode, {HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"})
QUILLO_ENUM_NAMES(VerticalWrapMode, {VerticalWrapMode::Truncate, "Truncate"}, {VerticalWrapMode::Overflow, "Overflow"})

namespace {
template <class T> using Table = FieldTable<T>;

// Property pairs a getter with a setter, so a loaded value goes through SetSortingOrder and the
// like instead of straight into a member. Whatever a setter does besides storing is then done for
// loaded values too.
const Table<Canvas>& CanvasFields() {
    // Built on the first call rather than at program start, so it does not depend on the
    // initialisation order of other source files. The reference returned stays good until the
    // program exits.
    static const Table<Canvas> t{
        Table<Canvas>::Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder),
        Table<Canvas>::Property("scaleMode", &Canvas::scaleMode, &Canvas::SetScaleMode),
        Table<Canvas>::Property("referenceResolution", &Canvas::referenceResolution, &Canvas::SetReferenceResolution),
        Table<Canvas>::Property("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::SetMatchWidthOrHeight),
    };
    return t;
}

// These are the inputs of the layout. The resulting rectangle also depends on the parent's, so it
// is worked out by the UISystem and is no field here.
const Table<RectTransform>& RectFields() {
    static const Table<RectTransform> t{
        Table<RectTransform>::Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin),
        Table<RectTransform>::Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax),
        Table<RectTransform>::Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot),
        Table<RectTransform>::Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition),
        Table<RectTransform>::Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta),
    };
    return t;
}


// The colour and the two raycast entries are listed again in TextFields, because neither table is
// built on a shared one. A property that both kinds of graphic should expose has to be added in
// both places.
const Table<Image>& ImageFields() {
    static const Table<Image> t{
        Table<Image>::Property("color", &Image::color, &Image::SetColor),
        Table<Image>::Property("raycastTarget", &Image::raycastTarget, &Image::SetRaycastTarget),
        Table<Image>::Property("raycastPadding", &Image::raycastPadding, &Image::SetRaycastPadding),
        Table<Image>::Property("shape", &Image::shape, &Image::SetShape),
        Table<Image>::Property("cornerRadius", &Image::cornerRadius, &Image::SetCornerRadius),
        Table<Image>::Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod),
        Table<Image>::Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount),
        Table<Image>::Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin),
        Table<Image>::Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise),
    };
    return t;
}

const Table<Text>& TextFields() {
    static const Table<Text> t{
        Table<Text>::Property("color", &Text::color, &Text::SetColor),
        Table<Text>::Property("raycastTarget", &Text::raycastTarget, &Text::SetRaycastTarget),
        Table<Text>::Property("raycastPadding", &Text::raycastPadding, &Text::SetRaycastPadding),
        Table<Text>::Property("text", &Text::text, &Text::SetText),
        Table<Text>::Property("fontSize", &Text::fontSize, &Text::SetFontSize),
        Table<Text>::Property("alignment", &Text::alignment, &Text::SetAlignment),
        Table<Text>::Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow),
        Table<Text>::Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow),
        Table<Text>::Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit),
        Table<Text>::Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize),
        Table<Text>::Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize),
        Table<Text>::Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing),
    };
    return t;
}

// The click list is bound straight to the member, with no setter in between, and its key "onClick"
// differs from the member's name persistentCalls. Search for the key when tracing a template's
// click entries.
const Table<Button>& ButtonFields() {
    static const Table<Button> t{
        Table<Button>::Property("interactable", &Button::interactable, &Button::SetInteractable),
        {"onClick", &Button::persistentCalls},
    };
    return t;
}

const Table<CanvasGroup>& CanvasGroupFields() {
    static const Table<CanvasGroup> t{
        Table<CanvasGroup>::Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha),
        Table<CanvasGroup>::Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable),
        Table<CanvasGroup>::Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts),
    };
    return t;
}
}  // namespace

void RegisterUiComponents() {
    // The initialiser of a function-local static runs once, even if two threads arrive together,
    // so later calls skip the whole block. The returned bool exists only to give the static
    // something to hold.
    static const bool once = [] {
        ComponentRegistry::Register<Canvas>("Canvas").WithFields(CanvasFields());
        ComponentRegistry::Register<RectTransform>("RectTransform").WithFields(RectFields());
        ComponentRegistry::Register<Image>("Image").WithFields(ImageFields());
        ComponentRegistry::Register<Text>("Text").WithFields(TextFields());
        // Button is the one component here that also exposes a method, which lets data refer to
        // Press by its string.
        ComponentRegistry::Register<Button>("Button").WithFields(ButtonFields()).Method("Press", &Button::Press);
        ComponentRegistry::Register<CanvasGroup>("CanvasGroup").WithFields(CanvasGroupFields());
        return true;
    }();
    (void)once;
}

}  // namespace Engine::UI
