// Measures the end-to-end tests' recording (see raw_recording.h) from the
// shell. Positions are seconds from the recording's start; END stands for
// wherever the recording has got to. Prints its answer on stdout; exits 1
// when there is no answer (no takeover found), 2 on a usage or read error.
//
//   recording_probe seconds FILE
//       seconds recorded so far
//   recording_probe origin FILE
//       the wall-clock time (seconds since the epoch) at which position 0 was
//       written: a moment T lies at position T - origin
//   recording_probe onsets FILE FROM TO [HIGHPASS_HZ [THRESHOLD_DB [HOLD]]]
//       positions where the sound (high-passed when HIGHPASS_HZ > 0) rises
//       to THRESHOLD_DB (-30) after HOLD seconds (0.1) below it
//   recording_probe quiet-from FILE FROM TO [THRESHOLD_DB]
//       the position from which everything stays below THRESHOLD_DB (-50)
//   recording_probe band FILE FROM TO LOW HIGH [side]
//       RMS in dB of the band LOW..HIGH Hz (0 leaves a side open), of what
//       both channels carry or, with "side", of what differs between them
//   recording_probe levels FILE FROM TO WINDOW
//       the RMS in dB of each whole WINDOW seconds from FROM, as
//       "POSITION DB", one a line
//   recording_probe bend FILE FROM TO
//       the largest second difference of successive samples, in dB: a step
//       in the sound (a click) shows as a bend far above what its tones make
//   recording_probe tone FILE FROM TO HZ
//       the tone's level in dB and its prominence over the spectrum beside it
//   recording_probe takeover FILE FROM TO OLD_HZ NEW_HZ
//       the position where the tone at NEW_HZ takes over from OLD_HZ
//   recording_probe await FILE above|below DB SECONDS
//       watches the recording grow, every 2 ms, until 20 ms of sound written
//       since the call have an RMS above (or below) DB; prints the wall-clock
//       time (seconds since the epoch) at which the sink played them (see
//       recording_watch.h); exits 1 when SECONDS pass first
//   recording_probe record FIFO FILE
//       copies the sink's pipe into FILE as it comes, until the sink closes
//       it (see recording_watch.h)
//   recording_probe dropouts FILE FROM TO [MIN_MS [ENTRY_DB]]
//       every run of exact digital silence of at least MIN_MS (5) ms that
//       cuts off a sound of at least ENTRY_DB (-70) dB, as "POSITION LENGTH"
//       in seconds, one a line; nothing when there is none
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "raw_recording.h"
#include "recording_watch.h"
#include "signal_measures.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: recording_probe seconds|origin FILE\n"
                 "       recording_probe onsets FILE FROM TO [HIGHPASS_HZ [THRESHOLD_DB [HOLD]]]\n"
                 "       recording_probe quiet-from FILE FROM TO [THRESHOLD_DB]\n"
                 "       recording_probe band FILE FROM TO LOW HIGH [side]\n"
                 "       recording_probe levels FILE FROM TO WINDOW\n"
                 "       recording_probe tone FILE FROM TO HZ\n"
                 "       recording_probe takeover FILE FROM TO OLD_HZ NEW_HZ\n"
                 "       recording_probe await FILE above|below DB SECONDS\n"
                 "       recording_probe record FIFO FILE\n"
                 "       recording_probe dropouts FILE FROM TO [MIN_MS [ENTRY_DB]]\n");
    return 2;
}

std::optional<double> Number(const char* text)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0')
        return std::nullopt;
    return value;
}

// Optional argument `index`, or `fallback` when it is not given.
std::optional<double> NumberOr(int argc, char** argv, int index, double fallback)
{
    return index < argc ? Number(argv[index]) : std::optional<double>(fallback);
}

struct Span {
    double from = 0;
    std::vector<double> sound;
};

