#pragma once

// Real-time priority for the thread that feeds the sound server, when the
// system grants it (to root, or to a user with a real-time limit): low,
// beneath the sound server's own threads, but above every ordinary process,
// so that busy programs cannot keep the mix from being refilled in time.
// A refusal leaves the thread as it is, and the stream's buffer alone
// covers the delays. Called on the thread to raise; a child process the
// program starts does not inherit the priority.
void RaiseThisThreadForStreaming();
