#include "toolkit/timer.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>

#include "toolkit/event_queue.h"
#include "toolkit/window_registry.h"

// Each timer is a child of its window, so it stops when the window closes.
static std::map<int, QPointer<QTimer>> timers;

static QTimer* MakeTimer(int window, int timer)
{
    QWidget* owner = FindWindow(window);
    if (owner == nullptr)
        return nullptr;
    StopTimer(timer);
    auto* made = new QTimer(owner);
    QObject::connect(made, &QTimer::timeout, made, [timer] { QueueEvent(EventKind::TimerTick, timer); });
    timers[timer] = made;
    return made;
}

void StartTimer(int window, int timer, int periodMs)
{
    if (periodMs <= 0)
        return;
    QTimer* made = MakeTimer(window, timer);
    if (made == nullptr)
        return;
    // A coarse timer lets the system bundle wake-ups; a clock that shows
    // seconds does not need better than a few milliseconds.
    made->setTimerType(Qt::CoarseTimer);
    made->setInterval(periodMs);
    made->start();
}

void StartSingleShotTimer(int window, int timer, int delayMs)
{
    QTimer* made = MakeTimer(window, timer);
    if (made == nullptr)
        return;
    made->setTimerType(Qt::PreciseTimer);
    made->setSingleShot(true);
    made->setInterval(delayMs > 0 ? delayMs : 0);
    made->start();
}

void StopTimer(int timer)
{
    const auto it = timers.find(timer);
    if (it == timers.end())
        return;
    delete it->second.data();
    timers.erase(it);
}
