#pragma once
// Files the game writes for the player (the preferences, saved levels, the editor's draft):
// written so that a crash, a kill or a power loss leaves either the old file or the new one,
// never half of either; and a damaged one set aside for inspection instead of written over.

#include "runtime/Result.h"

#include <string>
#include <string_view>

namespace gh {

/// Writes `text` to `file` through a temporary file of its own beside it (two programs writing
/// one file never write into each other's), flushed to the disk before it replaces the file,
/// and the folder flushed after the rename. Creates the folder when needed. When anything
/// fails, the reason, and the old file left as it was.
Result<> writeFileAtomically(const std::string& file, std::string_view text);

/// Moves a damaged file aside as <file>.bad, or the first free <file>.bad.N when earlier copies
/// are kept there already (the last number is reused once all are taken). The name it went
/// to, or why it could not be moved.
Result<std::string> setFileAside(const std::string& file);

} // namespace gh
