// Layouts per window shape, applied when the shape changes.
#include "engine/ui/ShapeLayout.h"

#include "engine/render/Canvas.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutBox.h"

namespace engine {
namespace {

// `wanted` serves only as a flag that some shape changes this field; the stored value is the
// object's own. The first value taken stays, so a field named by both tablet and landscape is kept
// once.
template <class T>
void takeIf(const std::optional<T>& wanted, std::optional<T>& into, T value) {
    if (wanted && !into) into = value;
}

template <class T>
void put(const std::optional<T>& value, T& into) {
    if (value) into = *value;
}

}  // namespace

const ShapeVariant& ShapeLayout::variant(screen::Shape shape) const {
    switch (shape) {
        case screen::Shape::Tablet: return tablet;
        case screen::Shape::Landscape: return landscape;
        case screen::Shape::Phone: break;
    }
    return phone_;
}

// applied_ starts empty, so the first call always lays out, even on a phone. After that it costs
// one comparison per frame until the shape changes.
void ShapeLayout::follow() {
    const screen::Shape shape = screen::shape();
    if (applied_ == shape) return;
    keepPhoneLayout();
    // If tablet sets pivot and size but landscape only size, turning from tablet to landscape
    // restores the phone's pivot here before landscape's size goes in.
    apply(phone_);  // a field another shape leaves out is the phone layout's
    if (shape != screen::Shape::Phone) apply(variant(shape));
    applied_ = shape;
}

void ShapeLayout::keepPhoneLayout() {
    // Runs once, while the object still has its own values. Later changes to these fields by other
    // code are not kept: the next change of shape puts the first values back.
    if (phoneKept_) return;
    phoneKept_ = true;
    SceneObject& o = *sceneObject();
    for (const ShapeVariant* v : {&tablet, &landscape}) {
        takeIf(v->pos, phone_.pos, o.localPosition());
        takeIf(v->scale, phone_.scale, o.localScale());
        if (const auto* box = o.get<LayoutBox>()) {
            takeIf(v->anchorMin, phone_.anchorMin, box->anchorMin);
            takeIf(v->anchorMax, phone_.anchorMax, box->anchorMax);
            takeIf(v->pivot, phone_.pivot, box->pivot);
            takeIf(v->size, phone_.size, box->sizeOffset);
        }
        if (const auto* grid = o.get<GridLayout>()) {
            takeIf(v->columns, phone_.columns, grid->columns);
            takeIf(v->cellSize, phone_.cellSize, grid->cellSize);
        }
        if (const auto* canvas = o.get<Canvas>()) takeIf(v->reference, phone_.reference, canvas->referenceSize);
    }
}

void ShapeLayout::apply(const ShapeVariant& v) {
    SceneObject& o = *sceneObject();
    if (v.pos) o.setLocalPosition(*v.pos);
    if (v.scale) o.setLocalScale(*v.scale);
    if (auto* box = o.get<LayoutBox>()) {
        put(v.anchorMin, box->anchorMin);
        put(v.anchorMax, box->anchorMax);
        put(v.pivot, box->pivot);
        put(v.size, box->sizeOffset);
    }
    if (auto* grid = o.get<GridLayout>()) {
        put(v.columns, grid->columns);
        put(v.cellSize, grid->cellSize);
        // Runs after both values are in place, and only when the variant names one of them.
        if (v.columns || v.cellSize) grid->arrange();
    }
    if (auto* canvas = o.get<Canvas>()) put(v.reference, canvas->referenceSize);
}

}  // namespace engine
