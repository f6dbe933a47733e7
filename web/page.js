// The page around the game: the command line from the address, the player's data folder in the
// browser's database, the loading bar, "Tap to start" for sound, the hidden tab, full screen,
// vibration, and the log routed to the console by level.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);
  const dataRoot = '/libsdl';  // where SDL_GetPrefPath puts the player's folder on this platform
  const vibrationKey = 'purrkin-wash.vibration';

  // The command line: only the parameters a player or a test may give, each checked, so the
  // address can never name a file or an option of its own.
  const args = [];
  let scenarioName = null;
  const scenario = params.get('scenario');
  if (scenario !== null) {
    if (!/^[A-Za-z0-9_-]{1,64}$/.test(scenario)) {
      fail('The scenario name may hold only letters, digits, "-" and "_"');
    } else {
      scenarioName = scenario;
      args.push('--scenario', '/scenarios/' + scenario + '.scn');
    }
  }
  for (const name of ['seed', 'wave']) {
    const value = params.get(name);
    if (value === null) continue;
    if (/^[0-9]{1,19}$/.test(value)) args.push('--' + name, value);
    else fail('The ' + name + ' must be a whole number');
  }
  // A fixed game time per frame (seconds), for tests that drive the page frame by frame.
  let frameTime = 0;
  if (params.get('frametime') !== null) {
    frameTime = Number(params.get('frametime'));
    if (!(frameTime >= 0.001 && frameTime <= 0.1)) {
      fail('The frametime must be between 0.001 and 0.1 seconds');
      frameTime = 0;
    }
  }
  if (params.get('mute') === '1') args.push('--mute');
  if (params.get('autoplay') === '1') args.push('--autoplay');
  const interactive = scenarioName === null;

  // Every audio context the game makes, so the first touch can start them (a browser keeps
  // sound off until the player touches the page) and a hidden tab can stop them.
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Base = window[name];
    if (!Base) continue;
    window[name] = class extends Base {
      constructor(...a) {
        super(...a);
        audioContexts.push(this);
      }
    };
  }
  let started = false;
  function resumeAudio() {
    for (const c of audioContexts) if (c.state === 'suspended') c.resume().catch(() => {});
  }
  // The game opens its sound output a moment after its first frame, maybe after the first
  // touch: a browser that starts that output suspended lets it run at the next touch.
  for (const type of ['touchend', 'mouseup', 'keyup']) {
    document.addEventListener(type, () => {
      if (started) resumeAudio();
    }, true);
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      for (const c of audioContexts) if (c.state === 'running') c.suspend().catch(() => {});
    } else if (started) {
      resumeAudio();
    }
  });

  function showStatus(text, fraction) {
    $('status').textContent = text;
    if (fraction !== undefined) $('bar').firstElementChild.style.width = (fraction * 100).toFixed(1) + '%';
  }
  function fail(text) {
    const e = $('error');
    e.textContent = text;
    e.classList.remove('hidden');
    $('loading').classList.remove('hidden');
    console.error(text);
  }

  // Saves go to the browser's database after the file is written; one copy at a time, and one
  // more if a save came in meanwhile.
  let syncing = false, syncAgain = false;
  function persist() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    window.pw.saving = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      window.pw.saving = syncAgain;
      if (err) Module.ccall('pw_save_lost', null, ['string'], ['the browser refused the copy (' + err + ')']);
      else window.pw.saves++;
      if (syncAgain) {
        syncAgain = false;
        persist();
      }
    });
  }

  const vibrationButton = $('vibration');
  function vibrationOn() {
    try {
      return localStorage.getItem(vibrationKey) !== 'off';
    } catch (e) {
      return true;
    }
  }
  function showVibration() {
    vibrationButton.classList.toggle('off', !vibrationOn());
  }
  if (interactive && typeof navigator.vibrate === 'function') {
    vibrationButton.classList.remove('hidden');
    showVibration();
    vibrationButton.addEventListener('click', (e) => {
      e.stopPropagation();
      try {
        localStorage.setItem(vibrationKey, vibrationOn() ? 'off' : 'on');
      } catch (err) {
        console.warn('The vibration setting cannot be kept: ' + err);
      }
      showVibration();
    });
  }

  const fullscreenButton = $('fullscreen');
  const root = document.documentElement;
  const requestFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  if (interactive && requestFullscreen && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    fullscreenButton.classList.remove('hidden');
    fullscreenButton.addEventListener('click', (e) => {
      e.stopPropagation();
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        const p = requestFullscreen.call(root);
        if (p && p.catch) p.catch((err) => console.warn('Full screen refused: ' + err));
      }
    });
  }

  // No long-press menu, no double-tap zoom, no pinch, anywhere on the page.
  for (const type of ['contextmenu', 'gesturestart', 'dblclick', 'selectstart']) {
    document.addEventListener(type, (e) => e.preventDefault());
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), {passive: false});
  // A touch on the game is the game's alone: no mouse events made up from it afterwards.
  document.addEventListener('touchstart', (e) => {
    if (e.target.id === 'canvas') e.preventDefault();
  }, {passive: false});

  const tap = $('tap');
  function start(e) {
    if (e) e.preventDefault();
    started = true;
    resumeAudio();
    tap.classList.add('hidden');
    $('canvas').focus();
  }
  tap.addEventListener('touchend', start);
  tap.addEventListener('click', start);

  const canvas = $('canvas');
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    fail('The browser took the drawing surface away; reload the page to play on.');
  });

  let downloaded = 0;
  // What the page's own tests and tools read.
  window.pw = {
    firstFrameAt: null,
    runtimeReadyAt: null,  // the files fetched and the wasm compiled; then the game starts
    scenarioExit: null,
    saves: 0,
    saving: false,
    audioStates: () => audioContexts.map((c) => c.state),
    // The player's settings file in the database's folder, once the game has made it.
    settingsFile: () => {
      const FS = Module.FS;
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const p = dir + '/' + name;
          if (FS.isDir(FS.stat(p).mode)) {
            const found = walk(p);
            if (found) return found;
          } else if (name === 'settings.txt') {
            return p;
          }
        }
        return null;
      };
      return walk(dataRoot);
    },
  };

  window.Module = {
    canvas: canvas,
    arguments: args,
    noInitialRun: true,
    print: (text) => console.log(text),
    // The game's log is "[level] text" on stderr.
    printErr: (text) => {
      if (text.startsWith('[error]')) console.error(text);
      else if (text.startsWith('[warning]')) console.warn(text);
      else console.log(text);
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        downloaded = Number(m[1]) / Math.max(1, Number(m[2]));
        showStatus('Loading…', 0.8 * downloaded);
      }
    },
    monitorRunDependencies: () => {},
    onAbort: (what) => fail('The game stopped: ' + what),
    preRun: [() => {
      const FS = Module.FS;
      // The player's folder lives in IndexedDB; without it (a private window in some
      // browsers) the game plays with its progress in memory and says so when it saves.
      FS.mkdir(dataRoot);
      FS.mount(FS.filesystems.IDBFS, {}, dataRoot);
      Module.addRunDependency('pw-storage');
      FS.syncfs(true, (err) => {
        if (err) console.warn('[warning] Stored progress cannot be read from the browser: ' + err);
        Module.removeRunDependency('pw-storage');
      });
      if (scenarioName !== null) {
        Module.addRunDependency('pw-scenario');
        fetch('scenarios/' + scenarioName + '.scn')
            .then((r) => (r.ok ? r.text() : Promise.reject(new Error('HTTP ' + r.status))))
            .then((text) => {
              FS.mkdir('/scenarios');
              FS.writeFile('/scenarios/' + scenarioName + '.scn', text);
            })
            .catch((err) => console.error('[error] Cannot fetch the scenario ' + scenarioName + ': ' + err))
            .finally(() => Module.removeRunDependency('pw-scenario'));
      }
    }],
    onRuntimeInitialized: () => {
      window.pw.runtimeReadyAt = performance.now();
      // Drawing the art blocks the page for a moment: let the bar say so before it starts, where
      // the browser paints that soon (one still starting its renderer is not waited for).
      showStatus('Drawing…', 0.85);
      let begun = false;
      const begin = () => {
        if (begun) return;
        begun = true;
        Module.callMain(args);
      };
      requestAnimationFrame(() => setTimeout(begin, 0));
      setTimeout(begin, 20);
    },
    pwFrameTime: frameTime,
    pwPersist: persist,
    pwVibrate: (ms) => {
      // Browsers refuse a buzz before the player's first touch (and say so on the console).
      const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
      if (touched && vibrationOn() && typeof navigator.vibrate === 'function') {
        try {
          navigator.vibrate(ms);
        } catch (e) {
          // Before the first touch a browser may refuse; a buzz is never worth an error.
        }
      }
    },
    pwFirstFrame: () => {
      window.pw.firstFrameAt = performance.now();
      $('loading').classList.add('hidden');
      if (!started) tap.classList.remove('hidden');
    },
    pwScenarioDone: (code) => {
      window.pw.scenarioExit = code;
      $('loading').classList.add('hidden');
    },
  };
  window.addEventListener('error', (e) => fail('The page failed: ' + e.message));
})();
