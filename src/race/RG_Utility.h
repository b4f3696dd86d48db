#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ss {

// A holder some scenes carry: a list of objects that no code reads, and no behaviour.
class RG_Utility : public Behaviour<RG_Utility> {
public:
    std::vector<Ref<GameObject>> objects;
};

}  // namespace ss
