#include "VerazAda/store/ClipboardStoreError.h"

#include <sqlite3.h>

#include <system_error>

namespace vorrel {

bool isOutOfSpace(const std::exception& error) {
    if (const auto* database = dynamic_cast<const SQLiteError*>(&error)) {
        return (database->resultCode() & 0xff) == SQLITE_FULL;
    }
    const auto* file = dynamic_cast<const std::system_error*>(&error);
    return file && file->code() == std::errc::no_space_on_device;
}

}  // namespace vorrel
