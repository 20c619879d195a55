#include "Vorrel/services/SupportMail.h"

#include <gmock/gmock.h>

#include "Vorrel/support/BuildInfo.h"

namespace vorrel {
namespace {

TEST(SupportMail, DiagnosticsCannotLeaveTheBody) {
    EXPECT_EQ(supportMailURL("a&bcc=b+c? é#%41").toEncoded().toStdString(),
              "mailto:" + std::string(BuildInfo::supportAddress) +
                  "?subject=Vorrel%20support&body=%0A%0A%0A---%0Aa%26bcc%3Db%2Bc%3F%20%C3%A9%23%2541");
}

}  // namespace
}  // namespace vorrel
