#pragma once
// Finding a program to start, as a shell would: a name is looked for in the folders of the search
// path, a path is taken when it names an executable file.

#include <string>
#include <string_view>

namespace reader {

// The search path when the environment names none.
inline constexpr std::string_view kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

// The Skype program: `configured` when set, else the first of "skypeforlinux" and "skype" found
// in the folders of `searchPath` (colon-separated); empty when there is none.
std::string FindSkypeProgramOnPath(const std::string& configured, std::string_view searchPath);

}  // namespace reader
