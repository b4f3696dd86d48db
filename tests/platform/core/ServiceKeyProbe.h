#pragma once

#include "platform/core/ServiceTable.h"

namespace ss::testing {

struct ProbedService {};

// The key of ProbedService as another file of the program computes it.
ServiceId probedServiceIdFromAnotherFile();

}  // namespace ss::testing
