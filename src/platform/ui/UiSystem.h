#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/render/OverlayProducer.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/TextLayouter.h"
#include "platform/ui/UiNavigation.h"
#include "platform/ui/UiRefusal.h"
#include "platform/video/OverlayQuad.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace ss {

class Canvas;
class Engine;
class FocusScope;
class GameObject;
class Input;
class Scene;
class SceneRenderer;
class Texture;

// The user interface in the frame. At the start of each frame (after the input system) it takes
// the mouse and touches to the widgets; after the scene's late update the keyboard and gamepad
// move the focus and press (UiNavigation); when the scene renderer asks for the overlay it lays
// out every shown canvas for the drawable size, runs the immediate-mode passes (onGUI) and
// appends everything, canvases first, then the focus frame, the immediate-mode overlay on top.
//
// Components reach it as the engine's service (findService<UiSystem>()): canvases register
// themselves with it, and onGUI code draws through overlay().
class UiSystem : public EngineSystem, public OverlayProducer {
public:
    // Makes the UI system, provides it as the engine's service (the engine keeps it until it ends),
    // adds it to the frame and to the renderer's overlay. Call it after the input system was added and before the first
    // scene is built; the renderer must not draw once the engine is gone. Without `fonts` the game's own fonts are
    // loaded (throws std::runtime_error when they cannot be read).
    static std::shared_ptr<UiSystem> install(Engine& engine, SceneRenderer& renderer,
                                             std::shared_ptr<const FontLibrary> fonts = nullptr);
    // The glyph atlas texture is made on the engine's render device.
    UiSystem(Engine& engine, std::shared_ptr<const FontLibrary> fonts);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Overlay& overlay() { return overlay_; }
    const FontLibrary& fonts() const { return *fonts_; }
    const Texture* atlasTexture() const { return atlas_.get(); }
    glm::vec2 screenSize() const;

    // --- As a player would (the scenario runner's click, press, release, slider and toggle). ---
    // The object must be shown and on a shown canvas; the press goes to it or to the first object
    // above it with a widget, as a pointer on it would, at its centre and through the same hit test
    // (on the canvases laid out as the next frame will draw them): a covered widget refuses.
    // Listeners run before these return.
    // Press and release on the object's button or toggle; a non-interactable one refuses.
    UiRefusal click(GameObject& object);
    // Pointer down and up on the object: event-trigger entries, a button's pressed state; a
    // release over the pressed object is also a click. Each pressed object is a finger of its own;
    // pressing one that is held, or releasing one that is not, is refused.
    UiRefusal pointerDown(GameObject& object);
    UiRefusal pointerUp(GameObject& object);
    // The slider set as a drag to `value` would: clamped, rounded, listeners on a change.
    UiRefusal setSliderByDrag(GameObject& object, float value);
    // The toggle switched as clicks would; refused when its group keeps it on.
    UiRefusal setToggle(GameObject& object, bool on);
    // After each of these the canvases are laid out again, so that the next key a player presses
    // finds what the action left on the screen (a window it closed is gone).

    // Whether a press at the object's centre would reach its widget.
    bool pointerReaches(GameObject& object);

    // The object a press at `screenPosition` (pixels from the bottom-left) would reach, as last drawn.
    GameObject* objectAt(const glm::vec2& screenPosition) const { return pointers_.handlerAt(screenPosition); }
    // The widget the keyboard and gamepad focus is on, while the focus shows.
    GameObject* focusedObject() const { return navigation_.focused(); }

    // --- Canvases register while they are shown. ---
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // --- So do focus scopes: with none shown, the keyboard and gamepad are the game's alone. ---
    void addFocusScope(FocusScope& scope);
    void removeFocusScope(FocusScope& scope);

    // --- EngineSystem. ---
    void beginFrame(Engine& engine) override;
    void afterLateUpdate(Engine& engine) override;
    void sceneUnloading(Engine& engine, Scene& scene) override;
    // --- OverlayProducer. ---
    void appendOverlay(Engine& engine, const glm::ivec2& screenSize, std::vector<OverlayQuad>& overlay) override;

private:
    void submit(Scene& scene, const glm::vec2& screen, std::vector<OverlayQuad>& out);
    void collectGuiEvents(const Input& input);
    void sortCanvases();
    void runGuiPasses(Scene& scene, const glm::vec2& screen);
    // The canvases laid out now, into the pointer's hit targets, without drawing them.
    void layOutForPointer();
    // The object's widget handler when a player could reach it, or why not.
    // A widget a covered point would not reach is refused, as a player's press would miss it.
    UiRefusal reachable(GameObject& object, GameObject*& handler);
    // The reachable object's widget of that kind when it is interactable, or why not.
    template <typename Widget>
    UiRefusal reachableWidget(GameObject& object, std::string_view kind, Widget*& widget);

    Engine& engine_;
    std::shared_ptr<const FontLibrary> fonts_;
    std::shared_ptr<Texture> atlas_;
    TextLayouter layouter_;
    CanvasPass canvasPass_;
    PointerDispatcher pointers_;
    UiNavigation navigation_{pointers_};
    Overlay overlay_;
    std::vector<OverlayQuad> layoutScratch_;
    std::vector<Canvas*> canvases_;         // shown, in the order they were shown
    std::vector<Canvas*> drawOrder_;        // root canvases by sort order
    std::vector<FocusScope*> focusScopes_;  // shown
    std::vector<GuiEvent> guiEvents_;
    bool mouseWasHeld_ = false;
};

}  // namespace ss
