#pragma once

#include <functional>
#include <optional>
#include <string>

// Work that must not touch the test process: a file system mounted for one process, rights
// given up for good.

namespace velmora::testing {

// Runs work in a child process and hands back the text it returns; empty when the child did not
// get to the end (it crashed, or took more than a minute and was killed).
std::optional<std::string> RunInChild(const std::function<std::string()>& work);

// In a child process only: a file system of its own (tmpfs) of `kilobytes` on the folder, which
// this process and its children alone see; read-only when asked. False when the system does not
// allow it.
bool MountScratchFileSystem(const std::string& folder, long kilobytes, bool readOnly);

// In a child process only: a process of root takes the rights of an ordinary user (nobody), so
// that permissions hold for it. False when it cannot.
bool GiveUpRootRights();

}  // namespace velmora::testing
