#pragma once

// Timers by number, each owned by a window, so that it stops when the
// window closes. Each elapsing raises a TimerTick of the timer's number.
// Event thread only.

// Repeats every `periodMs`; ticks that fall due while the program is busy
// may arrive as one. Starting a number again replaces what it did before.
void StartTimer(int window, int timer, int periodMs);

// Elapses once, `delayMs` from now, to within a millisecond or so rather
// than when the system finds convenient: for a moment the user was
// promised. Replaces what the number did before.
void StartSingleShotTimer(int window, int timer, int delayMs);

// Stops the timer; a tick already raised stays queued. Nothing happens for
// a number that is not running.
void StopTimer(int timer);
