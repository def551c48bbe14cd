// File operations of the system that the renaming tool relies on.
#pragma once

// Gives a file a new name (relative names are taken from the current directory) and
// never replaces an existing file: a target that exists makes it fail. Returns false on
// failure with errno set. In the new name a backslash separates folders like a slash, and
// the characters ? * : < > | " and control codes make it fail with EINVAL.
bool MoveFileA(const char *existingFileName, const char *newFileName);

// The way MoveFileA takes on file systems whose rename cannot refuse to replace: a second
// link under the new name, then the old name removed. Fails, leaving the file as it was,
// where the file system has no hard links.
bool MoveFileByLink(const char *existingFileName, const char *newFileName);
