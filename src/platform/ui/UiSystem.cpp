/*
 * Carries the user interface through a frame and lets scripted actions work on the same state.
 * Input is turned into GUI events and dispatched to the widgets at the start of the frame,
 * navigation runs after the late update, and the overlay request lays out the canvases into the
 * pointer's hit targets and replays the stored events to onGUI. Scripted calls other than
 * pointerUp first go through reachable(), which refreshes those hit targets, and after acting the
 * canvases are laid out once more. Canvases and focus scopes are held as raw pointers, so each
 * must be removed before it is destroyed.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/video/RenderDevice.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ss {

std::shared_ptr<UiSystem> UiSystem::install(Engine& engine, SceneRenderer& renderer,
                                            std::shared_ptr<const FontLibrary> fonts) {
    if (!fonts) {
        fonts = FontLibrary::loadDefault();
        // A Latin-only fallback is logged as an error, any other fallback as a warning; an empty
        // note logs nothing.
        if (fonts->latinOnly() && !fonts->fallbackNote().empty()) {
            engine.log().error("{}", fonts->fallbackNote());
        } else if (!fonts->fallbackNote().empty()) {
            engine.log().warning("{}", fonts->fallbackNote());
        }
    }
    auto ui = std::make_shared<UiSystem>(engine, std::move(fonts));
    engine.provide<UiSystem>(ui);
    engine.addSystem(*ui);
    renderer.addOverlayProducer(*ui);
    return ui;
}

namespace {
const FontLibrary& required(const std::shared_ptr<const FontLibrary>& fonts) {
    if (!fonts) throw std::invalid_argument("the UI system needs a font library");
    return *fonts;
}
}  // namespace

UiSystem::UiSystem(Engine& engine, std::shared_ptr<const FontLibrary> fonts)
    : engine_(engine),
      fonts_(std::move(fonts)),
      layouter_(required(fonts_)),
      atlas_(engine.video().createTexture(layouter_.atlas().image(), TextureSampling{false, true, false})),
      atlasRevision_(layouter_.atlas().revision()) {}

UiSystem::~UiSystem() = default;

glm::vec2 UiSystem::screenSize() const { return glm::vec2(engine_.video().drawableSize()); }

// --- The frame ---

void UiSystem::beginFrame(Engine& engine) {
    // The events collected here wait in guiEvents_ until submit() replays them, while the widgets
    // get the same input at once through the dispatcher.
    const Input& input = engine.input();
    collectGuiEvents(input);
    pointers_.dispatch(input);
}

void UiSystem::afterLateUpdate(Engine& engine) {
    // Unscaled time keeps the repeat of a held key independent of the game's time scale.
    if (!focusScopes_.empty()) navigation_.update(engine.input(), engine.time().unscaledDeltaTime());
}

void UiSystem::appendOverlay(Engine& engine, const glm::ivec2& screenSize, std::vector<OverlayQuad>& overlay) {
    submit(engine.scene(), glm::vec2(screenSize), overlay);
}

void UiSystem::sceneUnloading(Engine&, Scene&) {
    // Drops what the dispatcher and the navigation remember of the old scene, and the pending
    // events too, so that a press made in it is not replayed to the next scene's onGUI.
    pointers_.forgetScene();
    navigation_.forgetScene();
    guiEvents_.clear();
}

void UiSystem::submit(Scene& scene, const glm::vec2& screen, std::vector<OverlayQuad>& out) {
    // The order matters from here on: the layout fills the hit targets, the navigation settles on
    // them, and quads appended later lie on top.
    sortCanvases();
    // A device that shows nothing is handed no canvas quads; labels are still laid out, as the
    // layout checks and the pointer need.
    canvasPass_.run(drawOrder_, screen,
                    {layouter_, atlas_.get(), layouter_.atlas().solidUv(), engine_.video().showsFrames()}, out,
                    pointers_.hitTargets());
    // Glyphs met for the first time were rasterised while laying out; the frame draws after this.
    if (layouter_.atlas().revision() != atlasRevision_) {
        // The texture is uploaded only when the revision has moved. Glyphs added by
        // layOutForPointer() are caught here as well, since that method leaves atlasRevision_
        // alone.
        engine_.video().updateTexture(*atlas_, layouter_.atlas().image());
        atlasRevision_ = layouter_.atlas().revision();
    }
    if (!focusScopes_.empty()) {
        navigation_.settle();
        navigation_.appendFocusFrame(screen, out);
    }
    runGuiPasses(scene, screen);
    overlay_.flushInto(out);
}

void UiSystem::layOutForPointer() {
    sortCanvases();
    // Runs the same pass as submit() but with the frames flag false, into a scratch list that is
    // emptied afterwards and keeps its storage; the refreshed hit targets are the result that
    // counts.
    canvasPass_.run(drawOrder_, screenSize(), {layouter_, atlas_.get(), layouter_.atlas().solidUv(), false},
                    layoutScratch_, pointers_.hitTargets());
    layoutScratch_.clear();
}

void UiSystem::collectGuiEvents(const Input& input) {
    // Clearing first keeps events from piling up when a frame ends without being drawn.
    guiEvents_.clear();
    if (input.touchCount() > 0) {
        // Only the first touch reaches onGUI, and while there is a touch the mouse makes no
        // events.
        const Touch& touch = input.touches().front();
        switch (touch.phase) {
            case Touch::Phase::Began: guiEvents_.push_back({GuiEventType::PointerDown, touch.position}); break;
            case Touch::Phase::Moved: guiEvents_.push_back({GuiEventType::PointerDrag, touch.position}); break;
            case Touch::Phase::Ended: guiEvents_.push_back({GuiEventType::PointerUp, touch.position}); break;
            case Touch::Phase::Stationary: break;
        }
    } else {
        const glm::vec2 position = input.mousePosition();
        const bool down = input.getMouseButtonDown(0);
        const bool up = input.getMouseButtonUp(0);
        // Down and up in one frame can mean two things. If the button is no longer held, it was a
        // quick click: down, then up. If it is held, an earlier press ended and a new one began,
        // so the other branch sends up before down.
        if (down && up && !input.getMouseButton(0)) {
            guiEvents_.push_back({GuiEventType::PointerDown, position});
            guiEvents_.push_back({GuiEventType::PointerUp, position});
        } else {
            // Testing the previous frame's state means movement in the frame of the press is no
            // drag, while movement in the frame of the release still is one, sent ahead of the up.
            if (mouseWasHeld_ && input.mouseDelta() != glm::vec2(0.0f)) {
                guiEvents_.push_back({GuiEventType::PointerDrag, position});
            }
            if (up) guiEvents_.push_back({GuiEventType::PointerUp, position});
            if (down) guiEvents_.push_back({GuiEventType::PointerDown, position});
        }
    }
    mouseWasHeld_ = input.getMouseButton(0);
}

void UiSystem::sortCanvases() {
    drawOrder_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->isRoot()) drawOrder_.push_back(canvas);
    }
    // Few canvases, and the order they were shown in breaks ties: an insertion sort, no allocation.
    for (std::size_t i = 1; i < drawOrder_.size(); ++i) {
        // The strict comparison keeps equal canvases in the order they were shown: with sort
        // orders 0, 5, 0 the last one moves past the 5 and stops behind the first 0.
        for (std::size_t j = i; j > 0 && drawOrder_[j - 1]->sortOrder > drawOrder_[j]->sortOrder; --j) {
            std::swap(drawOrder_[j - 1], drawOrder_[j]);
        }
    }
}

void UiSystem::runGuiPasses(Scene& scene, const glm::vec2& screen) {
    // onGUI runs once for each event and then once more with a default event, so two events make
    // three passes. That last pass happens even without input.
    for (const GuiEvent& event : guiEvents_) {
        overlay_.beginPass(event, screen);
        scene.runGUI();
    }
    guiEvents_.clear();
    overlay_.beginPass(GuiEvent{}, screen);
    scene.runGUI();
}

void UiSystem::addCanvas(Canvas& canvas) {
    // A canvas listed twice would be put into the draw order twice, so a repeated registration is
    // ignored.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // The draw order outlives the sort that built it, so it has to drop the pointer too.
    std::erase(drawOrder_, &canvas);
}

void UiSystem::addFocusScope(FocusScope& scope) {
    if (std::find(focusScopes_.begin(), focusScopes_.end(), &scope) == focusScopes_.end()) {
        focusScopes_.push_back(&scope);
    }
}

void UiSystem::removeFocusScope(FocusScope& scope) { std::erase(focusScopes_, &scope); }

// --- As a player would ---

UiRefusal UiSystem::reachable(GameObject& object, GameObject*& handler) {
    // Returning nothing means no obstacle was found, but handler may still be null when no widget
    // takes the press; callers must check it. The walk covers all ancestors, so one disabled
    // canvas anywhere above refuses the object.
    if (!object.activeInHierarchy()) return "an object that is not shown";
    bool onCanvas = false;
    for (const Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
        if (const auto* canvas = node->gameObject().getComponent<Canvas>()) {
            if (!canvas->enabled()) return "an object on no shown canvas";
            onCanvas = true;
        }
    }
    if (!onCanvas) return "an object on no shown canvas";
    handler = PointerDispatcher::handlerFor(object);
    if (handler == nullptr) return std::nullopt;
    // Layout has to come before the cover test, which would otherwise judge by the previous hit
    // targets.
    layOutForPointer();
    return pointers_.coverOf(*handler);
}

template <typename Widget>
UiRefusal UiSystem::reachableWidget(GameObject& object, std::string_view kind, Widget*& widget) {
    GameObject* handler = nullptr;
    if (UiRefusal refusal = reachable(object, handler)) return refusal;
    widget = handler ? handler->getComponent<Widget>() : nullptr;
    if (widget == nullptr) return fmt::format("no {} on it", kind);
    if (!widget->isInteractableNow()) return fmt::format("a {} that is not interactable", kind);
    return std::nullopt;
}

UiRefusal UiSystem::click(GameObject& object) {
    GameObject* handler = nullptr;
    if (UiRefusal refusal = reachable(object, handler)) return refusal;
    const Button* button = handler ? handler->getComponent<Button>() : nullptr;
    const Toggle* toggle = handler ? handler->getComponent<Toggle>() : nullptr;
    if (button == nullptr && toggle == nullptr) return "no button or toggle on it";
    // When the handler carries both widgets the button decides, and the toggle's state is not
    // consulted.
    if (button != nullptr && !button->isInteractableNow()) return "a button that is not interactable";
    if (button == nullptr && !toggle->isInteractableNow()) return "a toggle that is not interactable";
    if (UiRefusal refusal = pointers_.scriptedPress(*handler)) return refusal;
    // The result is kept until after the new layout, because listeners may have changed what is
    // shown.
    UiRefusal released = pointers_.scriptedRelease(*handler);
    layOutForPointer();
    return released;
}

UiRefusal UiSystem::pointerDown(GameObject& object) {
    GameObject* handler = nullptr;
    if (UiRefusal refusal = reachable(object, handler)) return refusal;
    if (handler == nullptr) return "no button, toggle, slider or event trigger on it";
    UiRefusal refusal = pointers_.scriptedPress(*handler);
    layOutForPointer();
    return refusal;
}

UiRefusal UiSystem::pointerUp(GameObject& object) {
    // Unlike the press, a release skips reachable(), so an object hidden since it was pressed is
    // still passed to the dispatcher.
    layOutForPointer();
    UiRefusal refusal = pointers_.scriptedRelease(object);
    layOutForPointer();
    return refusal;
}

bool UiSystem::pointerReaches(GameObject& object) {
    GameObject* handler = nullptr;
    // An object without a widget meets no refusal, hence the second test. Asking also lays the
    // canvases out again.
    return !reachable(object, handler) && handler != nullptr;
}

UiRefusal UiSystem::setSliderByDrag(GameObject& object, float value) {
    Slider* slider = nullptr;
    if (UiRefusal refusal = reachableWidget(object, "slider", slider)) return refusal;
    // NaN is turned away before setValue(), leaving the slider as it was; infinities are passed
    // on.
    if (std::isnan(value)) return "a value that is not a number";
    slider->setValue(value);
    layOutForPointer();
    return std::nullopt;
}

UiRefusal UiSystem::setToggle(GameObject& object, bool on) {
    Toggle* toggle = nullptr;
    if (UiRefusal refusal = reachableWidget(object, "toggle", toggle)) return refusal;
    toggle->setIsOn(on);
    layOutForPointer();
    // The state is read back because a group can overrule the change; asking for the state it
    // already has succeeds.
    if (toggle->isOn() != on) return "a toggle group that keeps one toggle on";
    return std::nullopt;
}

}  // namespace ss
