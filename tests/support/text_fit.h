#pragma once

#include <QStringList>

class QWidget;

// Whether texts show whole: a label, button or check box whose text needs
// more room than the layout gave it, or that sticks out of one of the
// widgets it sits in, is clipped on screen.
namespace text_fit {

// A description of the widget's problem ("QCheckBox \"...\": needs 312x20,
// has 290x20"), empty when its text fits or it shows no text.
QString problem(QWidget *widget);

// The problems of every visible text widget in `root`, `root` included.
QStringList problems(QWidget *root);

} // namespace text_fit
