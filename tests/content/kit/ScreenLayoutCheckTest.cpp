// The layout checker's text rules on one label: what the text layouter says it could not show is a
// fault a player would see, whatever the log says.
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "support/ScreenLayout.h"

#include <gmock/gmock.h>

#include <string>

namespace ss::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class ScreenLayoutCheckTest : public UiFixture {
protected:
    std::vector<std::string> faultsShowing(std::string text) {
        GameObject& canvas = makeCanvas();
        GameObject& object = scene().createObject("Price", &canvas.transform());
        RectTransform::of(object).sizeDelta = {300, 80};
        Text& label = object.addComponent<Text>();
        label.setFontSize(40);
        label.setText(std::move(text));
        frames(2);
        return ScreenLayout(scene(), {1280, 720}).faults();
    }
};

TEST_F(ScreenLayoutCheckTest, ACharacterNoFontHasIsAFault) {
    EXPECT_THAT(faultsShowing("\xEE\x80\x80 1,200"), Contains(HasSubstr("that no font has")));  // U+E000
}

}  // namespace
}  // namespace ss::testing
