#pragma once

class QLineEdit;

namespace vorrel::ui {

/// Has assistive technology read `field` as Qt's own interface would, but with its text as one run of attributes.
/// Qt reports an empty run at each offset, and a reader that joins runs then loses the last character ("50" for
/// "500"). The field owns the interface from then on.
void readAsOneRun(QLineEdit& field);

}  // namespace vorrel::ui
