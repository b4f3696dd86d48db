/*
 * Registers the hiding step under a name in awake, and onEnable then schedules it by that same
 * name, so both must use kDisableOperation.
 */
#include "race/RG_DisableObjectAfter.h"

#include "platform/core/GameObject.h"

#include <string>

namespace ss {

void RG_DisableObjectAfter::awake() {
    registerOperation(std::string(kDisableOperation), [this] { DisableObject(); });
}

void RG_DisableObjectAfter::onEnable() { invoke(std::string(kDisableOperation), waitTime); }

void RG_DisableObjectAfter::DisableObject() { gameObject().setActive(false); }

}  // namespace ss
