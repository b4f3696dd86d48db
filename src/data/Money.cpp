#include "data/Money.h"

#include "platform/text/Culture.h"

namespace ss {

namespace {

constexpr std::string_view kRightToLeftMark = "\u200F";  // what ICU starts a right-to-left culture's amount with

}  // namespace

std::string Money::format(const Culture& culture, std::int64_t amount) { return culture.formatCurrency(amount, kSign); }

bool Money::signLeads(const Culture& culture) {
    const std::string one = format(culture, 1);
    const bool signFirst = one.find(kSign) < one.find('1');
    const bool rightToLeft = one.starts_with(kRightToLeftMark);
    return signFirst != rightToLeft;
}

}  // namespace ss
