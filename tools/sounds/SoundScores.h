#pragma once
#include <string>
#include <vector>

#include "tools/sounds/Synth.h"

namespace sounds {

// One generated sound file of the game.
struct Clip {
    std::string name;  // resource name: "sound/sfx/generic_click.mp3"
    std::vector<Note> notes;
    double seconds;  // length; for a loop, the length of one turn
    bool loop;       // rendered so that its end runs seamlessly into its start
    int reverb;      // sox reverberance 0..100; 0 for a dry clip
};

// Every sound the game plays: the interface and minigame effects and the scenes' music.
std::vector<Clip> allClips();

}  // namespace sounds
