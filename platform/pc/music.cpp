/*
 * Music strings are turned into timed steps of tone and silence; nothing is played here.
 * ParseMusic takes commands one at a time from a Reader, which also supplies their numbers and
 * dots, and uses Duration and Tone to work out the seconds. Octave, length, tempo and articulation
 * set by one command apply to those after it, and carry over to the next string through the
 * caller's MusicState.
 */
#include "platform/pc/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace platform {

// Twelve notes up doubles the frequency: note 46 gives 880 Hz, note 22 gives 220 Hz.
double NoteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 34) / 12.0); }

namespace {

// Eight dots already stretch a note about 25.6 times (1.5 to the power 8).
constexpr int kMostDots = 8;

// Holds only a view, so the music string must outlive the reader. Blanks are skipped before a
// command, number or dot, but not inside a number: "1 6" reads as 1, and the 6 is then taken as a
// command.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    // The next command character, blanks skipped, upper-cased; 0 at the end.
    char Next() {
        SkipBlanks();
        if (pos_ >= s_.size()) return 0;
        return static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_++])));
    }
    char Peek() {
        SkipBlanks();
        return pos_ < s_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_]))) : 0;
    }
    // Without a digit nothing but blanks is consumed, so the caller can fall back to a default or
    // reject the string.
    std::optional<int> Number() {
        SkipBlanks();
        if (pos_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[pos_]))) return std::nullopt;
        long v = 0;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            // Capping keeps a long run of digits from overflowing. The cap lies far above every
            // limit ParseMusic checks, so such a number is still rejected.
            v = std::min(v * 10 + (s_[pos_++] - '0'), 100000L);
        }
        return static_cast<int>(v);
    }
    // The dots after a length; more than kMostDots make the string invalid
    // (each lengthens the note by half: 40 would make it last for years).
    std::optional<int> Dots() {
        int n = 0;
        while (Peek() == '.') {
            Next();
            ++n;
        }
        if (n > kMostDots) return std::nullopt;
        return n;
    }

private:
    void SkipBlanks() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }
    std::string_view s_;
    std::size_t pos_ = 0;
};

// In seconds. At tempo 120 a length of 4 lasts 60 / 120 * 4 / 4 = 0.5; each dot multiplies by 1.5,
// so one dot gives 0.75 and two give 1.125.
double Duration(const MusicState& st, int length, int dots) {
    return 60.0 / st.tempo * 4.0 / length * std::pow(1.5, dots);
}

// Articulation splits the duration without changing its total: a normal 0.5 s note sounds for
// 0.4375 s and is silent for 0.0625 s.
MusicStep Tone(const MusicState& st, double frequency, double duration) {
    double part = 7.0 / 8.0;
    if (st.articulation == Articulation::kLegato) part = 1.0;
    if (st.articulation == Articulation::kStaccato) part = 3.0 / 4.0;
    return {frequency, duration * part, duration * (1.0 - part)};
}

}  // namespace

// All or nothing: work is done on copies, so a bad command late in the string leaves both state
// and steps untouched. New steps are appended; what steps already held stays.
bool ParseMusic(std::string_view music, MusicState& state, std::vector<MusicStep>& steps) {
    MusicState st = state;
    std::vector<MusicStep> out;
    Reader r(music);
    constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
    for (char c = r.Next(); c != 0; c = r.Next()) {
        if (c >= 'A' && c <= 'G') {
            // Counted from 0 here, while NoteFrequency counts from 1, hence the + 1 below. An A in
            // octave 4 is 48 + 9 = 57, passed as 58, which gives 1760 Hz.
            int note = st.octave * 12 + kSemitone[c - 'A'];
            const char accidental = r.Peek();
            if (accidental == '#' || accidental == '+') {
                r.Next();
                ++note;
            } else if (accidental == '-') {
                r.Next();
                --note;
            }
            // An accidental can leave the range: C- in octave 0 gives -1 and B# in octave 6 gives
            // 84.
            if (note < 0 || note > 83) return false;
            // A length written after the note holds for that note only; L changes the default.
            int length = st.length;
            if (const auto n = r.Number()) {
                if (*n < 1 || *n > 64) return false;
                length = *n;
            }
            const auto dots = r.Dots();
            if (!dots) return false;
            out.push_back(Tone(st, NoteFrequency(note + 1), Duration(st, length, *dots)));
            continue;
        }
        switch (c) {
            case 'O': {
                const auto n = r.Number();
                if (!n || *n > 6) return false;
                st.octave = *n;
                break;
            }
            case '>':
                // At the top or bottom octave a shift has no effect, whereas an O above 6 makes
                // the string invalid.
                st.octave = std::min(6, st.octave + 1);
                break;
            case '<':
                st.octave = std::max(0, st.octave - 1);
                break;
            case 'L': {
                const auto n = r.Number();
                if (!n || *n < 1 || *n > 64) return false;
                st.length = *n;
                break;
            }
            case 'N': {
                const auto n = r.Number();
                if (!n || *n > 84) return false;
                const auto dots = r.Dots();
                if (!dots) return false;
                const double d = Duration(st, st.length, *dots);
                // N0 is a rest of the current length. Other numbers already count from 1, so
                // nothing is added.
                out.push_back(*n == 0 ? MusicStep{0, 0, d} : Tone(st, NoteFrequency(*n), d));
                break;
            }
            case 'P': {
                const auto n = r.Number();
                if (!n || *n < 1 || *n > 64) return false;
                const auto dots = r.Dots();
                if (!dots) return false;
                // A pause is all silence, so articulation does not affect it. Unlike a note, P
                // must give its own length.
                out.push_back({0, 0, Duration(st, *n, *dots)});
                break;
            }
            case 'T': {
                const auto n = r.Number();
                if (!n || *n < 32 || *n > 255) return false;
                st.tempo = *n;
                break;
            }
            case 'M': {
                // An M at the end of the string reads 0 here and falls to the default case, so it
                // is invalid.
                switch (r.Next()) {
                    case 'N':
                        st.articulation = Articulation::kNormal;
                        break;
                    case 'L':
                        st.articulation = Articulation::kLegato;
                        break;
                    case 'S':
                        st.articulation = Articulation::kStaccato;
                        break;
                    case 'B':
                        st.background = true;
                        break;
                    case 'F':
                        st.background = false;
                        break;
                    default:
                        return false;
                }
                break;
            }
            default:
                return false;
        }
    }
    state = st;
    steps.insert(steps.end(), out.begin(), out.end());
    return true;
}

}  // namespace platform
