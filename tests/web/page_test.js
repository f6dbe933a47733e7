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

// A finger round the bowl as the scenarios stir: 250 units from the centre, a third of a radian
// each frame. The page runs at a fixed 1/60 s a frame, and the finger's place follows the
// game's frame count, so a slow machine plays the same stir, only slower. `others` are the
// other touch points held meanwhile.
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
  async down() {
    this.frame = await this.page.frame();
    await this.page.touch('touchStart', [this.point()]);
  }
  async run(frames, others = []) {
    const end = this.frame + frames;
    while (this.frame < end) {
      const now = await this.page.nextFrame();
      // Never more than four steps in one move, so the finger's path stays roundish.
      this.angle -= Math.min(4, now - this.frame) / 3;
      this.frame = now;
      await this.page.touch('touchMove', [this.point(), ...others]);
    }
  }
  async up() {
    await this.page.touch('touchEnd', []);
    await this.page.nextFrame();
  }
}

async function bowl(page) {
  return {centre: await page.locate('washer'), rim: await page.locate('washer-rim')};
}

// Stirs until a purrkin is clean and the first wave's washing lesson is learned (before it the
// line takes none); returns the highest current seen while stirring.
async function stirUntilClean(page, stir) {
  let peak = 0;
  await stir.down();
  for (let frames = 0; ; frames += 30) {
    await stir.run(30);
    const s = await page.state();
    peak = Math.max(peak, s.current.effective);
    const clean = JSON.parse(await page.eval('Module.UTF8ToString(Module.ccall("pw_locate", "number", ["string"], ["clean"]))'));
    if (!clean.error && s.tutorials.done.WashTutorial) return peak;
    check(frames < 40 * 60, 'no purrkin came clean and washing was not learned after 40 s of stirring (highest current ' + peak + ', lesson done ' + s.tutorials.done.WashTutorial + ')');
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
    await page.waitFor('pw.audioStates().length > 0 && pw.audioStates().every((s) => s === "running")', 5000, 'sound to run after the first touch');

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

  // Real touches round the bowl raise the current; a tap on a clean purrkin hangs it, with a buzz.
  async touch(page, url) {
    await page.goto(url + '?wave=0&seed=5&frametime=0.0166667');
    await startGame(page);
    await page.eval('window.pwBuzzes = []; navigator.vibrate = (ms) => { pwBuzzes.push(ms); return true; }; true');
    await page.waitFor('JSON.parse(Module.UTF8ToString(Module._pw_state())).activeCount >= 1', 150000, 'a purrkin in the washer');
    const {centre, rim} = await bowl(page);
    const stir = new Stir(page, centre, rim);
    const peak = await stirUntilClean(page, stir);
    check(peak > 0.1, 'stirring by touch raised the current only to ' + peak);
    await stir.up();
    let hung = 0;
    for (let attempt = 0; attempt < 5 && hung === 0; ++attempt) {
      const at = await page.locate('clean');
      await page.tap(at.x, at.y, 2);
      for (let i = 0; i < 20; ++i) await page.nextFrame();
      hung = (await page.state()).line.purrkins.length;
    }
    if (process.env.PW_WEB_VERBOSE) {
      const st = await page.state();
      console.log('clean at', await page.locate('clean'), 'purrkins', JSON.stringify(st.purrkins.filter((p) => p.dirt <= 0)), 'line', JSON.stringify(st.line), 'tutorial', st.tutorials && st.tutorials.showing);
    }
    check(hung >= 1, 'a tap on a clean purrkin hung none on the line');
    const buzzes = await page.eval('pwBuzzes');
    check(buzzes.length >= 1, 'no vibration on the hang');
  },

  // Two fingers at once: one keeps stirring while the other taps a clean purrkin onto the line.
  async multitouch(page, url) {
    await page.goto(url + '?wave=0&seed=5&frametime=0.0166667');
    await startGame(page);
    await page.waitFor('JSON.parse(Module.UTF8ToString(Module._pw_state())).activeCount >= 1', 150000, 'a purrkin in the washer');
    const {centre, rim} = await bowl(page);
    const stir = new Stir(page, centre, rim);
    await stirUntilClean(page, stir);
    let hung = 0;
    for (let attempt = 0; attempt < 5 && hung === 0; ++attempt) {
      const at = await page.locate('clean');
      const second = {x: at.x, y: at.y, id: 2};
      await page.touch('touchStart', [stir.point(), second]);
      await stir.run(3, [second]);
      await page.touch('touchEnd', [stir.point()]);
      await stir.run(20);
      hung = (await page.state()).line.purrkins.length;
    }
    check(hung >= 1, 'a second finger\'s tap hung no purrkin while the first stirred');
    await stir.run(40);
    const s = await page.state();
    check(s.current.effective > 0.05, 'the stirring finger stopped counting after the second finger\'s tap (current ' + s.current.effective + ')');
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
    browser = await Browser.launch({width: kViewport.width, height: kViewport.height});
    const page = await Page.open(browser, kViewport);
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
