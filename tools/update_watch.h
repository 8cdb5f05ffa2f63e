#pragma once

#include "tools/update_choice.h"
#include "tools/update_status.h"
#include "tools/update_switch_job.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The update page's watch over what the user chose: the status list's
// lines, and whether Windows has switched a layer back on. Plain values,
// judged on the interface thread from what a worker read.
namespace update_watch {

// One look at the machine, read on a worker.
struct Reading
{
    enum class Origin { First, Show, Hourly, AfterOperation, AfterKeepOff };
    Origin origin = Origin::First;
    update_status::Layers layers;
    update_choice::Remembered remembered;
    update_switch::Outcome outcome; // the switch-off "Keep automatic updates off" ran (AfterKeepOff)
};

// The full status list with the user's choice; the hourly look instead
// asks sc once (update_status::look()).
Reading readAll(Reading::Origin origin);
Reading lookOnce();

enum class Layer { Service, StartType, Policy, Medic };

// Each layer switched off, as far as it is known; unknown is neither.
bool isOff(const update_status::Layers &layers, Layer layer);
bool isOn(const update_status::Layers &layers, Layer layer);

// The layers that are on now and were off in `expected`; without an
// expectation every layer was meant to be off.
QList<Layer> backOn(const update_status::Layers &now, const update_status::Layers *expected);

struct Line
{
    QString text;
    bool done = false;
};
// The status list: the update service, the Update Medic service, the policy.
QList<Line> statusLines(const update_status::Layers &layers);

// The page's one line about a reversal: what changed, and what undoes it.
QString reversalLine(const QList<Layer> &layers);

} // namespace update_watch

Q_DECLARE_METATYPE(update_watch::Reading)
