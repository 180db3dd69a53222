// The shared steps of the random choosers: a uniform index and a template made at an object's place.
#pragma once

#include <random>
#include <string>

#include "engine/runtime/Engine.h"

// A uniform index below count; the generator is seeded on first use from seed, or from the run's seed when 0.
int randomIndex(std::mt19937& random, bool& seeded, unsigned seed, size_t count);
// Names a random choice made (the menu's background, the game's backdrop) in the log and in the published state
// "randomChoices", so runs of the same seed can be compared from outside, native or in a browser.
void reportChoice(const std::string& what, int index);
// Copies a template beside the object (under its parent) at its world position and turning.
engine::SceneObject* instantiateAt(const std::string& templateName, const engine::SceneObject& place);
