// Headless Chromium driven over the DevTools protocol on a pipe (--remote-debugging-pipe): no
// package beyond node itself. One Browser, one page (a flattened session), the page's console
// and exceptions collected, and the few commands the page tests need.
'use strict';

const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

function findChromium() {
  if (process.env.PW_CHROMIUM) return process.env.PW_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'}).trim();
    } catch (e) {
      // try the next name
    }
  }
  return null;
}

class Browser {
  constructor(proc, userDir) {
    this.proc = proc;
    this.userDir = userDir;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    this.closed = false;
    let buffer = '';
    proc.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        this.dispatch(message);
      }
    });
    proc.stderr.on('data', (chunk) => {
      this.stderr = (this.stderr + chunk.toString('utf8')).slice(-20000);
    });
    proc.on('exit', (code, signal) => {
      this.closed = true;
      for (const {reject} of this.pending.values()) {
        reject(new Error('chromium exited (' + (signal || code) + ')\n' + this.stderr));
      }
      this.pending.clear();
    });
  }

  static async launch({width = 390, height = 844} = {}) {
    const exe = findChromium();
    if (!exe) throw new Error('no chromium on this machine (scripts/install-deps web installs it)');
    const userDir = fs.mkdtempSync(path.join(os.tmpdir(), 'pw-chromium-'));
    const args = [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check',
      '--disable-extensions', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-dev-shm-usage', '--mute-audio', '--hide-scrollbars',
      '--user-data-dir=' + userDir, '--window-size=' + width + ',' + height, 'about:blank',
    ];
    // Chromium's sandbox refuses to run as root; CI runs as root.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const proc = spawn(exe, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    const browser = new Browser(proc, userDir);
    const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'}, 180000);
    const {sessionId} = await browser.send('Target.attachToTarget', {targetId, flatten: true});
    browser.sessionId = sessionId;
    return browser;
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const p = this.pending.get(message.id);
      if (!p) return;
      this.pending.delete(message.id);
      if (message.error) p.reject(new Error(p.method + ': ' + message.error.message));
      else p.resolve(message.result);
      return;
    }
    for (const l of this.listeners) l(message.method, message.params || {});
  }

  // A browser-wide command, or the page's when the page is attached.
  send(method, params = {}, timeoutMs = 60000) {
    if (this.closed) return Promise.reject(new Error('chromium is gone\n' + this.stderr));
    const id = this.nextId++;
    const message = {id, method, params};
    if (this.sessionId && !method.startsWith('Target.')) message.sessionId = this.sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(method + ' got no answer in ' + timeoutMs + ' ms'));
      }, timeoutMs);
      this.pending.set(id, {
        method,
        resolve: (v) => (clearTimeout(timer), resolve(v)),
        reject: (e) => (clearTimeout(timer), reject(e)),
      });
      this.proc.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) {
    this.listeners.push(listener);
  }

  once(method, timeoutMs, what) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no ' + (what || method) + ' in ' + timeoutMs + ' ms')), timeoutMs);
      const l = (m, params) => {
        if (m !== method) return;
        this.listeners = this.listeners.filter((x) => x !== l);
        clearTimeout(timer);
        resolve(params);
      };
      this.listeners.push(l);
    });
  }

  async close() {
    if (!this.closed) {
      this.send('Browser.close').catch(() => {});
      await new Promise((resolve) => {
        const timer = setTimeout(() => {
          this.proc.kill('SIGKILL');
          resolve();
        }, 5000);
        this.proc.once('exit', () => (clearTimeout(timer), resolve()));
      });
    }
    fs.rmSync(this.userDir, {recursive: true, force: true});
  }
}

// The page under test: console lines and exceptions kept, helpers to evaluate, wait and touch.
class Page {
  constructor(browser) {
    this.browser = browser;
    this.console = [];  // {level, text}
    browser.on((method, p) => {
      if (method === 'Runtime.consoleAPICalled') {
        const text = (p.args || []).map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        this.console.push({level: p.type, text});
        if (process.env.PW_WEB_VERBOSE) console.log('  page ' + p.type + ': ' + text);
      } else if (method === 'Runtime.exceptionThrown') {
        const d = p.exceptionDetails || {};
        this.console.push({level: 'error', text: 'exception: ' + ((d.exception && d.exception.description) || d.text)});
      } else if (method === 'Log.entryAdded') {
        const e = p.entry || {};
        this.console.push({level: e.level === 'warning' ? 'warning' : e.level, text: e.source + ': ' + e.text + (e.url ? ' (' + e.url + ')' : '')});
      }
    });
  }

