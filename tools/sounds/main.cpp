// Writes every sound of the game into the resource directory: each clip is rendered by our
// synthesiser, given room and level by sox, and encoded to MP3 by lame.
//
//   quillora_sounds RESOURCES_DIR WORK_DIR
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/sounds/SoundScores.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "quillora_sounds: cannot run %s (install it with scripts/setup.sh)\n", argv[0]);
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "quillora_sounds: %s failed\n", argv[0]);
        return false;
    }
    return true;
}

long loopSamples(const sounds::Clip& clip) { return std::lround(clip.seconds * sounds::kSampleRate); }

// A loop is rendered twice and only its second turn kept: that turn starts with the echoes and
// ringing notes of the turn before it, exactly as it sounds when the player hears it go round.
std::vector<float> renderClip(const sounds::Clip& clip) {
    if (!clip.loop) return sounds::render(clip.notes, clip.seconds);
    double turn = loopSamples(clip) / static_cast<double>(sounds::kSampleRate);
    std::vector<sounds::Note> twice = clip.notes;
    for (sounds::Note note : clip.notes) {
        note.start += turn;
        twice.push_back(note);
    }
    return sounds::render(twice, 2 * turn);
}

std::vector<std::string> soxCommand(const sounds::Clip& clip, const std::string& in, const std::string& out) {
    std::vector<std::string> command{"sox", "-R", "-q", in, out};
    if (!clip.loop && clip.reverb > 0) command.insert(command.end(), {"pad", "0", "0.4"});
    if (clip.reverb > 0) command.insert(command.end(), {"reverb", std::to_string(clip.reverb)});
    if (clip.loop) command.insert(command.end(), {"trim", std::to_string(loopSamples(clip)) + "s"});
    // Music sits a little below the effects, so a click is heard over the street's tune.
    command.insert(command.end(), {"gain", "-n", clip.name.rfind("sound/bgm/", 0) == 0 ? "-4" : "-1"});
    return command;
}

bool makeClip(const sounds::Clip& clip, const fs::path& resources, const fs::path& work) {
    fs::path target = resources / clip.name;
    fs::path dry = work / (target.stem().string() + ".dry.wav");
    fs::path wet = work / (target.stem().string() + ".wav");
    std::vector<float> samples = renderClip(clip);
    sounds::normalize(samples, 0.7f);
    if (!sounds::writeWav(dry.string(), samples)) {
        std::fprintf(stderr, "quillora_sounds: cannot write %s\n", dry.c_str());
        return false;
    }
    fs::create_directories(target.parent_path());
    return run(soxCommand(clip, dry.string(), wet.string())) &&
           run({"lame", "--quiet", "-m", "m", "-b", "96", wet.string(), target.string()});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillora_sounds RESOURCES_DIR WORK_DIR\n");
        return 2;
    }
    fs::path resources = argv[1];
    fs::path work = argv[2];
    fs::create_directories(work);
    std::ofstream stamp(work / "sounds.stamp");
    for (const sounds::Clip& clip : sounds::allClips()) {
        if (!makeClip(clip, resources, work)) return 1;
        stamp << clip.name << '\n';
    }
    return stamp ? 0 : 1;
}
