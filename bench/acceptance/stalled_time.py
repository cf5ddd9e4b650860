#!/usr/bin/python3
"""How much of some processes' CPU time was really time the machine stood still.

On a virtual machine the host now and then stops a virtual CPU for tens of
milliseconds. The guest does not see it happen: the thread that was running
keeps the CPU, and the kernel charges the whole stop to it as run time. One
such stop of 80 ms charged to a thread that otherwise runs 5 ms a second
swamps what the thread costs, so a program's figure then says more about the
host than about the program.

A stop does show in the timers, though: a timer cannot fire while its CPU is
stopped, so it fires late, and the CPU stood still (or at least ran nothing
that could take an interrupt) from when the timer fell due until it fired.
While any thread runs, the scheduler's tick is armed every few milliseconds,
so a stop during a run makes the tick late; a stop that began less than one
tick before the tick fell due is missed, so this undercounts slightly.

Input: `perf script` output of sched:sched_switch, timer:hrtimer_start and
timer:hrtimer_expire_entry, recorded on all CPUs (perf record -a).
Arguments: the output file, then one LABEL=PID[,PID...] per group.
Prints one line per group: LABEL, the group's run time and the part of it
that fell inside a stop, both as % of one core over the recording, then one
line "stopped CPU0% CPU1% ..." with how much of the time each CPU stood still.
"""

import collections
import re
import sys

# A timer later than this marks a stop; ordinary lateness is tens of
# microseconds.
LATE_THRESHOLD_NS = 1_000_000

EVENT = re.compile(r"^\s*.+?\s+(\d+)/(\d+)\s+\[(\d+)\]\s+([\d.]+):\s+(\S+):\s+(.*)$")
FIELD = re.compile(r"(\w+)=(\S+)")


def merged(intervals):
    """The union of INTERVALS as sorted, disjoint (start, end) pairs."""
    out = []
    for start, end in sorted(intervals):
        if out and start <= out[-1][1]:
            out[-1] = (out[-1][0], max(out[-1][1], end))
        else:
            out.append((start, end))
    return out


def read(path):
    """Runs per thread, stops per CPU, the thread-to-process map and the span."""
    runs = collections.defaultdict(list)  # tid -> [(cpu, start, end)]
    running = {}  # cpu -> (tid, since)
    due = {}  # hrtimer address -> expiry, ns of the monotonic clock
    stops = collections.defaultdict(list)  # cpu -> [(start, end)], s of perf's clock
    process = {}  # tid -> pid
    first = last = None
    with open(path, encoding="utf-8", errors="replace") as text:
        for line in text:
            event = EVENT.match(line)
            if not event:
                continue
            pid, tid, cpu, stamp, name, rest = event.groups()
            cpu, stamp = int(cpu), float(stamp)
            process[int(tid)] = int(pid)
            first = stamp if first is None else first
            last = stamp
            fields = dict(FIELD.findall(rest))
            if name == "sched:sched_switch":
                if cpu in running:
                    thread, since = running[cpu]
                    runs[thread].append((cpu, since, stamp))
                running[cpu] = (int(fields["next_pid"]), stamp)
            elif name == "timer:hrtimer_start":
                due[fields["hrtimer"]] = int(fields["expires"])
            elif name == "timer:hrtimer_expire_entry":
                expiry = due.get(fields["hrtimer"])
                if expiry is None:
                    continue
                # The timer's own clock and perf's differ by an offset, so
                # the lateness is measured on the one and laid onto the
                # other backwards from the moment the timer fired.
                late = int(fields["now"]) - expiry
                if late > LATE_THRESHOLD_NS:
                    stops[cpu].append((stamp - late / 1e9, stamp))
    for cpu, (thread, since) in running.items():
        runs[thread].append((cpu, since, last))
    stops = {cpu: merged(spans) for cpu, spans in stops.items()}
    span = (last - first) if first is not None else 0.0
    return runs, stops, process, span


def overlap(spans, start, end):
    return sum(max(0.0, min(end, b) - max(start, a)) for a, b in spans if a < end and b > start)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: stalled_time.py PERF_SCRIPT_OUTPUT LABEL=PID[,PID...]...")
    runs, stops, process, span = read(sys.argv[1])
    if span <= 0:
        sys.exit("stalled_time.py: no events in " + sys.argv[1])
    for group in sys.argv[2:]:
        label, _, pids = group.partition("=")
        wanted = {int(p) for p in pids.split(",") if p}
        ran = stalled = 0.0
        for thread, pieces in runs.items():
            if thread == 0 or process.get(thread) not in wanted:
                continue
            for cpu, start, end in pieces:
                ran += end - start
                stalled += overlap(stops.get(cpu, []), start, end)
        print(f"{label} {100 * ran / span:.3f} {100 * stalled / span:.3f}")
    cpus = range(max(stops, default=-1) + 1)
    shares = [100 * sum(b - a for a, b in stops.get(cpu, [])) / span for cpu in cpus]
    print("stopped " + " ".join(f"{share:.1f}" for share in shares))


if __name__ == "__main__":
    main()