// Reads FROM and TO (a number or END) and the sound between them.
std::optional<Span> ReadSpan(const std::string& path, const char* fromText, const char* toText, Mix mix)
{
    const auto from = Number(fromText);
    const auto recorded = RecordedSeconds(path);
    if (!from || !recorded)
        return std::nullopt;
    const auto to = std::string(toText) == "END" ? recorded : Number(toText);
    if (!to)
        return std::nullopt;
    auto sound = ReadMixed(path, *from, *to, mix);
    if (!sound)
        return std::nullopt;
    return Span{*from, std::move(*sound)};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string command = argv[1], path = argv[2];

    if (command == "seconds" || command == "origin") {
        const auto value = command == "seconds" ? RecordedSeconds(path) : RecordingOrigin(path, 0.4);
        if (!value)
            return Usage();
        std::printf("%.6f\n", *value);
        return 0;
    }
    if (command == "record" && argc == 4)
        return CopySinkPipe(path, argv[3]) ? 0 : 2;
    if (command == "await" && argc == 6) {
        const std::string direction = argv[3];
        const auto db = Number(argv[4]), seconds = Number(argv[5]);
        if ((direction != "above" && direction != "below") || !db || !seconds)
            return Usage();
        const auto at = AwaitLevel(path, direction == "above", *db, *seconds);
        if (!at)
            return 1;
        std::printf("%.6f\n", *at);
        return 0;
    }
    if (argc < 5)
        return Usage();
    const Mix mix = command == "band" && argc == 8 && std::string(argv[7]) == "side" ? Mix::Side : Mix::Mid;
    const auto span = ReadSpan(path, argv[3], argv[4], mix);
    if (!span) {
        std::fprintf(stderr, "recording_probe: nothing to read in %s from %s to %s\n", path.c_str(), argv[3], argv[4]);
        return 2;
    }

    if (command == "onsets") {
        const auto highPass = NumberOr(argc, argv, 5, 0), threshold = NumberOr(argc, argv, 6, -30),
                   hold = NumberOr(argc, argv, 7, 0.1);
        if (!highPass || !threshold || !hold)
            return Usage();
        const auto sound = *highPass > 0 ? BandPassed(span->sound, RECORDING_RATE, *highPass, 0) : span->sound;
        for (const double at : Onsets(sound, RECORDING_RATE, *threshold, *hold))
            std::printf("%.4f\n", span->from + at);
        return 0;
    }
    if (command == "quiet-from") {
        const auto threshold = NumberOr(argc, argv, 5, -50);
        if (!threshold)
            return Usage();
        std::printf("%.4f\n", span->from + QuietFrom(span->sound, RECORDING_RATE, *threshold));
        return 0;
    }
    if (command == "band" && (argc == 7 || (argc == 8 && mix == Mix::Side))) {
        const auto low = Number(argv[5]), high = Number(argv[6]);
        if (!low || !high)
            return Usage();
        std::printf("%.2f\n", RmsDb(BandPassed(span->sound, RECORDING_RATE, *low, *high)));
        return 0;
    }
    if (command == "levels" && argc == 6) {
        const auto window = Number(argv[5]);
        if (!window || *window <= 0)
            return Usage();
        const std::vector<double> levels = WindowRmsDb(span->sound, RECORDING_RATE, *window);
        for (std::size_t i = 0; i < levels.size(); ++i)
            std::printf("%.4f %.2f\n", span->from + static_cast<double>(i) * *window, levels[i]);
        return 0;
    }
    if (command == "bend" && argc == 5) {
        std::printf("%.2f\n", LargestBendDb(span->sound));
        return 0;
    }
    if (command == "tone" && argc == 6) {
        const auto hz = Number(argv[5]);
        if (!hz || *hz <= 0)
            return Usage();
        std::printf("%.2f %.2f\n", ToneLevelDb(span->sound, RECORDING_RATE, *hz),
                    ToneProminenceDb(span->sound, RECORDING_RATE, *hz));
        return 0;
    }
    if (command == "dropouts" && argc <= 7) {
        const auto minMs = NumberOr(argc, argv, 5, 5), entryDb = NumberOr(argc, argv, 6, -70);
        const auto side = ReadSpan(path, argv[3], argv[4], Mix::Side);
        if (!minMs || *minMs <= 0 || !entryDb || !side)
            return Usage();
        for (const SilentRun& run :
             DigitalSilences(span->sound, side->sound, RECORDING_RATE, *minMs / 1000.0, *entryDb))
            std::printf("%.4f %.4f\n", span->from + run.at, run.length);
        return 0;
    }
    if (command == "takeover" && argc == 7) {
        const auto oldHz = Number(argv[5]), newHz = Number(argv[6]);
        if (!oldHz || !newHz || *oldHz <= 0 || *newHz <= 0)
            return Usage();
        const auto at = ToneTakeover(span->sound, RECORDING_RATE, *oldHz, *newHz);
        if (!at) {
            std::printf("none\n");
            return 1;
        }
        std::printf("%.4f\n", span->from + *at);
        return 0;
    }
    return Usage();
}
