/*
 * Offers its ambient light, fog and sky together as one set.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/render/FrameCollector.h"

namespace ss {

void RenderEnvironment::collect(FrameCollector& collector) { collector.offerEnvironment(ambient, fog, sky); }

}  // namespace ss
