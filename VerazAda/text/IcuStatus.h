#pragma once

#include <unicode/errorcode.h>

#include "VerazAda/text/TextError.h"

namespace vorrel::text {

/// The status argument of ICU calls. Once it holds a failure further calls do nothing, so one check covers several.
class IcuStatus : public icu::ErrorCode {
public:
    void check() const {
        if (isFailure()) throw TextError(errorName());
    }
};

}  // namespace vorrel::text
