#pragma once

namespace vorrel {

/// Makes each row of every `RowList` an element with its description and named actions; Qt's own list items have no
/// actions. Further calls do nothing.
void installAccessibleRowList();

}  // namespace vorrel
