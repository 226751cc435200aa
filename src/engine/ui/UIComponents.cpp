// Registration of the UI model's component types and their template fields.

#include "engine/input/PointerOverUI.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/ExtComponents.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/IButtonClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFit.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/WorldText.h"
#include "engine/ui/WorldViewArea.h"

namespace Engine {

namespace {
// Adds the fields that Image and Text have in common. The builder is taken and handed back by
// reference, so the caller has to keep it in a named variable and can then chain its own fields
// onto the result.
template <class T>
TypeBuilder<T>& GraphicFields(TypeBuilder<T>& b) {
    b.Field("color", [](T& g, const nlohmann::json& v, FieldContext& ctx) {
        try {
            // The conversion throws before the assignment happens, so a malformed colour is
            // reported through ctx and g.color keeps its previous value.
            g.color = v.get<Color>();
        } catch (const nlohmann::json::exception& e) {
            ctx.Fail(std::string("bad colour: ") + e.what());
        }
    });
    b.Field("raycastTarget",
            [](T& g, const nlohmann::json& v, FieldContext&) { g.raycastTarget = v.get<bool>(); });
    return b;
}

// Integers and floating-point numbers both pass, so 3 is read as 3.0f, while the string "3" fails.
// On failure out is left untouched: pass a member that already holds its default, or use a local
// only after true comes back.
bool ReadNumber(const nlohmann::json& v, float& out, FieldContext& ctx) {
    if (!v.is_number()) {
        ctx.Fail("expected a number");
        return false;
    }
    out = v.get<float>();
    return true;
}

// The shape is checked in full before out is written, so a list of three, or one with a string in
// it, leaves the earlier padding in place. The size test also has to come before the indexing.
void ReadPadding(Engine::Padding& out, const nlohmann::json& v, FieldContext& ctx) {
    // [left, right, top, bottom] or one number for all four.
    if (v.is_number()) {
        float p = v.get<float>();
        out = {p, p, p, p};
    } else if (v.is_array() && v.size() == 4 && v[0].is_number() && v[1].is_number() &&
               v[2].is_number() && v[3].is_number()) {
        // The braces fill Padding in the order its members are declared, so that order must stay
        // left, right, top, bottom: [10, 20, 5, 0] means left 10, right 20, top 5, bottom 0.
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    } else {
        ctx.Fail("padding must be a number or [left, right, top, bottom]");
    }
}

// Shared by the horizontal and vertical groups. The builder comes by value, so the result of
// Register can be passed straight in without a named variable. Spacing is a single number here,
// unlike the grids, which go through ReadGap.
template <class G>
void RegisterGroup(TypeBuilder<G> b) {
    b.Field("padding", [](G& g, const nlohmann::json& v,
                          FieldContext& ctx) { ReadPadding(g.padding, v, ctx); })
        .Field("spacing", [](G& g, const nlohmann::json& v,
                             FieldContext& ctx) { ReadNumber(v, g.spacing, ctx); })
        .Field("controlChildSize", [](G& g, const nlohmann::json& v, FieldContext&) {
            g.controlChildSize = v.get<bool>();
        });
}

// A gap as one number for both axes or [x, y].
bool ReadGap(const nlohmann::json& v, Vector2& out, FieldContext& ctx) {
    // A plain 6 becomes (6, 6), while [4, 10] becomes x 4 and y 10. As in ReadNumber, out is
    // unchanged when false is returned.
    if (v.is_number()) {
        out = {v.get<float>(), v.get<float>()};
        return true;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    ctx.Fail("spacing must be a number or [x, y]");
    return false;
}

// Registers the components for scrolling and for grids. A member pointer is enough where one JSON
// value maps onto one member; a lambda is used where a value has several accepted forms or fills
// two members.
void RegisterScrollViews() {
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType",
               EnumField<ScrollRect>(&ScrollRect::movementType,
                                     {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                      {"Elastic", ScrollRect::MovementType::Elastic},
                                      {"Clamped", ScrollRect::MovementType::Clamped}}))
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    ComponentRegistry::Register<RectMask>("RectMask");

    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing",
               [](GridLayoutGroup& g, const nlohmann::json& v, FieldContext& ctx) {
                   // The pair is split over two members: [4, 10] stores spacing 4 and rowSpacing
                   // 10. The local gap is read only after ReadGap succeeded, so a bad value
                   // changes neither.
                   if (Vector2 gap; ReadGap(v, gap, ctx)) g.spacing = gap.x, g.rowSpacing = gap.y;
               })
        .Field("padding", [](GridLayoutGroup& g, const nlohmann::json& v,
                             FieldContext& ctx) { ReadPadding(g.padding, v, ctx); })
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("startAxis", [](GridLayoutGroup& g, const nlohmann::json& v, FieldContext& ctx) {
            // A JSON value equals a literal only if it is a string with exactly that text. A
            // number, null or "horizontal" in lower case therefore reaches the failure, and the
            // axis stays as it was.
            if (v == "Horizontal")
                g.axis = LayoutGroup::Axis::Horizontal;
            else if (v == "Vertical")
                g.axis = LayoutGroup::Axis::Vertical;
            else
                ctx.Fail("unknown value; allowed: Horizontal, Vertical");
        });

