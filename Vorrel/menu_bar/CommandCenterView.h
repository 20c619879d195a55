#pragma once

#include <QWidget>

namespace vorrel {

class CommandCenterViewModel;

/// The content of the command center, on whatever lies behind it. It follows the model and sets its own size.
class CommandCenterView : public QWidget {
public:
    /// `model` must outlive it.
    explicit CommandCenterView(CommandCenterViewModel& model);
};

}  // namespace vorrel
