/*
 * Calls serviceIdOf from a separate translation unit, so keys can be compared across units.
 */
#include "ServiceKeyProbe.h"

namespace ss::testing {

ServiceId probedServiceIdFromAnotherFile() { return serviceIdOf<ProbedService>(); }

}  // namespace ss::testing
