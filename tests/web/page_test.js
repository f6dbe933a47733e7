// The browser build's tests: the real page in headless Chromium, played through the DevTools
// protocol's touch events, checked against the desktop build where both should agree.
//
//   node page_test.js CASE SITE_DIR DESKTOP_BINARY SCENARIO_DIR [ARG]
//
// Exit 0 passed, 1 failed (with the page's console), 77 skipped (no site built, no chromium).
'use strict';

const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser, Page, sleep, decodePng, cells, findChromium} = require('./browser.js');
const {serve} = require('../../web/serve.js');

const [caseName, siteDir, desktop, scenarioArg, caseArg] = process.argv.slice(2);
const scenarioDir = scenarioArg && path.resolve(scenarioArg);
const kSkip = 77;
const kViewport = {width: 390, height: 844, dpr: 2};

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// Waits for the first drawn frame, then takes the "Tap to start" cover away with a real touch.
async function startGame(page) {
  await page.waitFor('window.pw && pw.firstFrameAt !== null', 120000, 'the first drawn frame');
  await page.waitFor('!document.getElementById("tap").classList.contains("hidden")', 5000, '"Tap to start"');
  await page.tap(kViewport.width / 2, kViewport.height / 2);
  await page.waitFor('document.getElementById("tap").classList.contains("hidden")', 5000, 'the cover to go after a tap');
}

// The same, with the game held still from its first frame: a test then lets frames through one
// at a time (page.step), each after the touches meant for it, as a scenario steps its frames.
async function startHeld(page, url) {
  await page.goto(url);
  await page.waitFor('window.pw && pw.firstFrameAt !== null', 120000, 'the first drawn frame');
  await page.hold();
  await page.waitFor('!document.getElementById("tap").classList.contains("hidden")', 5000, '"Tap to start"');
  await page.touch('touchStart', [{x: kViewport.width / 2, y: kViewport.height / 2, id: 9}]);
  await page.touch('touchEnd', []);
  await page.waitFor('document.getElementById("tap").classList.contains("hidden")', 5000, 'the cover to go after a tap');
}

// A finger round the bowl as the scenarios' `stir` moves the mouse: clockwise on the screen,
// 250 units from the centre, 5000 units a second, one move a frame. `others` are the other
// touch points held meanwhile.
class Stir {
  constructor(page, centre, rim) {
    this.page = page;
    this.centre = centre;
    this.radius = Math.hypot(rim.x - centre.x, rim.y - centre.y);
    this.angle = 0;
  }
  point() {
    return {x: this.centre.x + Math.cos(this.angle) * this.radius, y: this.centre.y + Math.sin(this.angle) * this.radius, id: 1};
  }
  down() {
    return this.page.touch('touchStart', [this.point()]);
  }
  async run(frames, others = []) {
    for (let i = 0; i < frames; ++i) {
      await this.page.step(1);
      this.angle += kStirStep;  // y runs down the screen: a growing angle turns clockwise
      await this.page.touch('touchMove', [this.point(), ...others]);
    }
  }
  async up() {
    await this.page.touch('touchEnd', []);
    await this.page.step(1);
  }
}
const kStirStep = 5000 / 250 / 60;

// The desktop's `stir 2 hold` from the first landed purrkin of wave 1 (seed 5): the game state
// the touch stroke is set against.
function desktopStir(dir) {
  const scn = path.join(dir, 'stir.scn'), dump = path.join(dir, 'stir.json');
  fs.writeFileSync(scn, 'seed 5\nwave 1\nuntil activeCount >= 1 timeout 60\nstir 2 hold\n');
  const r = spawnSync(desktop, ['--headless', '--scenario', scn, '--dump-state', dump], {encoding: 'utf8', timeout: 300000});
  check(r.status === 0, 'the desktop stir failed (' + r.status + '):\n' + r.stderr);
  return JSON.parse(fs.readFileSync(dump, 'utf8'));
}

// No part of the page (its corner buttons) lies over one of the game's buttons on this screen.
async function buttonsUncovered(page) {
  const buttons = (await page.state()).button || {};
  const names = Object.keys(buttons).filter((n) => buttons[n].interactable);
  check(names.length > 0, 'the game shows no buttons to press here');
  for (const name of names) {
    // A button waiting off the screen (a detergent not yet unlocked) has nothing over it.
    const at = await page.locate(name).catch((e) => (/outside the window/.test(e.message) ? null : Promise.reject(e)));
    if (!at) continue;
    const over = await page.eval(`(() => { const e = document.elementFromPoint(${at.x}, ${at.y}); return e && (e.id || e.tagName); })()`);
    check(over === 'canvas', 'the game\'s ' + name + ' at ' + at.x.toFixed(0) + ', ' + at.y.toFixed(0) + ' lies under the page\'s ' + over);
  }
}