    // The template key "count" sets initialCount, so the two names differ on purpose of the
    // mapping. The result of ReadGap can be dropped here because it writes directly into g.spacing
    // and leaves it alone on failure.
    ComponentRegistry::Register<RecyclingGrid>("RecyclingGrid")
        .Field("scrollRect", &RecyclingGrid::scrollRect)
        .Field("cellPrototype", &RecyclingGrid::cellPrototype)
        .Field("cellTemplate", &RecyclingGrid::cellTemplate)
        .Field("count", &RecyclingGrid::initialCount)
        .Field("columns", &RecyclingGrid::columns)
        .Field("cellSize", &RecyclingGrid::cellSize)
        .Field("spacing", [](RecyclingGrid& g, const nlohmann::json& v,
                             FieldContext& ctx) { ReadGap(v, g.spacing, ctx); })
        .Field("padding", [](RecyclingGrid& g, const nlohmann::json& v,
                             FieldContext& ctx) { ReadPadding(g.padding, v, ctx); })
        .Field("marginLines", &RecyclingGrid::marginLines);
}

// T is deduced from the member pointer, which lets Text and WorldText share one table of names. A
// value added to TextAlignment needs a row here before a template can name it.
template <class T>
auto Alignment(TextAlignment T::*member) {
    return EnumField<T>(member, {{"TopLeft", TextAlignment::TopLeft},
                                 {"Top", TextAlignment::Top},
                                 {"TopRight", TextAlignment::TopRight},
                                 {"Left", TextAlignment::Left},
                                 {"Center", TextAlignment::Center},
                                 {"Right", TextAlignment::Right},
                                 {"BottomLeft", TextAlignment::BottomLeft},
                                 {"Bottom", TextAlignment::Bottom},
                                 {"BottomRight", TextAlignment::BottomRight}});
}

// Null clears the target at once and a value of the wrong type fails at once. A path is looked up
// only in the deferred step, so it can name an object that is not there yet while this field is
// being read.
void ButtonTarget(Button& b, const nlohmann::json& v, FieldContext& ctx) {
    if (v.is_null()) return b.SetTarget(nullptr);
    if (!v.is_string()) return ctx.Fail("target must be a path string");
    std::string path = v.get<std::string>();
    // The path is copied because the local string is gone by the time the closure runs. The button
    // and ctx are held by reference, so both must still be alive then.
    ctx.Defer([&b, &ctx, path] {
        GameObject* o = ctx.Resolve(path);
        Component* handler = nullptr;
        // The first component in index order that implements the interface wins. When the path
        // resolves to nothing the loop body never runs, so that case ends in the same failure as
        // an object without a handler.
        for (int i = 0; o && i < o->componentCount() && !handler; ++i)
            if (dynamic_cast<IButtonClickHandler*>(o->GetComponentAt(i)))
                handler = o->GetComponentAt(i);
        if (!handler) return ctx.Fail("no OnButtonClickEvent handler at path=" + path);
        b.SetTarget(handler);
    });
}
}  // namespace

