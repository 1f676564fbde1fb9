// The tool's commands; each throws ToolError on a file it cannot read or write.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace orb::orbassets {

void List(const std::filesystem::path& file, bool json, std::ostream& out);
void Extract(const std::filesystem::path& file, const std::filesystem::path& dir, std::ostream& out);
void Pack(const std::filesystem::path& manifest, const std::filesystem::path& output, std::ostream& out);

}  // namespace orb::orbassets
