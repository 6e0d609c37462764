// The target word spelt in full: the sparks, then the next word.
#pragma once

namespace torveld3 {

// Two sparks run towards each other across the word until a key is pressed;
// then the next unused word is picked.
void RunWordCompletion();

}  // namespace torveld3
