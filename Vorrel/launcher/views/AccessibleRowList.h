#pragma once

namespace vorrel {

class RowList;

/// Makes each row of every `RowList` an element with its description and named actions; Qt's own list items have no
/// actions. Each element stands for one entry, whichever row shows it, and goes when its entry is no longer listed.
/// Further calls do nothing.
void installAccessibleRowList();

/// Drops the elements of the entries that the list no longer shows; for the list, each time it shows others.
void forgetUnlistedRows(RowList& list);

}  // namespace vorrel
