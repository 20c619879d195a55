#pragma once

#include <gmock/gmock.h>

#include "tests/support/application/ApplicationRig.h"

namespace vorrel {

/// Whatever state a test leaves the program in, it must shut down cleanly from there; that is also when a sanitizer
/// has its say.
struct ApplicationTest : testing::Test, ApplicationRig {
    using ApplicationRig::ApplicationRig;

    void TearDown() override {
        if (!wasStarted()) return;
        EXPECT_EQ(quit(), 0);
        if (HasFailure()) std::cerr << "Vorrel's log:\n" << program().errors();
    }
};

}  // namespace vorrel
