/*
 * Puts the calling thread under SCHED_FIFO at priority 3, reset on fork; the call's result is not
 * checked.
 */
#include "output/stream_thread_priority.h"

#include <pthread.h>
#include <sched.h>

namespace {

constexpr int STREAM_THREAD_PRIORITY = 3;

} // namespace

void RaiseThisThreadForStreaming()
{
    sched_param param{};
    param.sched_priority = STREAM_THREAD_PRIORITY;
    pthread_setschedparam(pthread_self(), SCHED_FIFO | SCHED_RESET_ON_FORK, &param);
}
