/*
 * Walks the direct children once in start; deeper descendants keep their own active flags.
 */
#include "world/parentActiveChild.h"

#include "platform/core/GameObject.h"

namespace ss {

void parentActiveChild::start() {
    for (std::size_t i = 0; i < transform().childCount(); ++i) transform().child(i).gameObject().setActive(true);
}

}  // namespace ss
