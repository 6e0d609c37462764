#include "torveld3/sound.h"

#include <cmath>
#include <string>

#include "platform/sys.h"
#include "torveld3/state.h"

namespace torveld3 {

namespace {

std::string N(int k) { return G.NoteText(k); }

// A chord broken upwards: the first note sets the length.
void Chord(const char* length, int note, int third) {
    SysPlay(std::string(length) + "n" + N(note));
    SysPlay("n" + N(note + third));
    SysPlay("n" + N(note + 7));
    SysPlay("n" + N(note + 12));
}

// The music tempo follows the fall speed: 128 at 0.3 s, faster below.
void PlayTempo() {
    double t = std::nearbyint((0.3 - static_cast<double>(G.FallInterval)) * 127.0 / 0.5 + 128.0);
    if (t > 255.0) t = 255.0;
    if (t < 128.0) t = 128.0;
    // The number conversion of the DOS program leaves a blank for the sign.
    SysPlay("MBL64t " + std::to_string(static_cast<int>(t)));
}

void PlayEffect(int effect, int note) {
    switch (effect) {
        case 0: SysPlay("MBL64"); break;
        case 1: SysPlay("O1L64A>A>A>A"); break;
        case 2: SysPlay("O6L64A<A<A<A<A"); break;
        case 3: SysPlay("O1L32CEG >>C<< CEG >>E<< CEG >>G<< CEG >>>C<<<"); break;
        case 4: SysPlay("O1L64CEG >>>>C<<<< CEG >>>G<<< CEG >>>E<<< CEG >>>C<<<"); break;
        case 5: SysPlay("O2L16 CE-G>C<BAB"); break;
        case 6:
            SysPlay("O1L32 E-GB->E-GB->E-GB->E-GB->E-GB->E-");
            SysPlay("O1L32 FA>C FA>C FA>C FA>C FA>C F");
            SysPlay("O1L32 E-GB->E-GB->E-GB->E-GB->E-GB->E-");
            break;
        case 7: SysPlay("O1L64 FA>C FA>C FA>C FA>C FA>C F"); break;
        case 8: SysPlay("MBO1L64 FA>C L4N0L64FA>C L4N0L64<<B>DF+B"); break;
        case 9: Chord("L32", note, 4); break;
        case 10:
            SysPlay("o2L8 ge-l16DC<b>DL64C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C");
            break;
        case 11:
            SysPlay("O1L64Co1L8 <B B B> L12D L16C+ L12C+ <L16B L12B L16A+> "
                    "<L64B>B<B>B<B>B<B>B<B>B<B>B<B>B<B");
            break;
        case 12: Chord("L32", note, 3); break;
        case 13:
            SysPlay("L64n" + N(note));
            SysPlay("n" + N(note + 12));
            SysPlay("n" + N(note + 24));
            SysPlay("n" + N(note));
            SysPlay("n" + N(note + 12));
            SysPlay("n" + N(note + 24));
            break;
        case 14:
            SysPlay("L64n" + N(note + 12));
            SysPlay("n" + N(note));
            SysPlay("n" + N(note + 12));
            SysPlay("n" + N(note));
            break;
        case 15: SysPlay("L64n" + N(note)); break;
        case 16: SysPlay("MBo1L64AL8FL16GL8FL16GL8A>L16CL8DL16CL6F"); break;
        case 17: SysPlay("L64n" + N(note) + "n" + N(note + 13)); break;
        case 18: SysPlay("MBl32o1a>a>a>a<a<a<a<a"); break;
        case 19: SysPlay("MBl32n7n6n5n4n3n2n1"); break;
        case 20: SysPlay("MBl32n1n2n3n4n5n6n7"); break;
        case 21: SysPlay("MBl64n80n79n78n77n76n75n74n73n72"); break;
        case 22: SysPlay("MBl64 o5bagfedc <bagfedc <<bagfedc"); break;
        case 23: SysPlay("MBl64n1n13n1n13n1n13 l64o1f>>a>>c>>e"); break;
        case 24: SysPlay("MBl16o3n0 l64f#g l16n0 l64f#g l16n0 l64f#g l16n0 l64f#g"); break;
        case 25:
            SysPlay("t255O6L64e");
            PlayTempo();
            break;
        case 26: PlayTempo(); break;
        case 27: {
            static const char* const kRun[] = {"L16n", "n", "n", "n"};
            static const int kNotes[] = {24, 26, 28, 29};
            for (int k = 1; k <= note && k <= 4; ++k) SysPlay(kRun[k - 1] + N(kNotes[k - 1]));
            break;
        }
        case 28: SysPlay("L64n" + N(note) + "n" + N(note + 8)); break;
        default: break;
    }
}

}  // namespace

void BuildNoteText() {
    for (int k = 0; k <= 84; ++k) G.NoteText(k) = std::to_string(k);
}

void PlaySound(int effect, int note) {
    if (G.SoundOn == 0) return;
    PlayEffect(effect, note);
}

void PlayTone(int frequency_hz) {
    if (G.SoundOn != 1) return;
    SysSound(frequency_hz, 0.1);
}

}  // namespace torveld3
