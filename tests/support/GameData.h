#pragma once
#include <string>

namespace testsupport {

// Points the game at the built package (build/Resources: the real catalogue) and a scratch files
// directory, once per process, and loads every avatar item. The databases, the item dictionary
// and the profile cache are process-wide, as on a device, so every test of a binary shares them.
void useBuiltGameData();
// Empties the scratch metadata store, for a test that starts as a first run.
void clearMetadata();
// Waits for the profile's saves on their way (the save worker), so the store shows them.
void waitForSaves();
// The scratch files directory (ends in "/").
const std::string& gameDataFilesDirectory();

}  // namespace testsupport
