/*
 * Enabling a scope registers it with the UI system and disabling withdraws it; both do nothing
 * without that service.
 */
#include "platform/ui/FocusScope.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace ss {

void FocusScope::onEnable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->addFocusScope(*this);
}

void FocusScope::onDisable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->removeFocusScope(*this);
}

}  // namespace ss