// Wave 1 held at its first landed purrkin (wave 0's line takes none before its washing lesson).
async function heldAtFirstLanding(page, url) {
  await startHeld(page, url + '?wave=1&seed=5&frametime=0.0166667');
  await page.eval('window.pwBuzzes = []; navigator.vibrate = (ms) => { pwBuzzes.push(ms); return true; }; true');
  for (let frames = 0; (await page.state()).activeCount < 1; ++frames) {
    check(frames < 60 * 60, 'no purrkin landed in 60 s of wave 1');
    await page.step(1);
  }
  return new Stir(page, await page.locate('washer'), await page.locate('washer-rim'));
}

// Stirs on until a purrkin is clean (at most 10 s more); `others` held meanwhile.
async function stirUntilClean(page, stir, others = []) {
  for (let frames = 0; ; frames += 10) {
    if (!(await page.eval('JSON.parse(Module.UTF8ToString(Module.ccall("pw_locate", "number", ["string"], ["clean"]))).error'))) return;
    check(frames < 10 * 60, 'no purrkin came clean after 10 s more of stirring (current ' + (await page.state()).current.effective + ')');
    await stir.run(10, others);
  }
}

const cases = {
  // The page boots to the menu, fills the viewport sharply in both orientations, shows none of
  // emscripten's furniture, starts sound at the first touch and pauses when hidden.
  async boot(page, url) {
    await page.goto(url);
    await page.waitFor('window.pw && pw.firstFrameAt !== null', 120000, 'the first drawn frame');
    await page.waitFor('Module._pw_state && JSON.parse(Module.UTF8ToString(Module._pw_state())).scene === "MenuScene"', 30000, '"MenuScene"');
    const fit = await page.eval(`({w: canvas.width, h: canvas.height, iw: innerWidth, ih: innerHeight, dpr: devicePixelRatio,
      sw: document.documentElement.scrollWidth, sh: document.documentElement.scrollHeight,
      text: document.body.innerText})`);
    check(fit.w === Math.round(fit.iw * fit.dpr) && fit.h === Math.round(fit.ih * fit.dpr),
        'the canvas is ' + fit.w + ' x ' + fit.h + ' pixels, not the viewport at the device pixel ratio (' + fit.iw + ' x ' + fit.ih + ' x ' + fit.dpr + ')');
    check(fit.sw <= fit.iw && fit.sh <= fit.ih, 'the page scrolls: ' + fit.sw + ' x ' + fit.sh);
    check(!/emscripten|powered by/i.test(fit.text), 'the page shows emscripten text: ' + fit.text);
    check(/Tap to start/.test(fit.text), 'no "Tap to start" before the first touch: ' + fit.text);

    await page.browser.send('Emulation.setDeviceMetricsOverride', {width: 844, height: 390, deviceScaleFactor: 2, mobile: true});
    await page.waitFor('canvas.width === 1688 && canvas.height === 780', 10000, 'the canvas to follow a turn to landscape');
    await page.waitFor('JSON.parse(Module.UTF8ToString(Module._pw_state())).scene === "MenuScene"', 5000, 'the menu after the turn');
    await page.browser.send('Emulation.setDeviceMetricsOverride', {width: kViewport.width, height: kViewport.height, deviceScaleFactor: 2, mobile: true});
    await page.waitFor('canvas.width === 780 && canvas.height === 1688', 10000, 'the canvas to follow the turn back');

    await page.tap(kViewport.width / 2, kViewport.height / 2);
    await page.waitFor('document.getElementById("tap").classList.contains("hidden")', 5000, 'the cover to go after a tap');
    await buttonsUncovered(page);
    await page.waitFor('pw.audioStates().length > 0 && pw.audioStates().every((s) => s === "running")', 5000, 'sound to run after the first touch');
    // The sounds are made after the first frame and the output opens with the last: the intro
    // is heard.
    await page.waitFor('JSON.parse(Module.UTF8ToString(Module._pw_state())).audio.peak > 0.05', 10000, 'the game to be heard after the first touch');

    // A hidden tab: the game hears of it as a minimised window and the sound stops.
    const setHidden = (hidden) => page.eval(`Object.defineProperty(document, 'visibilityState', {value: '${hidden ? 'hidden' : 'visible'}', configurable: true});
      Object.defineProperty(document, 'hidden', {value: ${hidden}, configurable: true});
      document.dispatchEvent(new Event('visibilitychange')); true`);
    await setHidden(true);
    await page.waitFor('JSON.parse(Module.UTF8ToString(Module._pw_state())).audio.muted === true', 5000, 'the game to go quiet in a hidden tab');
    await page.waitFor('pw.audioStates().every((s) => s !== "running")', 5000, 'the audio to stop in a hidden tab');
    await setHidden(false);
    await page.waitFor('JSON.parse(Module.UTF8ToString(Module._pw_state())).audio.muted === false', 5000, 'the sound back in a shown tab');
  },

  // A scenario file runs inside the page with the desktop's verdict.
  async scenario(page, url) {
    const file = path.join(scenarioDir, caseArg + '.scn');
    const native = spawnSync(desktop, ['--headless', '--scenario', file], {encoding: 'utf8', timeout: 300000});
    check(native.status !== null, 'the desktop run did not finish: ' + native.error);
    await page.goto(url + '?scenario=' + caseArg);
    const code = await page.waitFor('window.pw && pw.scenarioExit !== null && {code: pw.scenarioExit}', 280000, 'the scenario to end');
    check(page.console.some((c) => c.text === 'scenario exit ' + code.code), 'no "scenario exit ' + code.code + '" on the console');
    check(code.code === native.status, 'the page ends ' + caseArg + ' with ' + code.code + ', the desktop with ' + native.status);
  },

  // Real touches round the bowl raise the current as the desktop's mouse does along the same
  // path; a tap on a clean purrkin hangs it, with a buzz.
  async touch(page, url) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pw-touch-'));
    try {
      const desk = desktopStir(work).current.effective;
      const stir = await heldAtFirstLanding(page, url);
      await buttonsUncovered(page);
      await stir.down();
      await stir.run(2 * 60);
      const got = (await page.state()).current.effective;
      console.log('current after 2 s of stirring: ' + got.toFixed(4) + ' by touch in the page, ' + desk.toFixed(4) + ' by mouse on the desktop');
      check(desk > 0.3, 'the desktop\'s stir raised the current only to ' + desk);
      check(Math.abs(got - desk) <= 0.1 * desk,
          'stirring by touch raised the current to ' + got.toFixed(3) + ', the desktop\'s mouse along the same path to ' + desk.toFixed(3));
      await stirUntilClean(page, stir);
      await stir.up();
      let hung = 0;
      for (let attempt = 0; attempt < 5 && hung === 0; ++attempt) {
        const at = await page.locate('clean');
        await page.touch('touchStart', [{x: at.x, y: at.y, id: 2}]);
        await page.step(2);
        await page.touch('touchEnd', []);
        await page.step(20);
        hung = (await page.state()).line.purrkins.length;
      }
      check(hung >= 1, 'a tap on a clean purrkin hung none on the line');
      check((await page.eval('pwBuzzes')).length >= 1, 'no vibration on the hang');
    } finally {
      fs.rmSync(work, {recursive: true, force: true});
    }
  },

  // Two fingers at once: one keeps stirring while the other taps a clean purrkin onto the line.
  async multitouch(page, url) {
    const stir = await heldAtFirstLanding(page, url);
    await stir.down();
    await stir.run(2 * 60);
    await stirUntilClean(page, stir);
    // A purrkin washed a moment ago is often under the scrubber, where a press stirs instead:
    // the second finger waits for one clear of the first.
    let hung = 0;
    for (let frames = 0; hung === 0; ++frames) {
      check(frames < 10 * 60, 'a second finger\'s tap hung no purrkin in 10 s of tries while the first stirred');
      const at = await page.locate('clean');
      const finger = stir.point();
      if (Math.hypot(at.x - finger.x, at.y - finger.y) < 80) {
        await stir.run(1);
        continue;
      }
      const second = {x: at.x, y: at.y, id: 2};
      await page.touch('touchStart', [finger, second]);
      await stir.run(2, [second]);
      // Chromium's touchEnd lifts the points it names.
      await page.touch('touchEnd', [second]);
      await stir.run(20);
      hung = (await page.state()).line.purrkins.length;
    }
    await stir.run(60);
    const s = await page.state();
    check(s.current.effective > 0.3, 'the stirring finger stopped counting after the second finger\'s tap (current ' + s.current.effective + ')');
    await stir.up();
  },

  // The switches and progress live in the browser's database: they survive a reload, and a
  // corrupt file there reads as defaults with a warning instead of breaking the page.
  async reload(page, url) {
    await page.goto(url);
    await startGame(page);
    await page.waitFor('JSON.parse(Module.UTF8ToString(Module._pw_state())).scene === "MenuScene"', 30000, '"MenuScene"');
    check((await page.state()).audio.sound === true, 'the sound starts switched off on a fresh page');
    // The menu takes presses once it has faded in.
    await page.waitFor('(() => { const s = JSON.parse(Module.UTF8ToString(Module._pw_state())); return s.fader.alpha === 0 && s.button.SoundToggle.interactable; })()',
        60000, 'the menu to take presses');
    const at = await page.locate('SoundToggle');
    await page.tap(at.x, at.y);
    await page.waitFor('JSON.parse(Module.UTF8ToString(Module._pw_state())).audio.sound === false', 5000, 'the sound switch to turn off');
    await page.waitFor('pw.saves > 0 && !pw.saving', 10000, 'the save to reach the browser\'s database');
    await page.reload();
    await page.waitFor('window.pw && pw.firstFrameAt !== null', 120000, 'the first frame after the reload');
    await page.waitFor('JSON.parse(Module.UTF8ToString(Module._pw_state())).scene === "MenuScene"', 30000, '"MenuScene" after the reload');
    check((await page.state()).audio.sound === false, 'the sound switch did not survive the reload');

    const file = await page.eval('pw.settingsFile()');
    await page.eval(`Module.FS.writeFile(${JSON.stringify(file)}, "\\u0000\\u0001 not settings at all\\n");
      new Promise((resolve, reject) => Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve(true))))`);
    page.console.length = 0;
    await page.reload();
    await page.waitFor('window.pw && pw.firstFrameAt !== null', 120000, 'the first frame with a corrupt store');
    await page.waitFor('JSON.parse(Module.UTF8ToString(Module._pw_state())).scene === "MenuScene"', 30000, '"MenuScene" with a corrupt store');
    check((await page.state()).audio.sound === true, 'a corrupt store did not read as defaults');
    check(page.console.some((c) => c.level === 'warning' && /corrupt/i.test(c.text)), 'the corrupt store was not reported');
  },

  // A wave cleared by touch inside the page is kept: after a reload the next wave is open and the
  // cleared one has its best.
  async progress(page, url) {
    const stir = await heldAtFirstLanding(page, url);
    const cleared = async () => (await page.state()).unlockedWave >= 2;
    // A hanging purrkin is placed by its peg, the top edge of what takes its taps: a finger goes
    // on the body below it.
    const tapAll = async (what, below = 0) => {
      for (let n = 0; n < 20; ++n) {
        const at = await page.locate(what).catch((e) => (/none/.test(e.message) ? null : Promise.reject(e)));
        if (!at) return;
        await page.touch('touchStart', [{x: at.x, y: at.y + below, id: 2}]);
        await page.step(2);
        await page.touch('touchEnd', []);
        await page.step(2);
      }
    };
    for (let round = 0; !(await cleared()); ++round) {
      check(round < 40, 'wave 1 was not cleared in 40 rounds of stirring and tapping (state: ' + JSON.stringify((await page.state()).line) + ')');
      await stir.down();
      await stir.run(90);
      await stir.up();
      await tapAll('clean');
      await tapAll('dry', 30);
    }
    const best = (await page.state()).best;
    check(best[1].seconds > 0, 'wave 1 was cleared but keeps no best: ' + JSON.stringify(best));
    await page.eval('Module._pw_hold(-1), 0');
    await page.waitFor('pw.saves > 0 && !pw.saving', 10000, 'the progress to reach the browser\'s database');
    await page.reload();
    await page.waitFor('window.pw && pw.firstFrameAt !== null', 120000, 'the first frame after the reload');
    const after = await page.state();
    check(after.unlockedWave >= 2, 'the cleared wave did not survive the reload: wave ' + after.unlockedWave + ' is the last open');
    check(JSON.stringify(after.best[1]) === JSON.stringify(best[1]),
        'wave 1\'s best changed over the reload: ' + JSON.stringify(best[1]) + ' then ' + JSON.stringify(after.best[1]));
  },

  // The drawn frame is the play scene's, laid out as the desktop draws the same moment offscreen.
  async frame(page, url) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pw-frame-'));
    try {
      const w = kViewport.width * kViewport.dpr, h = kViewport.height * kViewport.dpr;
      const native = spawnSync(desktop, ['--offscreen', '--window', w + 'x' + h, '--scenario', path.join(scenarioDir, 'drawn.scn')],
          {cwd: work, encoding: 'utf8', timeout: 300000, env: {...process.env, SDL_AUDIODRIVER: 'dummy'}});
      check(native.status === 0, 'the desktop run of drawn.scn failed (' + native.status + '):\n' + native.stderr);
      const desk = decodePng(fs.readFileSync(path.join(work, 'drawn_play.png')));
      await page.goto(url + '?scenario=drawn');
      const code = await page.waitFor('window.pw && pw.scenarioExit !== null && {code: pw.scenarioExit}', 280000, 'the scenario to end');
      check(code.code === 0, 'drawn.scn failed in the page with ' + code.code);
      await sleep(200);
      const shot = decodePng(await page.screenshot());
      check(shot.width === desk.width && shot.height === desk.height,
          'the page shot is ' + shot.width + ' x ' + shot.height + ', the desktop\'s ' + desk.width + ' x ' + desk.height);
      const cols = 13, rows = 28;
      const a = cells(shot, cols, rows), b = cells(desk, cols, rows);
      const lum = (c) => 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
      const mean = a.reduce((s, c) => s + lum(c), 0) / a.length;
      const spread = Math.sqrt(a.reduce((s, c) => s + (lum(c) - mean) ** 2, 0) / a.length);
      check(spread > 12, 'the page\'s frame is nearly blank (spread of its cells ' + spread.toFixed(1) + ')');
      let diff = 0, far = 0;
      for (let i = 0; i < a.length; ++i) {
        const d = Math.max(...[0, 1, 2].map((k) => Math.abs(a[i][k] - b[i][k])));
        diff += d;
        if (d > 60) ++far;
      }
      diff /= a.length;
      fs.writeFileSync(path.join(os.tmpdir(), 'pw-page-frame.png'), await page.screenshot());
      check(diff < 14 && far <= a.length * 0.06,
          'the page\'s frame differs from the desktop\'s: mean cell difference ' + diff.toFixed(1) + ', ' + far + ' of ' + a.length +
          ' cells far off (the page\'s frame is in ' + path.join(os.tmpdir(), 'pw-page-frame.png') + ')');
    } finally {
      fs.rmSync(work, {recursive: true, force: true});
    }
  },
};

