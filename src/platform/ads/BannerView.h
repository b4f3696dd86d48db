#pragma once

#include "platform/ads/AdView.h"

namespace ss {

// A banner of the advertising SDK. Its size and screen position are fixed when it is created;
// the SDK puts it on the screen as soon as it has loaded.
class BannerView : public AdView {};

}  // namespace ss
