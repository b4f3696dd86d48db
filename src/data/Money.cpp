#include "data/Money.h"

#include "platform/text/Culture.h"

namespace ss {

std::string Money::format(const Culture& culture, std::int64_t amount) { return culture.formatCurrency(amount, kSign); }

}  // namespace ss
