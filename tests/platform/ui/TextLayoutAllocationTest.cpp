#include "UiFixture.h"

#include "platform/ui/TextLayouter.h"
#include "support/AllocationCounter.h"

#include <string>

namespace ss::testing {
namespace {

// The race clock is laid out again every frame: once its glyphs are in the atlas, shaping and
// placing a new time touches the heap no more than the old layouter did.
TEST(TextLayoutAllocationTest, ANewTimeOfGlyphsSeenBeforeAllocatesNothing) {
    if (!test::AllocationCounter::available()) GTEST_SKIP() << "heap counting needs the replaced operator new";
    TextLayouter layouter(*sharedFonts());
    GlyphRun run;
    TextSettings settings;
    settings.fontSize = 30;
    for (const char* warm : {"01:09.934", "23:45.678", "\u200F1,200\u00A0$\u200F"}) {
        layouter.layout(warm, settings, {300, 60}, 1.0f, run);
    }
    const test::AllocationCounter counter;
    for (const char* time : {"01:10.017", "59:59.999", "00:00.001", "\u200F600\u00A0$\u200F"}) {
        layouter.layout(time, settings, {300, 60}, 1.0f, run);
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(run.missing, 0u);
}

}  // namespace
}  // namespace ss::testing
