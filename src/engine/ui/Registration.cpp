// Scene-file fields of the UI components.
#include "engine/ui/Registration.h"

#include <optional>
#include <set>
#include <string_view>

#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventBindings.h"
#include "engine/ui/FirstFrameEvent.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/LayoutBox.h"
#include "engine/ui/ShapeLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {
using nlohmann::json;

// A field holding one of a few names (fits, alignments); any other value is an error of the file.
template <class T, class E>
auto namedField(E T::*member, std::optional<E> (*byName)(std::string_view), const char* what) {
    // The captures are copies, so the reader outlives this call; `what` is copied as a pointer and
    // must outlive the reader, as a string literal does.
    return [member, byName, what](T& component, const json& j, const RefResolver&) {
        // A value that is not a string skips the lookup and ends in the same error as an unknown
        // name, instead of a JSON type error.
        const auto value = j.is_string() ? byName(j.get<std::string>()) : std::nullopt;
        // dump() keeps the quotes of a string, so an align of "justify" is reported as align
        // "justify" is not one we know. The member is assigned after this check and keeps its
        // value on failure.
        if (!value) throw SceneValueError(std::string(what) + " " + j.dump() + " is not one we know");
        component.*member = *value;
    };
}

template <class T>
auto eventField(Event T::*member) {
    // The resolver is handed on to readBindings here, while the other custom readers in these
    // registrations leave it unused.
    return [member](T& component, const json& j, const RefResolver& resolve) { readBindings(component.*member, j, resolve); };
}

template <class T>
void readOptional(const json& j, const char* key, std::optional<T>& into) {
    // An absent key leaves the optional as it was, which for a fresh ShapeVariant is empty, and
    // ShapeLayout then uses the phone layout's value. A key that is present with null still goes
    // to fieldValue and does not count as absent.
    if (const auto it = j.find(key); it != j.end()) into = fieldValue<T>(*it);
}

// One shape's layout: {"pos", "scale", "anchorMin", "anchorMax", "pivot", "size", "columns", "cellSize", "reference"}.
auto shapeVariantField(ShapeVariant ShapeLayout::*member) {
    return [member](ShapeLayout& layout, const json& j, const RefResolver&) {
        // Must match the readOptional calls below: a key added only there is refused as unknown,
        // and one added only here is accepted but never read.
        static const std::set<std::string> known{"pos",  "scale",   "anchorMin", "anchorMax", "pivot",
                                                 "size", "columns", "cellSize",  "reference"};
        // Without this check null or an empty array would pass as a layout that changes nothing,
        // since the loop below would find no keys in it.
        if (!j.is_object()) throw SceneValueError("a shape's layout must be an object, got " + j.dump());
        // All keys are checked before the first value is read, so a misspelt "colums" throws while
        // the variant is still untouched.
        for (const auto& [key, _] : j.items())
            if (!known.count(key)) throw SceneValueError("a shape's layout has no field \"" + key + "\"");
        ShapeVariant& v = layout.*member;
        readOptional(j, "pos", v.pos);
        readOptional(j, "scale", v.scale);
        readOptional(j, "anchorMin", v.anchorMin);
        readOptional(j, "anchorMax", v.anchorMax);
        readOptional(j, "pivot", v.pivot);
        readOptional(j, "size", v.size);
        readOptional(j, "columns", v.columns);
        readOptional(j, "cellSize", v.cellSize);
        readOptional(j, "reference", v.reference);
    };
}

void registerLayout(Registry& r) {
    // The file's "size" fills sizeOffset, which is added to the anchored span; it equals the box's
    // size only where the anchors coincide or the parent's size is zero.
    r.add<LayoutBox>()
        .field("anchorMin", &LayoutBox::anchorMin)
        .field("anchorMax", &LayoutBox::anchorMax)
        .field("pivot", &LayoutBox::pivot)
        .field("size", &LayoutBox::sizeOffset);
    r.add<GridLayout>()
        .field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("columns", &GridLayout::columns);
    // No phone entry exists: ShapeLayout takes those values from the object itself, as set by its
    // other components' fields.
    r.add<ShapeLayout>()
        .custom("tablet", shapeVariantField(&ShapeLayout::tablet))
        .custom("landscape", shapeVariantField(&ShapeLayout::landscape));
}

void registerGraphics(Registry& r) {
    r.add<Image>()
        .field("picture", &Image::picture)
        .field<Color>("color", &Image::color)
        .custom("fit", namedField(&Image::fit, imageFitNamed, "fit"))
        .field<bool>("takesHits", &Image::takesHits);
    // For "outline", null clears the outline and any other value is read as a colour.
    r.add<Text>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("size", &Text::size)
        .field<Color>("color", &Text::color)
        .custom("align", namedField(&Text::align, textAlignNamed, "align"))
        .custom("valign", namedField(&Text::valign, textVAlignNamed, "valign"))
        .field("wrap", &Text::wrap)
        .custom("outline", [](Text& t, const json& j,
                              const RefResolver&) { t.outline = j.is_null() ? std::nullopt : std::optional<Color>(j.get<Color>()); })
        .field<bool>("takesHits", &Text::takesHits);
}

void registerControls(Registry& r) {
    r.add<Button>().setter<bool>("interactable", &Button::setInteractable).custom("onClick", eventField(&Button::onClick));
    r.add<Toggle>()
        .setter<bool>("isOn", &Toggle::setIsOnWithoutNotify)
        .ref("graphic", &Toggle::graphic)
        .custom("onValueChanged", eventField(&Toggle::onValueChanged))
        .setter<bool>("interactable", &Toggle::setInteractable);
    r.add<FirstFrameEvent>().custom("onStart", eventField(&FirstFrameEvent::onStart));
    // The text goes through setText, so text from a scene file is cut to kMaxBytes at a
    // character's start, just as typed text is.
    r.add<TextField>()
        .setter<const std::string&>("text", &TextField::setText)
        .ref("textComponent", &TextField::textComponent)
        .setter<bool>("interactable", &TextField::setInteractable);
    r.add<KeyFocus>();
}
}  // namespace

void registerUiComponents(Registry& registry) {
    registerLayout(registry);
    registerGraphics(registry);
    registerControls(registry);
}

}  // namespace engine
