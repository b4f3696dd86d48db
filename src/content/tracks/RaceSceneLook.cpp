/*
 * Picks the scene settings for a race by its name. forRace() compares the name with five known
 * ones and calls the matching preset function. Each preset starts from a default RaceSceneLook and
 * overwrites only what differs, so changing a default in the struct also changes the presets that
 * leave that member alone. The presets share no state, and a fresh value is returned on each call.
 */
#include "content/tracks/RaceSceneLook.h"

namespace ss {

namespace {

// Late morning by the sea: bright, a light sea haze, palms on the quay.
RaceSceneLook harbour() {
    // Sunlight colour and strength, ambient light, asphalt, lines, barriers and bark are not set
    // here and keep the struct's defaults.
    RaceSceneLook look;
    // The vector is the way the light travels, so a negative y means the sun is above the horizon.
    // Here it stands about 55 degrees up: 0.8 down against 0.57 along the ground.
    look.sunDirection = {-0.35f, -0.8f, 0.45f};
    // The fog is replaced as a whole, unlike the sky, which is changed member by member and keeps
    // its other defaults. The haze colour lies close to the horizon colour below; moving one
    // without the other makes distant land stand out against the sky.
    look.fog = {FogMode::Linear, {0.76f, 0.84f, 0.92f}, 250.0f, 1600.0f, 0.0f};
    look.sky.zenithColour = {0.22f, 0.46f, 0.86f};
    look.sky.horizonColour = {0.76f, 0.86f, 0.95f};
    look.land = {0.34f, 0.50f, 0.24f, 1.0f};
    look.trees = RaceSceneLook::Trees::Palm;
    look.foliage = {0.24f, 0.50f, 0.18f, 1.0f};
    look.seats = {0.10f, 0.36f, 0.78f, 1.0f};
    look.textureSeed = 11;
    return look;
}

// Low afternoon sun on red rock, dry dusty air.
RaceSceneLook canyon() {
    RaceSceneLook look;
    // About 34 degrees above the horizon: 0.55 down against 0.81 along the ground.
    look.sunDirection = {0.55f, -0.55f, 0.6f};
    look.sunColour = {1.0f, 0.88f, 0.72f};
    look.sunIntensity = 1.2f;
    look.ambient.skyColour = {0.74f, 0.68f, 0.62f};
    look.ambient.groundColour = {0.55f, 0.34f, 0.22f};
    look.fog = {FogMode::Linear, {0.86f, 0.74f, 0.60f}, 300.0f, 2200.0f, 0.0f};
    look.sky.zenithColour = {0.32f, 0.50f, 0.80f};
    look.sky.horizonColour = {0.92f, 0.80f, 0.64f};
    // The only preset that changes the sky's ground colour, here to a brown in keeping with the
    // red land.
    look.sky.groundColour = {0.52f, 0.36f, 0.26f};
    look.land = {0.70f, 0.42f, 0.26f, 1.0f};
    look.asphalt = {0.28f, 0.26f, 0.25f, 1.0f};
    look.barrier = {0.80f, 0.72f, 0.62f, 1.0f};
    look.trees = RaceSceneLook::Trees::Pine;
    look.foliage = {0.30f, 0.38f, 0.18f, 1.0f};
    look.bark = {0.40f, 0.28f, 0.18f, 1.0f};
    look.seats = {0.86f, 0.32f, 0.10f, 1.0f};
    look.textureSeed = 23;
    return look;
}

// An overcast day among the cranes: flat grey light and a close haze.
RaceSceneLook docklands() {
    RaceSceneLook look;
    // The steepest light of the five, about 66 degrees up, so shadows are short; the lower
    // intensity and cooler colour below do the dimming.
    look.sunDirection = {-0.2f, -0.9f, -0.35f};
    look.sunIntensity = 0.8f;
    look.sunColour = {0.92f, 0.94f, 0.98f};
    look.ambient.skyColour = {0.70f, 0.73f, 0.78f};
    look.ambient.intensity = 0.7f;
    look.fog = {FogMode::Linear, {0.66f, 0.69f, 0.73f}, 150.0f, 1100.0f, 0.0f};
    look.sky.zenithColour = {0.48f, 0.53f, 0.60f};
    look.sky.horizonColour = {0.70f, 0.73f, 0.77f};
    // A disc of size zero leaves no sun showing in the overcast sky, though the directional light
    // still shines.
    look.sky.sunDiscSize = 0.0f;
    look.sky.sunGlow = 0.2f;
    look.land = {0.36f, 0.42f, 0.30f, 1.0f};
    look.asphalt = {0.20f, 0.20f, 0.21f, 1.0f};
    look.lines = {0.96f, 0.84f, 0.22f, 1.0f};
    look.barrier = {0.62f, 0.63f, 0.64f, 1.0f};
    look.barrierStripe = {0.95f, 0.78f, 0.10f, 1.0f};
    // The tree kind is not set, so it stays Broadleaf with this duller foliage.
    look.foliage = {0.22f, 0.36f, 0.20f, 1.0f};
    look.seats = {0.78f, 0.12f, 0.12f, 1.0f};
    look.textureSeed = 37;
    return look;
}

// Clear, windswept cliffs over a blue sea; pines along the clifftop.
RaceSceneLook coastline() {
    RaceSceneLook look;
    // The negative z sends the light towards -z, as in docklands() and unlike the other three
    // presets.
    look.sunDirection = {0.3f, -0.65f, -0.7f};
    look.fog = {FogMode::Linear, {0.74f, 0.83f, 0.92f}, 350.0f, 2600.0f, 0.0f};
    look.sky.zenithColour = {0.18f, 0.42f, 0.84f};
    look.sky.horizonColour = {0.72f, 0.84f, 0.95f};
    look.land = {0.28f, 0.48f, 0.22f, 1.0f};
    look.trees = RaceSceneLook::Trees::Pine;
    look.foliage = {0.14f, 0.34f, 0.16f, 1.0f};
    look.seats = {0.95f, 0.95f, 0.95f, 1.0f};
    look.textureSeed = 41;
    return look;
}

// Thin mountain air in the evening: a low golden sun, long shadows, pines.
RaceSceneLook summit() {
    RaceSceneLook look;
    // The lowest sun of the five, about 21 degrees up (0.35 down against 0.93 along the ground),
    // which is what stretches the shadows. Raising y towards zero lengthens them quickly.
    look.sunDirection = {-0.75f, -0.35f, 0.55f};
    look.sunColour = {1.0f, 0.84f, 0.66f};
    look.sunIntensity = 1.15f;
    look.ambient.skyColour = {0.58f, 0.64f, 0.80f};
    look.ambient.groundColour = {0.36f, 0.34f, 0.34f};
    look.fog = {FogMode::Linear, {0.80f, 0.78f, 0.80f}, 400.0f, 3000.0f, 0.0f};
    look.sky.zenithColour = {0.16f, 0.30f, 0.66f};
    look.sky.horizonColour = {0.94f, 0.78f, 0.62f};
    look.sky.sunGlow = 0.9f;
    look.land = {0.36f, 0.44f, 0.30f, 1.0f};
    look.barrier = {0.84f, 0.84f, 0.84f, 1.0f};
    look.trees = RaceSceneLook::Trees::Pine;
    look.foliage = {0.12f, 0.28f, 0.18f, 1.0f};
    look.seats = {0.20f, 0.55f, 0.30f, 1.0f};
    // Each preset has a different seed, and the default look uses 1.
    look.textureSeed = 53;
    return look;
}

}  // namespace

// The match is exact and case-sensitive. An unknown or empty name is not an error: it gets the
// struct's defaults.
RaceSceneLook RaceSceneLook::forRace(std::string_view raceName) {
    if (raceName == "Harbour") return harbour();
    if (raceName == "Canyon") return canyon();
    if (raceName == "Docklands") return docklands();
    if (raceName == "Coastline") return coastline();
    if (raceName == "Summit") return summit();
    return RaceSceneLook{};
}

}  // namespace ss
