#pragma once

#include <optional>
#include <string>

namespace ss {

// What a scripted UI action reports: nothing when it was carried out, otherwise what stood in
// its way, as a phrase that reads after "found" ("no button or toggle on it", "a button that is
// not interactable").
using UiRefusal = std::optional<std::string>;

}  // namespace ss
