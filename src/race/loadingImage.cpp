/*
 * Registers the click operation at awake; a click then activates the picture, if one is set.
 */
#include "race/loadingImage.h"

#include <string>

namespace ss {

void loadingImage::awake() {
    registerOperation(std::string(kClickOperation), [this] { buttonClick(); });
}

void loadingImage::buttonClick() {
    if (loadingImg) loadingImg->setActive(true);
}

}  // namespace ss
