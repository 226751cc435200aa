// Runs inside the emscripten module (--pre-js), before main().
//
// Saves: the game's data folder is $XDG_DATA_HOME/nimbra; here that is
// /data/nimbra on an IndexedDB file system, read in before main starts and
// written back after each record write (Module.nimbraSyncSaves) and, at once,
// when the page is hidden or closed (Module.nimbraStoreSavesNow).
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('nimbra-saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('saves: cannot read the stored saves', error);
    removeRunDependency('nimbra-saves');
  });
});

(function () {
  var syncing = false;
  var again = false;
  var queued = false;
  // One sync at a time; a write during a sync asks for one more after it.
  function sync() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('saves: cannot store the saves', error);
      if (again) {
        again = false;
        sync();
      }
    });
  }
  // Writes come in bursts (a save event, the pause's saves): the sync waits
  // until the game's code has returned to the browser, so one sync takes
  // them all, in their final state.
  function syncSaves() {
    if (queued) return;
    queued = true;
    Promise.resolve().then(function () {
      queued = false;
      sync();
    });
  }
  // At once, for a page being hidden or closed: every file of the folder
  // goes into one write transaction made now, since the browser may stop the
  // page before a sync's later steps would run. (A file removed since the
  // last sync stays stored until the next one.)
  function storeSavesNow() {
    var db = IDBFS.dbs['/data'];
    if (!db) {
      sync();
      return;
    }
    try {
      var store = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite')
        .objectStore(IDBFS.DB_STORE_NAME);
      (function walk(dir) {
        FS.readdir(dir).forEach(function (name) {
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name;
          IDBFS.loadLocalEntry(path, function (error, entry) {
            if (error) return;
            store.put(entry, path);
            if (FS.isDir(entry['mode'])) walk(path);
          });
        });
      })('/data');
    } catch (error) {
      console.warn('saves: cannot store the saves at once', error);
      sync();
    }
  }
  Module['nimbraSyncSaves'] = syncSaves;
  Module['nimbraStoreSavesNow'] = storeSavesNow;
})();