async function main() {
  if (!cases[caseName]) {
    console.error('page_test: no case ' + caseName + ' (cases: ' + Object.keys(cases).join(', ') + ')');
    return 2;
  }
  if (!siteDir || !fs.existsSync(path.join(siteDir, 'index.html'))) {
    console.log('SKIP: no site in ' + siteDir + ' (`make web` builds it)');
    return kSkip;
  }
  if (!findChromium()) {
    console.log('SKIP: no chromium (`scripts/install-deps web` installs it)');
    return kSkip;
  }
  const {server, url} = await serve(siteDir, {extra: {'/scenarios/': scenarioDir}});
  let browser;
  try {
    // A loaded machine may keep a starting browser from answering for a long while: starting
    // is tried three times; the checks themselves are never retried.
    let page;
    for (let attempt = 1; !page; ++attempt) {
      try {
        browser = await Browser.launch({width: kViewport.width, height: kViewport.height});
        page = await Page.open(browser, kViewport);
      } catch (e) {
        if (browser) await browser.close();
        browser = undefined;
        if (attempt === 3) throw e;
        console.log('chromium did not start (' + e.message.split('\n')[0] + '); trying again');
      }
    }
    try {
      await cases[caseName](page, url);
      const errors = page.errors();
      check(errors.length === 0, 'the console shows errors:\n  ' + errors.map((e) => e.text).join('\n  '));
    } catch (e) {
      console.error('FAIL ' + caseName + (caseArg ? ' ' + caseArg : '') + ': ' + e.message);
      console.error('the page\'s console, last lines:');
      for (const c of page.console.slice(-40)) console.error('  [' + c.level + '] ' + c.text);
      return 1;
    }
    console.log('PASS ' + caseName + (caseArg ? ' ' + caseArg : ''));
    return 0;
  } finally {
    if (browser) await browser.close();
    server.close();
  }
}

main().then((code) => process.exit(code), (e) => {
  console.error('FAIL ' + caseName + ': ' + (e && e.stack || e));
  process.exit(1);
});
