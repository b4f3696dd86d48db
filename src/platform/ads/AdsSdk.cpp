/*
 * Files the SDK under one fixed resource name, from which find() hands out a non-owning pointer.
 */
#include "platform/ads/AdsSdk.h"

#include "platform/core/Engine.h"

#include <utility>

namespace ss {

void AdsSdk::install(Engine& engine, std::shared_ptr<AdsSdk> sdk) {
    engine.resources().add<AdsSdk>(std::string(kResourceName), std::move(sdk));
}

AdsSdk* AdsSdk::find(Engine& engine) { return engine.resources().find<AdsSdk>(kResourceName).get(); }

}  // namespace ss
