/* Watches for the machine standing still: sleeps 2 ms at a time, at a
 * real-time priority above every sound thread where the system grants it,
 * and prints each sleep that ended 20 ms or more late. A virtual machine's
 * host can stop all of its CPUs at once, and then every thread of every
 * program stops with them, the sound server's and this one's alike.
 *
 * Usage: stall_witness
 * One line per late sleep, until killed: "START LATE_MS", START being when
 * the sleep began on the raw monotonic clock in seconds modulo 100000, the
 * clock and form of PipeWire's log stamps, LATE_MS how late it ended. */
#define _GNU_SOURCE
#include <sched.h>
#include <stdio.h>
#include <time.h>

static double RawSeconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC_RAW, &now);
    return (double)(now.tv_sec % 100000) + now.tv_nsec * 1e-9;
}

int main(void)
{
    const struct sched_param param = {.sched_priority = 50};
    /* Refused without the right, the watch still sees long stops: an
     * ordinary thread that wakes is run within milliseconds. */
    sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param);
    const struct timespec nap = {0, 2000000};
    for (;;) {
        const double began = RawSeconds();
        nanosleep(&nap, NULL);
        double late = RawSeconds() - began - 0.002;
        if (late < -50000.0) {
            late += 100000.0; /* the clock's seconds wrapped */
        }
        if (late >= 0.020) {
            printf("%.6f %.1f\n", began, late * 1000.0);
            fflush(stdout);
        }
    }
}