// Values with a rule behind them, such as a text or a slider value, go through a setter instead of
// a member pointer. Keep to this when adding fields: a direct write would leave a cached text
// layout stale or a slider value unclamped.
void RegisterUIComponents() {
    auto image = ComponentRegistry::Register<Image>("Image");
    GraphicFields(image)
        .Field("sprite",
               [](Image& img, const nlohmann::json& v, FieldContext& ctx) {
                   // Null removes the sprite. The cast to void discards the result of the
                   // assignment, so that this return agrees with the ones below, which return
                   // nothing.
                   if (v.is_null()) return void(img.sprite = nullptr);
                   if (!v.is_string()) return ctx.Fail("sprite must be a resource path");
                   img.SetSprite(v.get<std::string>());  // a missing one is logged, not fatal
               })
        // "type" names the component itself in templates, so the image kind is "imageType".
        .Field("imageType", EnumField<Image>(&Image::type, {{"Simple", Image::Type::Simple},
                                                            {"Sliced", Image::Type::Sliced},
                                                            {"Filled", Image::Type::Filled}}))
        .Field("fillMethod",
               EnumField<Image>(&Image::fillMethod, {{"Horizontal", Image::FillMethod::Horizontal},
                                                     {"Vertical", Image::FillMethod::Vertical},
                                                     {"Radial360", Image::FillMethod::Radial360}}))
        .Field("fillAmount",
               [](Image& img, const nlohmann::json& v, FieldContext& ctx) {
                   // The local f has no initial value and may be read only when ReadNumber
                   // returned true; a bad value leaves the fill amount unchanged.
                   if (float f; ReadNumber(v, f, ctx)) img.SetFillAmount(f);
               })
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("nativeSize", [](Image& img, const nlohmann::json& v, FieldContext& ctx) {
            // Only true has an effect; false and values that are not booleans are passed over
            // without a failure. The call is deferred so that the sprite, on which the native size
            // depends, is set first whatever order the fields are read in.
            if (v.is_boolean() && v.get<bool>()) ctx.Defer([&img] { img.SetNativeSize(); });
        });

    auto text = ComponentRegistry::Register<Text>("Text");
    GraphicFields(text)
        .Field("text",
               [](Text& t, const nlohmann::json& v, FieldContext& ctx) {
                   if (!v.is_string()) return ctx.Fail("text must be a string");
                   t.SetText(v.get<std::string>());
               })
        .Field("fontSize",
               [](Text& t, const nlohmann::json& v, FieldContext& ctx) {
                   if (float f; ReadNumber(v, f, ctx)) t.SetFontSize(f);
               })
        .Field("font",
               [](Text& t, const nlohmann::json& v, FieldContext& ctx) {
                   if (!v.is_string()) return ctx.Fail("font must be a resource path");
                   t.SetFont(v.get<std::string>());
               })
        .Field("wordWrap", [](Text& t, const nlohmann::json& v,
                              FieldContext&) { t.SetWordWrap(v.get<bool>()); })
        .Field("alignment", Alignment(&Text::alignment));

    // WorldText derives from Component, not Graphic, and has no raycastTarget of its own, so
    // GraphicFields does not fit and the colour is bound directly.
    ComponentRegistry::Register<WorldText>("WorldText")
        .Field("text",
               [](WorldText& t, const nlohmann::json& v, FieldContext& ctx) {
                   if (!v.is_string()) return ctx.Fail("text must be a string");
                   t.SetText(v.get<std::string>());
               })
        .Field("fontSize",
               [](WorldText& t, const nlohmann::json& v, FieldContext& ctx) {
                   // This size is in world units, and the setter turns negative sizes into 0: 0.4
                   // is stored as it is, -2 becomes 0.
                   if (float f; ReadNumber(v, f, ctx)) t.SetFontSize(f);
               })
        .Field("font",
               [](WorldText& t, const nlohmann::json& v, FieldContext& ctx) {
                   if (!v.is_string()) return ctx.Fail("font must be a resource path");
                   t.SetFont(v.get<std::string>());
               })
        .Field("color", &WorldText::color)
        .Field("alignment", Alignment(&WorldText::alignment))
        .Field("sortingLayerName", &WorldText::sortingLayerName)
        .Field("sortingOrder", &WorldText::sortingOrder);

    ComponentRegistry::Register<Button>("Button")
        .Field("id", &Button::id)
        .Field("interactable", &Button::interactable)
        .Field("target", &ButtonTarget);

    ComponentRegistry::Register<Slider>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("direction", EnumField<Slider>(&Slider::direction,
                                              {{"LeftToRight", Slider::Direction::LeftToRight},
                                               {"BottomToTop", Slider::Direction::BottomToTop}}))
        .Field("value", [](Slider& s, const nlohmann::json& v, FieldContext& ctx) {
            float f = 0;
            // With a range of 0 to 100 and a value of 40, setting the value while maxValue is
            // still its default 1 would clamp it to 1. The number is copied into the closure, but
            // the slider is held by reference and must outlive it.
            if (ReadNumber(v, f, ctx)) ctx.Defer([&s, f] { s.SetValue(f); });  // after the range
        });

    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    RegisterGroup(ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    RegisterGroup(ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup"));
    // Taking the member pointer as a parameter lets both axes use the same table of fit modes.
    auto fit = [](ContentSizeFitter::FitMode ContentSizeFitter::*member) {
        return EnumField<ContentSizeFitter>(
            member, {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                     {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
    };
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", fit(&ContentSizeFitter::horizontalFit))
        .Field("verticalFit", fit(&ContentSizeFitter::verticalFit));

    RegisterScrollViews();
    // This type and the next have no template fields: adding the component is the whole setting.
    ComponentRegistry::Register<SafeAreaFitter>("SafeAreaFitter");
    ComponentRegistry::Register<WorldViewArea>("WorldViewArea");

    // PointerOverUI gets its answer through this callback. A hit on a raycast-target graphic
    // counts whether or not it belongs to a button, and a null result becomes false.
    PointerOverUI::SetHitTest([](Vector2 screen) { return UIRaycast::Raycast(screen) != nullptr; });
}

// Includes the UI registration, so a start-up that calls this does not need to call
// RegisterUIComponents as well.
void RegisterEngineExtComponents() {
    RegisterUIComponents();
    RegisterPhysicsComponents();
    RegisterFigureComponents();
}

}  // namespace Engine
