#include "platform/text/Collation.h"

#include "platform/text/Culture.h"
#include "platform/text/CultureError.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <string>

namespace ss {

struct Collation::Rules {
    std::unique_ptr<icu::Collator> collator;
};

namespace {

std::unique_ptr<icu::Collator> collatorFor(const std::string& cultureName) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(cultureName, status);
    if (U_FAILURE(status))
        throw CultureError("no collation for culture \"" + cultureName + "\": " + u_errorName(status));
    // A culture without tailored rules falls back to the root collation, which is what it uses.
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collator) {
        throw CultureError("no collation for culture \"" + cultureName + "\": " + u_errorName(status));
    }
    return collator;
}

}  // namespace

Collation::Collation(const Culture& culture)
    : rules_(std::make_shared<const Rules>(Rules{collatorFor(culture.name())})) {}

int Collation::compare(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        rules_->collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                      icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    // compareUTF8 fails only on arguments it cannot take at all; byte order is the fallback.
    if (U_FAILURE(status)) return a.compare(b);
    return static_cast<int>(result);
}

}  // namespace ss
