// The work file ~KELVAN.TMP and the final swap of the poll buffer.
//
// Two runs in the same directory share the name ~KELVAN.TMP. Each run makes a fresh work
// file and holds it (platform/temp_file.h) from right after its creation until after it
// has been renamed over the poll buffer or removed, and renames only while the name still
// names the file it wrote: so a run never removes, writes or renames another run's work
// file, and one that nobody holds is a leftover.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/replacement.h"
#include "platform/temp_file.h"

namespace kvn {

inline constexpr std::string_view kWorkFileName = "~KELVAN.TMP";

// Makes a fresh work file at `path` and holds it (see TempFile::Named; the poll buffer
// itself under that name is never removed). It gets the owner, group and mode of the
// poll buffer `poll`, as it is to take its place.
TempFile CreateWorkFile(const std::string& path, const FileReplacement& poll);

// Puts the complete, flushed work file in the place of the poll buffer (see
// ReplaceWithFile). Nothing is renamed when the name no longer names the work file (2),
// nor over a buffer the user may not write (5, as in a read-only directory), nor over one
// that changed since it was read (see FileReplacement::ExpectUnchanged). On failure the
// poll buffer is as it was and the work file stays.
IoStatus ReplaceWithWorkFile(TempFile& work, const FileReplacement& poll);

}  // namespace kvn
