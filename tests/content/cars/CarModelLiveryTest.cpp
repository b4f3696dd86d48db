/*
 * Checks that the colours given to opponents by their index can be told apart and are fit to draw.
 * Each test asks for liveries by index and compares paints, rims and stripes by their distance in
 * RGB space. The required distance is larger for neighbours, who may drive the same body, than for
 * the rest of the field.
 */
#include "content/cars/CarModelLivery.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace ss {
namespace {

// Alpha is left out, so two colours that differ only in transparency count as equal. The largest
// possible distance, black to white, is about 1.73.
float colourDistance(const glm::vec4& a, const glm::vec4& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

void expectColour(const glm::vec4& colour) {
    for (int c = 0; c < 4; ++c) {
        EXPECT_GE(colour[c], 0.0f);
        EXPECT_LE(colour[c], 1.0f);
    }
}

TEST(CarModelLivery, TheFirstTwelveOpponentsAllLookDifferent) {
    constexpr std::size_t kField = 12;
    for (std::size_t i = 0; i < kField; ++i) {
        const CarModelLivery a = CarModelLivery::forOpponent(i);
        // Twelve opponents give 66 pairs, each compared once.
        for (std::size_t j = i + 1; j < kField; ++j) {
            EXPECT_GT(colourDistance(a.paint, CarModelLivery::forOpponent(j).paint), 0.25f) << i << " and " << j;
        }
    }
}

TEST(CarModelLivery, OpponentsSharingABodyContrastStrongly) {
    // The content file gives neighbouring opponents the same body.
    for (std::size_t i = 0; i + 1 < 24; i += 2) {
        const CarModelLivery a = CarModelLivery::forOpponent(i);
        const CarModelLivery b = CarModelLivery::forOpponent(i + 1);
        EXPECT_GT(colourDistance(a.paint, b.paint), 0.5f) << i;
        // Exactly one car of each pair has a stripe.
        EXPECT_NE(a.striped, b.striped) << i;
        EXPECT_GT(colourDistance(a.rim, b.rim), 0.3f) << i;
    }
}

TEST(CarModelLivery, ColoursAreValidAndStripesStandOut) {
    for (std::size_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const CarModelLivery livery = CarModelLivery::forOpponent(i);
        for (const glm::vec4& colour :
             {livery.paint, livery.stripe, livery.rim, livery.calliper, livery.glass, livery.glow}) {
            expectColour(colour);
        }
        EXPECT_FLOAT_EQ(livery.paint.a, 1.0f);
        EXPECT_GT(livery.glass.a, 0.0f);
        // The glass must be see-through yet not invisible, so both ends of the alpha range are
        // excluded.
        EXPECT_LT(livery.glass.a, 1.0f);
        EXPECT_FLOAT_EQ(livery.glow.a, 0.1f);
        // stripeOrPaint() must fall back to the paint on a plain car, so a stripe part coloured
        // with it blends into the body.
        if (livery.striped) {
            EXPECT_GT(colourDistance(livery.stripe, livery.paint), 0.4f);
            EXPECT_EQ(livery.stripeOrPaint(), livery.stripe);
        } else {
            EXPECT_EQ(livery.stripeOrPaint(), livery.paint);
        }
    }
}

TEST(CarModelLivery, LaterOpponentsDifferFromTheOneTwelvePlacesBefore) {
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_GT(colourDistance(CarModelLivery::forOpponent(i).paint, CarModelLivery::forOpponent(i + 12).paint),
                  0.25f)
            << i;
    }
    // Asking twice for the same index must give the same paint, so an opponent's colour cannot
    // depend on chance or on earlier calls.
    EXPECT_EQ(CarModelLivery::forOpponent(5).paint, CarModelLivery::forOpponent(5).paint);
}

}  // namespace
}  // namespace ss