  static async open(browser, {width = 390, height = 844, dpr = 2} = {}) {
    const page = new Page(browser);
    await browser.send('Page.enable');
    await browser.send('Runtime.enable');
    await browser.send('Log.enable');
    await browser.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: dpr, mobile: true});
    await browser.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    return page;
  }

  async goto(url) {
    const loaded = this.browser.once('Page.loadEventFired', 60000, 'page load of ' + url);
    await this.browser.send('Page.navigate', {url});
    await loaded;
  }

  async reload() {
    const loaded = this.browser.once('Page.loadEventFired', 60000, 'page reload');
    await this.browser.send('Page.reload', {ignoreCache: true});
    await loaded;
  }

  async eval(expression) {
    const r = await this.browser.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error('in the page: ' + ((d.exception && d.exception.description) || d.text) + '\n  evaluating ' + expression);
    }
    return r.result.value;
  }

  // Polls `expression` until it is truthy; fails naming `what` and showing the last value.
  async waitFor(expression, timeoutMs, what, pollMs = 100) {
    const end = Date.now() + timeoutMs;
    let last;
    for (;;) {
      last = await this.eval(expression);
      if (last) return last;
      if (Date.now() > end) throw new Error('timed out after ' + timeoutMs + ' ms waiting for ' + what + ' (last: ' + JSON.stringify(last) + ')');
      await sleep(pollMs);
    }
  }

  // The game's state as the scenario runner dumps it.
  async state() {
    return JSON.parse(await this.eval('Module.UTF8ToString(Module._pw_state())'));
  }

  // Where the game says something is, in CSS pixels.
  async locate(what) {
    const r = await this.eval('(() => { const p = JSON.parse(Module.UTF8ToString(Module.ccall("pw_locate", "number", ["string"], [' + JSON.stringify(what) + ']))); ' +
        'if (p.error) return p; return {x: p.x / devicePixelRatio, y: p.y / devicePixelRatio}; })()');
    if (r.error) throw new Error('the game cannot find ' + what + ': ' + r.error);
    return r;
  }

  // touchPoints: [{x, y, id}] active after the event. Resolves once the page's script has seen
  // the touch, so a held game takes it in the next frame let through.
  async touch(type, touchPoints) {
    const before = await this.eval(`(() => {
      if (window.pwTouchesSeen === undefined) {
        window.pwTouchesSeen = 0;
        for (const t of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
          window.addEventListener(t, () => ++window.pwTouchesSeen, {capture: true, passive: true});
        }
      }
      return window.pwTouchesSeen; })()`);
    await this.browser.send('Input.dispatchTouchEvent', {type, touchPoints});
    await this.waitFor('window.pwTouchesSeen > ' + before, 30000, 'the page to see the ' + type, 5);
  }

  // Holds the game still: no frame runs until step() lets one through.
  hold() {
    return this.eval('Module._pw_hold(0), Module._pw_frame()');
  }

  // Lets `frames` frames run (the game held again after them); resolves with the frame count.
  async step(frames = 1) {
    const want = (await this.frame()) + frames;
    await this.eval('Module._pw_hold(' + frames + '), 0');
    return this.eval(`new Promise((resolve) => {
      const tick = () => (Module._pw_frame() >= ${want} ? resolve(Module._pw_frame()) : requestAnimationFrame(tick));
      tick(); })`);
  }

  // The game's frame count.
  frame() {
    return this.eval('Module._pw_frame()');
  }

  // Resolves after the page's next frame, with the game's frame count.
  nextFrame() {
    return this.eval('new Promise((resolve) => requestAnimationFrame(() => resolve(Module._pw_frame())))');
  }

  async tap(x, y, id = 1) {
    await this.touch('touchStart', [{x, y, id}]);
    await this.nextFrame();
    await this.nextFrame();
    await this.touch('touchEnd', []);
    await this.nextFrame();
  }

  async screenshot() {
    const {data} = await this.browser.send('Page.captureScreenshot', {format: 'png'});
    return Buffer.from(data, 'base64');
  }

  errors() {
    return this.console.filter((c) => c.level === 'error');
  }
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// PNG (8-bit RGB or RGBA, not interlaced) into {width, height, rgba}: enough for the game's
// screenshots and Chromium's.
function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, colorType = 0;
  const idat = [];
  while (pos < buffer.length) {
    const len = buffer.readUInt32BE(pos);
    const type = buffer.toString('latin1', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unsupported PNG (depth ' + data[8] + ', interlace ' + data[12] + ')');
      colorType = data[9];
    } else if (type === 'IDAT') {
      idat.push(data);
    } else if (type === 'IEND') {
      break;
    }
    pos += 12 + len;
  }
  const channels = colorType === 6 ? 4 : colorType === 2 ? 3 : 0;
  if (!channels) throw new Error('unsupported PNG colour type ' + colorType);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  const prev = Buffer.alloc(stride), cur = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    raw.copy(cur, 0, y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? cur[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = cur[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      cur[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = cur[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? cur[x * channels + 3] : 255;
    }
    cur.copy(prev);
  }
  return {width, height, rgba: out};
}

// Mean colour of each cell of a cols x rows grid over the picture.
function cells(image, cols, rows) {
  const out = [];
  for (let r = 0; r < rows; ++r) {
    for (let c = 0; c < cols; ++c) {
      const x0 = Math.floor(c * image.width / cols), x1 = Math.floor((c + 1) * image.width / cols);
      const y0 = Math.floor(r * image.height / rows), y1 = Math.floor((r + 1) * image.height / rows);
      const sum = [0, 0, 0];
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
          for (let k = 0; k < 3; ++k) sum[k] += image.rgba[(y * image.width + x) * 4 + k];
        }
      }
      const n = Math.max(1, (x1 - x0) * (y1 - y0));
      out.push(sum.map((s) => s / n));
    }
  }
  return out;
}

module.exports = {Browser, Page, sleep, decodePng, cells, findChromium};
