#pragma once
// The SDL backend's reader of the shipped data.
//   implements: read and isFile through SDL_RWops, which opens files on a desktop or in a
//   browser's file system and an Android package's assets (a relative path) alike.
// SDL headers stay out of this file: SdlBackend.h includes it.

#include "runtime/FileReader.h"

namespace gh {

class SdlFileReader final : public FileReader {
public:
    [[nodiscard]] std::optional<std::string> read(const std::string& file, size_t limit = kWholeFile) const override;
    [[nodiscard]] bool isFile(const std::string& file) const override;
};

} // namespace gh
