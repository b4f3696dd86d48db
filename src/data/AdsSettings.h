#pragma once

#include <string>

namespace ss {

// Settings of the ads component: which ad units it requests and the page that "rate us" opens.
class AdsSettings {
public:
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string storePageAddress;
};

}  // namespace ss
