#pragma once
// The tool's name and version, as the files it writes name it ("TAVU 1.0.0").
// The build sets TAVU_VERSION from the project's version.
namespace tavu {

inline constexpr const char* kToolVersion = "TAVU " TAVU_VERSION;

}  // namespace tavu
