/*
 * Packs the object's forward direction and the light's settings into a SunLight and offers it.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/render/FrameCollector.h"

namespace ss {

SunLight Light::sunLight() const { return {transform().forward(), colour, intensity, shadows}; }

void Light::collect(FrameCollector& collector) { collector.offerSun(sunLight()); }

}  // namespace ss
