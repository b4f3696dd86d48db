#pragma once

#include "platform/core/Component.h"

namespace ss {

// Switches on every direct child of its object at start-up, in child order.
class parentActiveChild : public Behaviour<parentActiveChild> {
protected:
    void start() override;
};

}  // namespace ss
