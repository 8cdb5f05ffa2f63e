#include "tools/update_watch.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(UpdateStatus)
};
} // namespace

namespace update_watch {

namespace {

const int kDisabled = 4;

QString startTypeWord(int start)
{
    switch (start) {
    case 0:
        return Texts::tr("boot");
    case 1:
        return Texts::tr("system");
    case 2:
        return Texts::tr("automatic");
    case 3:
        return Texts::tr("manual");
    case 4:
        return Texts::tr("disabled");
    default:
        return Texts::tr("start type unknown");
    }
}

QString stateWord(int state)
{
    switch (state) {
    case update_switch::Stopped:
        return Texts::tr("stopped");
    case update_switch::StartPending:
        return Texts::tr("starting");
    case update_switch::StopPending:
        return Texts::tr("stopping");
    case update_switch::Running:
        return Texts::tr("running");
    case update_switch::ContinuePending:
    case update_switch::PausePending:
    case update_switch::Paused:
        return Texts::tr("paused");
    default:
        return Texts::tr("no answer");
    }
}

} // namespace

Reading readAll(Reading::Origin origin)
{
    Reading reading;
    reading.origin = origin;
    reading.layers = update_status::read();
    reading.remembered = update_choice::read();
    return reading;
}

Reading lookOnce()
{
    Reading reading;
    reading.origin = Reading::Origin::Hourly;
    reading.layers = update_status::look();
    reading.remembered = update_choice::read();
    return reading;
}

bool isOff(const update_status::Layers &layers, Layer layer)
{
    switch (layer) {
    case Layer::Service:
        // A stop on its way counts: nothing turned the service back on.
        return layers.serviceState == update_switch::Stopped || layers.serviceState == update_switch::StopPending;
    case Layer::StartType:
        return layers.serviceStartType == kDisabled;
    case Layer::Policy:
        return layers.noAutoUpdate == 1;
    case Layer::Medic:
        return layers.medicOff();
    }
    return false;
}

bool isOn(const update_status::Layers &layers, Layer layer)
{
    switch (layer) {
    case Layer::Service:
        return layers.serviceState != update_switch::NoAnswer && !isOff(layers, layer);
    case Layer::StartType:
        return layers.serviceStartType >= 0 && !isOff(layers, layer);
    case Layer::Policy:
        // An absent policy is on: Windows updates by itself without it.
        return !isOff(layers, layer);
    case Layer::Medic:
        return layers.medicPresent && (layers.medicStartType >= 0 || layers.medicStartValue >= 0)
            && !isOff(layers, layer);
    }
    return false;
}

QList<Layer> backOn(const update_status::Layers &now, const update_status::Layers *expected)
{
    QList<Layer> back;
    for (Layer layer : {Layer::Service, Layer::StartType, Layer::Policy, Layer::Medic}) {
        if ((!expected || isOff(*expected, layer)) && isOn(now, layer))
            back.append(layer);
    }
    return back;
}

QList<Line> statusLines(const update_status::Layers &layers)
{
    QList<Line> lines;
    lines.append({Texts::tr("Update service: %1, %2")
                      .arg(stateWord(layers.serviceState), startTypeWord(layers.serviceStartType)),
                  layers.serviceState == update_switch::Stopped && layers.serviceStartType == kDisabled});

    Line medic;
    medic.done = layers.medicOff();
    if (!layers.medicPresent)
        medic.text = Texts::tr("Update Medic: not on this system");
    else if (layers.medicWaitsForRestart())
        medic.text = Texts::tr("Update Medic: %1 from the next restart").arg(startTypeWord(layers.medicStartValue));
    else
        medic.text = Texts::tr("Update Medic: %1")
                         .arg(startTypeWord(layers.medicStartType >= 0 ? layers.medicStartType : layers.medicStartValue));
    lines.append(medic);

    lines.append({layers.noAutoUpdate == 1 ? Texts::tr("Policy: automatic updates off")
                                           : Texts::tr("Policy: automatic updates on"),
                  layers.noAutoUpdate == 1});
    return lines;
}

QString reversalLine(const QList<Layer> &layers)
{
    QStringList changed;
    for (Layer layer : layers) {
        switch (layer) {
        case Layer::Service:
            changed.append(Texts::tr("the update service runs"));
            break;
        case Layer::StartType:
            changed.append(Texts::tr("its start type is no longer disabled"));
            break;
        case Layer::Policy:
            changed.append(Texts::tr("the policy is off"));
            break;
        case Layer::Medic:
            changed.append(Texts::tr("Update Medic is enabled"));
            break;
        }
    }
    return Texts::tr("Windows switched updates back on: %1. \"Disable\" switches them off again.")
        .arg(changed.join(QStringLiteral(", ")));
}

} // namespace update_watch
