#pragma once

namespace vorrel {

/// One step in a list that the user puts in order; `up` is towards its start.
enum class MoveDirection { up, down };

}  // namespace vorrel
