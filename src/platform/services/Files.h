// Files.h: small file-system helpers for the engine and the game, above all a crash-safe
// whole-file replace.
//
// WriteAllTextAtomic is the one way player data reaches the disk: the content goes to a
// temporary file in the same folder (so the rename stays on one file system), is flushed and
// fsync'ed, then renamed over the target, and the folder is fsync'ed so the rename itself
// survives a power cut. A reader therefore sees either the old file or the new one, never a
// torn mix. Temporary files are named "<target>.tmp-<pid>-<n>" and are removed on failure.
//
// Every function logs its failures through Platform::Debug (with the path and the system's
// reason) and reports them in its result; none throws. A missing file is not a failure for
// ReadAllText (it answers empty without a log line), so callers can tell "never written" from
// "could not read" with Exists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Files {
public:
    // The whole file as bytes; empty when it does not exist or cannot be read (the latter
    // logged as an error). Only a regular file is read: a FIFO, device or folder answers empty
    // at once (logged) instead of blocking in open or read.
    static std::optional<std::string> ReadAllText(const std::string& path);

    // Replaces `path` with `content` atomically (see above). The folder must exist. False on
    // any failure, in which case the previous file is left as it was.
    static bool WriteAllTextAtomic(const std::string& path, std::string_view content);

    // The temporary file name WriteAllTextAtomic uses: "<path>.tmp-<pid>-<n>".
    static std::string TemporaryPathFor(const std::string& path, int pid, unsigned n);
    // Removes the temporary files that interrupted replaces of `path` left behind (a kill
    // between the write and the rename): regular files named exactly as TemporaryPathFor names
    // them, written by this process id or by a process that no longer runs. Call it before the
    // first write. Answers the removed paths; failures are logged.
    static std::vector<std::string> RemoveStaleTemporaries(const std::string& path);

    // True for anything at `path` (file, folder, ...); false on any error.
    static bool Exists(const std::string& path);
    // True when `path` is a regular file (following symbolic links).
    static bool IsFile(const std::string& path);
    // Removes one file. True when it is gone afterwards (a missing file counts as removed).
    static bool Delete(const std::string& path);
    // Renames `from` to `to`, replacing a file already at `to`. Both must be on one file
    // system. True on success.
    static bool Move(const std::string& from, const std::string& to);
    // Creates the folder and its missing parents. True when the folder exists afterwards.
    static bool CreateDirectories(const std::string& path);

    // `folder` + "/" + `name`, without doubling a trailing slash.
    static std::string Join(std::string_view folder, std::string_view name);
};

}  // namespace Platform
