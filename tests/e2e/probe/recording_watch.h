#pragma once

#include <optional>
#include <string>

// Watching the end-to-end sink's recording while it grows. The sink writes
// each block of sound as soon as its time has come, so (moment of looking -
// seconds recorded) is least, and equal to the wall-clock time of position
// 0, just after a block has landed: a position in the file is a moment on
// the sink's own clock. Times are wall-clock seconds since the epoch.

// The time of position 0, from watching the file grow for `seconds`.
std::optional<double> RecordingOrigin(const std::string& path, double seconds);

// When the sound written after the call first stands above (or below) `db`
// over 20 ms, as it reached the file; nothing when `seconds` pass first.
// Every 20 ms of what was written since the last look is examined, 2 ms
// apart, so that the crossing's place in the file is found however much
// came at once. A copier of the sink's pipe that stalls, or a watcher that
// waits for a processor, delays when the sound reaches the file and when it
// is seen there, but not where it lies in the file: placed on the sink's
// clock (the least (look - recorded) since the call), it would have reached
// the file at most a block later than that, and the answer is never later.
std::optional<double> AwaitLevel(const std::string& path, bool above, double db, double seconds);

// Copies the sink's pipe `fifo` into the file at `path`, appending, until
// the sink closes it. The pipe's buffer is first made as large as the
// system allows (1 MiB by default: 5 s of the recording), so that a copier
// kept from a processor for a while delays the sound's landing in the file
// rather than making the sink drop it, which would shift every position
// after it. False when either cannot be opened or the file cannot be
// written.
bool CopySinkPipe(const std::string& fifo, const std::string& path);
