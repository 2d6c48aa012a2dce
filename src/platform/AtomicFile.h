#pragma once

#include <string>
#include <string_view>

namespace rudoridavu {

// Replaces the file at path with bytes as one step: a temporary file in the
// same folder is written, flushed to disk and renamed over the old one, so a
// crash or a full disk leaves either the old file or the new one, never half
// of either. False with a reason naming the path; the old file is then untouched.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace rudoridavu
