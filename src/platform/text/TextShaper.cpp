#include "platform/text/TextShaper.h"

namespace ss {

TextShaper::~TextShaper() = default;

}  // namespace ss
