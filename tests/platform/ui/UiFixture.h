#pragma once

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/NullRenderDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ss::testing {

// The fonts are read once for the whole test run: building the atlas is the slow part.
inline std::shared_ptr<const FontLibrary> sharedFonts() {
    static const std::shared_ptr<const FontLibrary> fonts = FontLibrary::loadDefault();
    return fonts;
}

// An engine with input, the null render device and the UI system; frames driven by hand, pointer
// events injected as the platform would deliver them (pixels from the bottom-left).
class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    UiFixture() : UiFixture(Engine::Services{}, 1234) {}
    // For a whole scene: the other services it needs (store, culture, audio) beside the fixture's
    // own input and render device.
    // The device keeps the frames it is handed (the tests look at their quads) unless told otherwise.
    UiFixture(Engine::Services services, std::uint32_t seed,
              NullRenderDevice::Frames frames = NullRenderDevice::Frames::Inspected)
        : input(std::make_shared<Input>(log)),
          inputSystem(*input),
          device(std::make_shared<NullRenderDevice>(log, glm::ivec2(1280, 720), frames)),
          renderer(*device),
          engine(log, seed, withOwnDevices(std::move(services))) {
        log.setLevel(Log::Level::Silent);
        engine.addSystem(inputSystem);
        engine.addSystem(renderer);
        ui = UiSystem::install(engine, renderer, sharedFonts());
    }

    Scene& scene() { return engine.scene(); }
    // The active object of that name in the scene; a test that names a missing one stops there.
    GameObject& object(std::string_view name) {
        if (GameObject* found = scene().find(name)) return *found;
        throw std::runtime_error("no active object named " + std::string(name));
    }
    void setScreen(int width, int height) { device->setDrawableSize({width, height}); }
    // The overlay quads of the last frame drawn.
    const std::vector<OverlayQuad>& quads() const { return renderer.frame().overlay; }

    void frame() { engine.frame(kFrame); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    void inject(InputSystem::Injection injection) { inputSystem.inject(std::move(injection)); }
    void mouseMove(glm::vec2 at) {
        inject([at](Input& in) { in.pointerMove(at); });
        frame();
    }
    void mouseDown(glm::vec2 at) {
        inject([at](Input& in) { in.pointerDown(at); });
        frame();
    }
    void mouseUp(glm::vec2 at) {
        inject([at](Input& in) { in.pointerUp(at); });
        frame();
    }
    void mouseClick(glm::vec2 at) {
        mouseDown(at);
        mouseUp(at);
    }

    // A canvas scaled from 1280 × 720, matching width and height half and half.
    GameObject& makeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& object = scene().createObject(name);
        RectTransform::of(object);
        object.addComponent<Canvas>().sortOrder = sortOrder;
        return object;
    }
    // A UI object with an image, anchored at `anchor` with its pivot there too.
    GameObject& makePanel(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size) {
        GameObject& object = scene().createObject(name, &parent.transform());
        RectTransform& rect = RectTransform::of(object);
        rect.setAnchor(anchor);
        rect.pivot = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        object.addComponent<UiImage>();
        return object;
    }
    Button& makeButton(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, std::vector<std::string>& clicks) {
        GameObject& object = makePanel(name, parent, anchor, position, size);
        Button& button = object.addComponent<Button>();
        button.onClick.addListener([&clicks, name] { clicks.push_back(name); });
        return button;
    }

    Engine::Services withOwnDevices(Engine::Services services) const {
        services.input = input;
        services.video = device;
        return services;
    }

    static glm::vec2 centreOf(const GameObject& object) {
        const auto corners = object.getComponent<RectTransform>()->worldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    Log log;
    std::shared_ptr<Input> input;
    InputSystem inputSystem;
    std::shared_ptr<NullRenderDevice> device;
    SceneRenderer renderer;
    Engine engine;
    std::shared_ptr<UiSystem> ui;
};

}  // namespace ss::testing
