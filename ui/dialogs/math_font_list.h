// The installed math fonts the font boxes offer, looked up once per run: walking the
// installed families and reading their MATH tables takes long enough to be felt each time a
// dialog opens.
#pragma once

#include <string>
#include <vector>

namespace formulant {

// Installed families that are usable math fonts, each once, sorted ignoring case. The first
// call looks them up; every later call returns the same list.
const std::vector<std::u16string>& InstalledMathFonts();

}  // namespace formulant
