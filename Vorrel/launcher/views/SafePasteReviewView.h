#pragma once

#include "Vorrel/launcher/model/SafePasteReviewPresentation.h"
#include "Vorrel/ui/Sheet.h"

namespace vorrel {

/// The sheet that shows what Safe Paste would paste, and what it replaced.
class SafePasteReviewView : public ui::Sheet {
public:
    SafePasteReviewView(const SafePasteReviewPresentation& presentation, std::function<void()> onCancel,
                        std::function<void()> onConfirm, QWidget* parent);

    QSize sizeHint() const override { return {570, 480}; }

protected:
    void confirm() override { onConfirm_(); }

private:
    std::function<void()> onConfirm_;
};

}  // namespace vorrel
