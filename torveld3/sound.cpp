#include "torveld3/sound.h"

#include <cmath>
#include <string>
#include <vector>

#include "general/general.h"
#include "platform/sys.h"
#include "torveld3/state.h"

namespace torveld3 {

namespace {

// The play-string text of note k.
std::string Note(int k) { return G.NoteText(k); }

using Strings = std::vector<std::string>;

// A chord broken upwards: the first note sets the length.
Strings Chord(const char* length, int note, int third) {
    return {length + ("n" + Note(note)), "n" + Note(note + third), "n" + Note(note + 7),
            "n" + Note(note + 12)};
}

// "MBL64t 200": the tempo written with the blank of its sign.
std::string TempoString() { return "MBL64t" + general::NumberText(EffectTempo()); }

}  // namespace

int EffectTempo() {
    double t = std::nearbyint((0.3 - static_cast<double>(G.FallInterval)) * 127.0 / 0.5 + 128.0);
    if (t > 255.0) t = 255.0;
    if (t < 128.0) t = 128.0;
    return static_cast<int>(t);
}

std::vector<std::string> EffectStrings(int effect, int note) {
    switch (effect) {
        case 0:
            return {"MBL64"};
        case 1:
            return {"O1L64A>A>A>A"};
        case 2:
            return {"O6L64A<A<A<A<A"};
        case 3:
            return {"O1L32CEG >>C<< CEG >>E<< CEG >>G<< CEG >>>C<<<"};
        case 4:
            return {"O1L64CEG >>>>C<<<< CEG >>>G<<< CEG >>>E<<< CEG >>>C<<<"};
        case 5:
            return {"O2L16 CE-G>C<BAB"};
        case 6:
            return {"O1L32 E-GB->E-GB->E-GB->E-GB->E-GB->E-", "O1L32 FA>C FA>C FA>C FA>C FA>C F",
                    "O1L32 E-GB->E-GB->E-GB->E-GB->E-GB->E-"};
        case 7:
            return {"O1L64 FA>C FA>C FA>C FA>C FA>C F"};
        case 8:
            return {"MBO1L64 FA>C L4N0L64FA>C L4N0L64<<B>DF+B"};
        case 9:
            return Chord("L32", note, 4);
        case 10:
            return {"o2L8 ge-l16DC<b>DL64C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C"};
        case 11:
            return {
                "O1L64Co1L8 <B B B> L12D L16C+ L12C+ <L16B L12B L16A+> "
                "<L64B>B<B>B<B>B<B>B<B>B<B>B<B>B<B"};
        case 12:
            return Chord("L32", note, 3);
        case 13:
            return {"L64n" + Note(note), "n" + Note(note + 12), "n" + Note(note + 24),
                    "n" + Note(note),    "n" + Note(note + 12), "n" + Note(note + 24)};
        case 14:
            return {"L64n" + Note(note + 12), "n" + Note(note), "n" + Note(note + 12), "n" + Note(note)};
        case 15:
            return {"L64n" + Note(note)};
        case 16:
            return {"MBo1L64AL8FL16GL8FL16GL8A>L16CL8DL16CL6F"};
        case 17:
            return {"L64n" + Note(note) + "n" + Note(note + 13)};
        case 18:
            return {"MBl32o1a>a>a>a<a<a<a<a"};
        case 19:
            return {"MBl32n7n6n5n4n3n2n1"};
        case 20:
            return {"MBl32n1n2n3n4n5n6n7"};
        case 21:
            return {"MBl64n80n79n78n77n76n75n74n73n72"};
        case 22:
            return {"MBl64 o5bagfedc <bagfedc <<bagfedc"};
        case 23:
            return {"MBl64n1n13n1n13n1n13 l64o1f>>a>>c>>e"};
        case 24:
            return {"MBl16o3n0 l64f#g l16n0 l64f#g l16n0 l64f#g l16n0 l64f#g"};
        case 25:
            return {"t255O6L64e", TempoString()};
        case 26:
            return {TempoString()};
        case 27: {
            // A run of note blocks: one rising note for each of up to four.
            static const char* const kLead[] = {"L16n", "n", "n", "n"};
            static const int kNotes[] = {24, 26, 28, 29};
            Strings run;
            for (int k = 1; k <= note && k <= 4; ++k) run.push_back(kLead[k - 1] + Note(kNotes[k - 1]));
            return run;
        }
        case 28:
            return {"L64n" + Note(note) + "n" + Note(note + 8)};
        default:
            return {};
    }
}

void BuildNoteText() {
    for (int k = 0; k <= 84; ++k) G.NoteText(k) = std::to_string(k);
}

void PlaySound(int effect, int note) {
    if (G.SoundOn == 0) return;
    for (const std::string& music : EffectStrings(effect, note)) SysPlay(music);
}

void PlayTone(int frequency_hz) {
    if (G.SoundOn != 1) return;
    SysSound(frequency_hz, 0.1);
}

}  // namespace torveld3
