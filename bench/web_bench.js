// The browser build's figures beside the desktop's, in one run (`make bench-web`):
//  - the site's transfer size, each file gzip-compressed as a server sends it (goal <= 4 MB);
//  - navigation to the page's first drawn frame in headless Chromium (SwiftShader) against
//    startup_bench's start-up to the desktop's first drawn frame, five of each (goal <= 3x): a
//    first visit in a running browser, the same page opened again (a returning player's visit),
//    and a first visit in a browser launched for it;
//  - play_frame_bench's held wave 0 stirring case built for WebAssembly under node against the
//    native build, three runs each taken in turn, wall time (a page has no per-thread CPU clock)
//    at p50 and p99 (goal <= 1.5x each).
//
//   node bench/web_bench.js NATIVE_BUILD WEB_BUILD
'use strict';

const {spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {Browser, Page, sleep} = require('../tests/web/browser.js');
const {serve} = require('../web/serve.js');

const [nativeBuild = 'build', webBuild = 'build-web'] = process.argv.slice(2);
const site = path.join(webBuild, 'site');

function goal(name, figure, limit, unit) {
  const f = Number(figure.toPrecision(3)), l = Number(limit.toPrecision(3));
  console.log('goal ' + name + ': ' + f + unit + ' (goal <= ' + l + unit + '): ' + (figure <= limit ? 'within' : 'OVER'));
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

function transferSize() {
  let total = 0;
  const parts = [];
  for (const name of ['index.html', 'page.js', 'purrkin-wash.js', 'purrkin-wash.wasm', 'purrkin-wash.data']) {
    const gz = zlib.gzipSync(fs.readFileSync(path.join(site, name)), {level: 9}).length;
    total += gz;
    parts.push(name + ' ' + (gz / 1e6).toFixed(2));
  }
  console.log('transfer, gzip -9, MB: ' + parts.join(', '));
  goal('web transfer size (gzip)', total / 1e6, 4, ' MB');
}

// A player's first visit: the page and its files new to a browser that is already running and
// has drawn with WebGL before (its renderer started, as a player's browser has); then the same
// page opened again a few seconds later, as a returning player does, with the compiled game in
// the browser's cache. Beside them, the first visit in a browser launched for it, which also
// waits for the browser to start its renderer (a third of a second in headless Chromium).
async function pageFirstFrames(runs) {
  const {server, url} = await serve(site);
  const first = [], again = [], launched = [];
  const webglPage = 'data:text/html,<canvas id=c></canvas><script>c.getContext("webgl")</script>';
  try {
    for (let i = 0; i < runs; ++i) {
      let browser = await Browser.launch({});
      try {
        const page = await Page.open(browser, {width: 390, height: 844, dpr: 2});
        await page.goto(webglPage);
        await sleep(1000);
        await page.goto(url);
        first.push(await page.waitFor('window.pw && pw.firstFrameAt', 180000, 'the first frame'));
        await sleep(5000);
        await page.goto(url);
        again.push(await page.waitFor('window.pw && pw.firstFrameAt', 180000, 'the first frame again'));
      } finally {
        await browser.close();
      }
      browser = await Browser.launch({});
      try {
        const page = await Page.open(browser, {width: 390, height: 844, dpr: 2});
        await page.goto(url);
        launched.push(await page.waitFor('window.pw && pw.firstFrameAt', 180000, 'the first frame after launch'));
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.close();
  }
  return {first, again, launched};
}

function desktopFirstFrames(runs) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const r = spawnSync(path.join(nativeBuild, 'bench', 'startup_bench'), {encoding: 'utf8', env: {...process.env, SDL_AUDIODRIVER: 'dummy'}});
    const m = /first frame drawn (\d+) ms/.exec(r.stdout + r.stderr);
    if (!m) throw new Error('startup_bench printed no first frame:\n' + r.stdout + r.stderr);
    times.push(Number(m[1]));
  }
  return times;
}

// Wall p50 and p99 (microseconds) of the held wave 0 stirring case.
function playFrame(command, args) {
  const r = spawnSync(command, [...args, '--held', '0'], {encoding: 'utf8', maxBuffer: 1 << 24});
  const m = /held: wave 0, 10 landed, stirring\s+(\d+)\s+(\d+)\s+(\d+)/.exec(r.stdout);
  if (!m) throw new Error(command + ' printed no wave 0 stirring line:\n' + r.stdout + r.stderr);
  return {p50: Number(m[2]), p99: Number(m[3])};
}

function nodeFlags() {
  const major = Number(process.versions.node.split('.')[0]);
  // Emscripten 3.1.6's loader trips over node's own fetch; node before 20 has wasm tail calls
  // only behind a flag.
  const flags = major >= 18 ? ['--no-experimental-fetch'] : [];
  if (major < 20) flags.push('--experimental-wasm-return-call');
  return flags;
}

async function main() {
  transferSize();

  const {first: page, again, launched} = await pageFirstFrames(5);
  const desk = desktopFirstFrames(5);
  const ms = (times) => times.map((t) => t.toFixed(0)).join(' ');
  const ratio = (times) => (median(times) / median(desk)).toFixed(2) + 'x the desktop\'s';
  console.log('first drawn frame, ms: page ' + ms(page) + '; desktop ' + desk.join(' '));
  goal('web first frame over the desktop\'s (medians ' + median(page).toFixed(0) + ' / ' + median(desk) + ' ms)',
      median(page) / median(desk), 3, 'x');
  console.log('first drawn frame of a returning visit, ms: ' + ms(again) + ' (median ' + ratio(again) + ')');
  console.log('first drawn frame in a browser launched for the page, ms: ' + ms(launched) + ' (median ' +
      ratio(launched) + ')');

  const native = [], wasm = [];
  for (let i = 0; i < 3; ++i) {
    native.push(playFrame(path.join(nativeBuild, 'bench', 'play_frame_bench'), []));
    wasm.push(playFrame(process.execPath, [...nodeFlags(), path.join(webBuild, 'bench', 'play_frame_bench.js')]));
  }
  for (const p of ['p50', 'p99']) {
    const n = median(native.map((r) => r[p])), w = median(wasm.map((r) => r[p]));
    console.log('wave 0 stirring frame ' + p + ', wall us: wasm ' + wasm.map((r) => r[p]).join(' ') + '; native ' + native.map((r) => r[p]).join(' '));
    goal('wasm play frame ' + p + ' over native (medians ' + w + ' / ' + n + ' us)', w / n, 1.5, 'x');
  }
}

main().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
