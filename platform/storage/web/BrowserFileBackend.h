#pragma once
// The browser's files: the POSIX calls on emscripten's file system, whose data folder is
// an IDBFS mount (made by the page before the game starts, see app/web/shell.html). IDBFS
// keeps files in memory; only FS.syncfs writes them to the browser's IndexedDB, so every
// change of a file (a save, preferences, a damaged save set aside) is followed by one.
// Flushes are queued in JavaScript: one runs at a time and a change made during it runs
// another when it ends, so the last write always reaches the browser's storage.
//
// Usage (the browser's loop, before the game starts):
//   Storage::SetBackend(&BrowserFiles());

#include "platform/storage/FileBackend.h"

namespace gw {

FileBackend& BrowserFiles();

}  // namespace gw
