/*
 * Wraps the POSIX backend and asks for a copy to IndexedDB after operations that may have changed
 * a file; reads, sizes and existence checks go straight through. The copy is asynchronous, so a
 * true result from WriteAtomic or Rename speaks for the file in memory only. A copy that fails
 * later is reported on the console, not to the caller.
 */
#include "platform/storage/web/BrowserFileBackend.h"

#include <emscripten.h>

namespace gw {
namespace {

// Module.gunwakeStorage.flushes counts the flushes that ended, so a page or a test can
// wait for a save to reach IndexedDB; errors go to the console.
EM_JS(void, FlushToBrowserStorage, (), {
    var s = Module.gunwakeStorage ||
            (Module.gunwakeStorage = {busy : false, again : false, flushes : 0});
    if (s.busy) {
        // One flag serves any number of requests: three writes during a running sync lead to a
        // single further sync, which copies the state after the last of them.
        s.again = true;
        return;
    }
    s.busy = true;
    var run = function() {
        // The false argument sets the direction, memory to IndexedDB; true would load the stored
        // files into memory instead.
        FS.syncfs(
            false, function(err) {
                if (err) {
                    console.error("gunwake: saving to the browser's storage failed: " + err);
                }
                // Failed syncs count too. When another run follows, busy stays true, so requests
                // made meanwhile still queue.
                s.flushes++;
                if (s.again) {
                    s.again = false;
                    run();
                } else {
                    s.busy = false;
                }
            });
    };
    run();
});

class BrowserFileBackend final : public FileBackend {
  public:
    bool Exists(const std::string& path) override { return posix_.Exists(path); }
    std::optional<uint64_t> Size(const std::string& path, std::string* error) override {
        return posix_.Size(path, error);
    }
    std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string* error) override {
        return posix_.Read(path, error);
    }
    bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& data,
                     std::string* error) override {
        const bool written = posix_.WriteAtomic(path, data, error);
        FlushToBrowserStorage();  // a failed write may still have left a temporary file
        return written;
    }
    bool Rename(const std::string& from, const std::string& to, std::string* error) override {
        const bool renamed = posix_.Rename(from, to, error);
        FlushToBrowserStorage();
        return renamed;
    }
    std::vector<std::string> RemoveStaleTemporaries(const std::string& path) override {
        std::vector<std::string> removed = posix_.RemoveStaleTemporaries(path);
        // Finding nothing to remove changes no file, so the common case costs no sync.
        if (!removed.empty()) {
            FlushToBrowserStorage();
        }
        return removed;
    }
    std::string Timestamp() override { return posix_.Timestamp(); }

  private:
    FileBackend& posix_ = PosixFiles();
};

}  // namespace

FileBackend& BrowserFiles() {
    static BrowserFileBackend backend;
    return backend;
}

}  // namespace gw
