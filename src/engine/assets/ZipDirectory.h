// The central directory of a zip archive, read apart from PhysicsFS (which reads members without checking them):
// the CRC-32 of every member, so that a member damaged in the archive is found when it is read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct SDL_RWops;

namespace engine::assets {

// Member paths ("tavrel/0.txt") to the CRC-32 of their uncompressed bytes; folders are left out.
using MemberChecksums = std::map<std::string, std::uint32_t, std::less<>>;

// The checksums of the archive read from stream (left open, its position moved); nothing, with why in error, when the
// end record or the central directory cannot be found or read.
std::optional<MemberChecksums> readMemberChecksums(SDL_RWops* stream, std::string& error);

}  // namespace engine::assets
