// Runs before the game starts in the browser. SDL keeps the per-user data folder under
// /libsdl; an IndexedDB file system mounted there keeps the preferences across reloads. The
// game waits for the stored files to be read back, and the engine calls gridholdSync after
// each write of the preference file. Without IndexedDB (a browser that turned it off, or node,
// where tools/perf.sh times the headless game) the folder stays in memory for the session.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  if (typeof indexedDB === 'undefined') {
    console.warn('PREFS: this browser keeps no IndexedDB; progress lasts until the page closes');
    return;
  }
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('gridhold-idbfs');
  FS.syncfs(true, function (err) {
    if (err) console.error('PREFS: cannot read the stored preferences: ' + err);
    removeRunDependency('gridhold-idbfs');
  });
});

Module.gridholdSyncing = false;
Module.gridholdSyncAgain = false;
Module.gridholdSync = function () {
  if (Module.gridholdSyncing) {
    Module.gridholdSyncAgain = true;
    return;
  }
  Module.gridholdSyncing = true;
  FS.syncfs(false, function (err) {
    if (err) console.error('PREFS: cannot store the preferences: ' + err);
    Module.gridholdSyncing = false;
    Module.gridholdSynced = (Module.gridholdSynced || 0) + 1;
    if (Module.gridholdSyncAgain) {
      Module.gridholdSyncAgain = false;
      Module.gridholdSync();
    }
  });
};

// Whether this browser is a phone or a tablet: a coarse pointer and touch, no fine pointer.
Module.gridholdIsPhone = function () {
  var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  var fine = window.matchMedia && window.matchMedia('(any-pointer: fine)').matches;
  return !!(coarse && !fine && navigator.maxTouchPoints > 0);
};

// CSS pixels to the inch: a phone's browser counts about 153 (an iPhone's 844 x 390 at a device
// pixel ratio of 3 is its 460 pixels per inch), a desktop's 96. The game multiplies it by the
// device pixels it draws for each CSS pixel.
Module.gridholdCssPixelsPerInch = function () {
  return Module.gridholdIsPhone() ? 460 / 3 : 96;
};
