// Runs before the game's main() in the page and under node: the packed content is at
// /content; in a page the data folder is an IDBFS mount read back from IndexedDB first,
// so the save and preferences of the last visit are there when the game starts.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  ENV.GUNWAKE_CONTENT_DIR = ENV.GUNWAKE_CONTENT_DIR || '/content';
  if (typeof window === 'undefined' || typeof indexedDB === 'undefined') {
    return;  // node: the save lives in memory for the one run
  }
  var folder = '/gunwake-save';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  ENV.GUNWAKE_DATA_DIR = folder;
  addRunDependency('gunwake-save');
  FS.syncfs(true, function(err) {
    if (err) {
      console.error('gunwake: reading the browser\'s storage failed: ' + err);
    }
    Module.gunwakeLoaded = true;
    removeRunDependency('gunwake-save');
  });
});
