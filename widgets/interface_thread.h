#pragma once

#include <QObject>

#include <functional>

// For operation workers, which must never touch a widget themselves: runs
// `call` later on the thread of `context` (a page or any widget: the
// interface thread), without waiting for it. The call is dropped when
// `context` is destroyed first. The button's wait loop runs such calls
// while the operation goes on.
void PostToInterfaceThread(QObject *context, std::function<void()> call);
