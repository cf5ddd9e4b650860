#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The sound layer: numbered slots, each empty or holding one sound decoded
// completely to 16-bit PCM, with its own playback frequency and volume.
// Every call comes from the program's one thread; the output mixes the
// playing slots on its own thread. No call throws.

using SlotNumber = std::uint32_t;

// Opens the system's default sound output. True when ready (also when it was
// ready already). Also makes Ogg Vorbis decoding available to loads.
bool InitSoundOutput();

// Loads a sound from `length` bytes at `address` into `slot`: a RIFF/WAVE
// image when the block begins with "RIFF", otherwise one Ogg Vorbis stream of
// exactly `length` bytes. Nothing is read outside the block and the caller's
// memory is not kept. On success the slot's previous sound is stopped and
// replaced, and the new one stays stopped at its own sample rate and full
// level; on failure the slot is left exactly as it was.
bool LoadSlotFromMemory(SlotNumber slot, const void* address, std::size_t length);

// Plays the slot's sound from its first frame, looping without a gap, at
// `volume` (0..100, clamped). False on an empty slot.
bool PlaySlotLooped(SlotNumber slot, int volume);

// True while the slot holds a sound, playing or stopped.
bool SlotIsLoaded(SlotNumber slot);

// Frames per second at which the sound is consumed; pitch and speed scale
// with hz / the sound's own rate. Nothing happens on an empty slot, nor for
// hz <= 0, which would consume no frames. The output steps through a sound
// in 1/4096ths of an output frame, so a rate is met to within about 6 Hz on
// a 48 kHz output: 100 Hz plays at 105.5 Hz there.
void SetSlotFrequency(SlotNumber slot, int hz);

// Volume 0..100 (clamped) through the attenuation table. Nothing happens on
// an empty slot.
void SetSlotVolume(SlotNumber slot, int volume);

// Stops the sound at once and empties the slot. Nothing happens on an empty
// slot.
void ReleaseSlot(SlotNumber slot);

// When a change of level is heard while the output plays: after what the
// output already holds ahead (up to 0.6 s on a sound server's stream), at
// no cost, from the start of the output's next mixing step and spread over
// it, or at once, by rendering what it holds again.
enum class LevelHeard { AfterWhatIsHeld, AtOnce };

// A stage of gain after the slots' volumes, for fading several slots
// together: each slot's volume is multiplied by `level` (0 silent to 1
// full, clamped). The level belongs to the slot numbers, not to what they
// hold, so a sound loaded and played there later plays at it too, and the
// volume a slot is given stays its own. Every slot starts at 1.
void SetSlotsLevel(std::span<const SlotNumber> slots, float level, LevelHeard heard);

// Without a sound server at start-up the output is OpenAL Soft's own
// device (a sound card), and the desktop's sound server is looked for about
// once a second meanwhile. Once one has answered, this moves every slot
// there, the playing ones going on from where they were, and closes the
// device; it returns true then. Otherwise it does nothing and costs next to
// nothing: call it after every event.
bool MoveToLateSoundServer();

// Releases every slot and closes the output. Nothing happens when the output
// was never opened.
void ShutdownSoundOutput();
